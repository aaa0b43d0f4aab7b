/*
 * Plays the game's effects, loops and background music through one controller found in the scene
 * and set up on first use. Static calls go through Instance and do nothing audible when there is
 * no controller. Most effects share a pool of audio sources and are dropped when none is free,
 * while bleats and barks are placed in the world by the engine. Music, ambience and sheep bells
 * start together, with routines handling the fades and the change from the first-session intro to
 * the loop. The two sound switches live in the database and are cached here, so a change is stored
 * first and then read back.
 */
#include "game/ui/SoundController.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"

namespace {

constexpr float kMusicFadeInSeconds = 10.0f;
constexpr float kMusicFadeOutSeconds = 2.0f;
constexpr float kTinklingRestVolume = 0.1f;
constexpr float kTinklingMaxVolume = 0.25f;
// One step every 0.1 s takes the bells from the rest volume of 0.1 to silence in about 1 s, and
// from the 0.25 maximum in about 2.5 s.
constexpr float kTinklingStep = 0.01f;
constexpr float kTinklingStepSeconds = 0.1f;
constexpr float kBarkSpatialBlend = 0.9f;

// Holds a handle rather than a plain pointer, so a destroyed controller reads as null and Instance
// searches the scene again.
engine::Handle<SoundController>& Cached() {
  static engine::Handle<SoundController> instance;
  return instance;
}

// Both counts stand outside the controller and so outlive it. This one covers pool effects,
// bleats, barks and the level-up start; the train and level-up loops and the music are not
// counted.
int& PlayedCount() {
  static int count = 0;
  return count;
}

int& DroppedCount() {
  static int count = 0;
  return count;
}

// A missing key is on; a stored 1 is on, any other number off. A stored text that is not a
// number keeps the sound on rather than silencing the game over a damaged entry.
bool ReadSwitch(std::string_view key) {
  try {
    return DatabaseManager::GetInt(key, 1) == 1;
  } catch (const std::exception& e) {
    engine::Log::Warningf("Sound switch '{}' is unreadable ({}); taken as on", key, e.what());
    return true;
  }
}

bool IsFirstSession() {
  try {
    // A missing count reads as 0 and, like 1, means the first session.
    return DatabaseManager::GetInt(Constants::sessionNumber, 0) <= 1;
  } catch (const std::exception&) {
    return false;  // a damaged count only skips the one-time intro
  }
}

// The list must not be empty. The callers test for that first, and PlayBleat's rules leave at
// least one index to draw from. The result refers into the list, so it must not outlive it.
template <class T>
const T& RandomItem(const std::vector<T>& items) {
  return items[std::size_t(engine::Random::Range(0, int(items.size())))];
}

}  // namespace

// --- instance and switches ------------------------------------------------------------

SoundController* SoundController::Instance() {
  // The scene is searched only when the cached handle is empty. The result can be null, so the
  // callers test it before use.
  SoundController* controller = Cached().Get();
  if (!controller) {
    controller = engine::Engine::Instance().FindObjectOfType<SoundController>();
    if (!controller) return nullptr;
    Cached() = controller;
  }
  // Setup happens on the first request, so a caller receives a controller whose pool and switches
  // are ready.
  if (!controller->initialised_) controller->Init();
  return controller;
}

void SoundController::Init() {
  initialised_ = true;
  Cached() = this;
  // The list is rebuilt from nothing, so running the setup again does not enter the same sources
  // twice.
  effectsAudios.clear();
  if (engine::GameObject* pool = sfxAudioObject.Get())
    for (engine::AudioSource* source : pool->GetComponents<engine::AudioSource>()) effectsAudios.emplace_back(source);
  if (engine::AudioSource* tinkling = tinklingAudio.Get()) tinkling->SetVolume(kTinklingRestVolume);
  if (engine::AudioSource* music = bgAudio.Get()) {
    if (bgMusicSound) music->SetClip(bgMusicSound);
    music->loop = true;
    // Kept as the target of later fade-ins. It has to be read before a fade starts, because fades
    // overwrite the source's own volume.
    bgVolume = music->volume();
  }
  if (engine::AudioSource* ambience = ambienceAudio.Get()) {
    if (ambienceMusicSound) ambience->SetClip(ambienceMusicSound);
    ambience->loop = true;
  }
  // PlayTrainSound sets no clip of its own and relies on this one.
  if (engine::AudioSource* train = trainAudio.Get()) train->SetClip(trainSound);
  ReadPrefs();
}

void SoundController::ReadPrefs() {
  bgMusicEnabled = ReadSwitch(Constants::MusicKey);
  sfxEnabled = ReadSwitch(Constants::SFXKey);
  valuesReadFromPrefs = true;
}

// The switches are read from the database once and then served from the fields, so code that
// changes a stored switch must call ReadPrefs afterwards.
bool SoundController::IsBGEnabled() {
  if (!valuesReadFromPrefs) ReadPrefs();
  return bgMusicEnabled;
}

bool SoundController::IsSFXEnabled() {
  if (!valuesReadFromPrefs) ReadPrefs();
  return sfxEnabled;
}

// The choice is stored before the controller is looked up, so it is kept even when the scene has
// none. ReadPrefs must come before StartMusic, which tests the cached switch and would return at
// once on the old value.
void SoundController::EnableMusic() {
  DatabaseManager::SetInt(Constants::MusicKey, 1);
  if (SoundController* s = Instance()) {
    s->ReadPrefs();
    s->StartMusic();
  }
}

void SoundController::DisableMusic() {
  DatabaseManager::SetInt(Constants::MusicKey, 0);
  if (SoundController* s = Instance()) {
    s->ReadPrefs();
    StopBGMusic();
  }
}

void SoundController::EnableSFX() {
  DatabaseManager::SetInt(Constants::SFXKey, 1);
  if (SoundController* s = Instance()) {
    s->ReadPrefs();
    // Silences what the pool is still playing, which frees its sources for new effects.
    s->StopPool();
  }
}

void SoundController::DisableSFX() {
  DatabaseManager::SetInt(Constants::SFXKey, 0);
  if (SoundController* s = Instance()) {
    s->ReadPrefs();
    // The switch is tested when a sound starts, not while it plays, so the running train loop has
    // to be stopped by hand.
    StopTrainSound();
  }
}

// --- effects ---------------------------------------------------------------------------

engine::AudioSource* SoundController::TakeFreeSource(bool switchLoopOff) {
  // Takes the first free source in pool order and gives null when there is none. With
  // switchLoopOff the walk also ends looping on the busy sources it passes, so these finish after
  // their current round and become free; sources behind the chosen one are not touched.
  for (const Source& handle : effectsAudios) {
    engine::AudioSource* source = handle.Get();
    if (!source) continue;
    if (switchLoopOff) source->loop = false;
    // A switched-off source cannot sound, so it counts as busy.
    if (source->IsActiveAndEnabled() && !source->isPlaying()) return source;
  }
  return nullptr;
}

void SoundController::PlayEffect(const Clip& clip, float volume) {
  if (!clip || !IsSFXEnabled()) return;
  engine::AudioSource* current = currentEffectAudio.Get();
  // The source used last is taken again while it is idle, which saves the walk. Otherwise the pool
  // is searched, and with all sources busy the effect is dropped and counted rather than cutting
  // off another sound.
  if (!current || current->isPlaying() || !current->IsActiveAndEnabled()) {
    current = TakeFreeSource(true);
    currentEffectAudio = current;
    if (!current) {
      ++DroppedCount();
      return;
    }
  }
  // The clip goes on the source itself (looping off from the walk), not as an extra one-shot
  // voice, so stopping the pool silences it.
  current->SetVolume(volume);
  current->SetClip(clip);
  current->Play();
  ++PlayedCount();
}

// Takes a pointer to a member because the clip belongs to the controller, which is known only
// after Instance has returned it.
void SoundController::Effect(Clip SoundController::*clip, float volume) {
  if (SoundController* s = Instance()) s->PlayEffect(s->*clip, volume);
}

void SoundController::PlayNormalClickSound() { Effect(&SoundController::buttonNormalClickSound, 1.0f); }
// Shares the normal click's clip.
void SoundController::PlayNotificationClickSound() { Effect(&SoundController::buttonNormalClickSound, 1.0f); }
void SoundController::PlayNegativeClickSound() { Effect(&SoundController::buttonNegativeClickSound, 1.0f); }
void SoundController::PlayResearchClickSound() { Effect(&SoundController::buttonResearchClickSound, 1.0f); }
void SoundController::PlayMenuOpenSound() { Effect(&SoundController::menuOpenSound, 0.3f); }
void SoundController::PlayMenuCloseSound() {
  // Menus close while scenes come down; nothing about that sound may break the closing.
  try {
    Effect(&SoundController::menuCloseSound, 1.0f);
  } catch (...) {
  }
}
void SoundController::PlayNotificationSlideSound() { Effect(&SoundController::notificationSlideSound, 0.7f); }
void SoundController::PlayDeliveryNotificationClickSound() {
  Effect(&SoundController::deliveryNotificationSound, 0.3f);
}
void SoundController::PlayRewardCollectionSound() { Effect(&SoundController::rewardCollectionSound, 0.5f); }
void SoundController::PlayOneGoldenWoolAddedSound() { Effect(&SoundController::oneGoldenWoolAddedSound, 0.05f); }
void SoundController::PlayNewspaperOpenSound() { Effect(&SoundController::newspaperOpenSound, 0.4f); }
void SoundController::PlayLevelUpSound() { Effect(&SoundController::levelUpSound, 0.4f); }
void SoundController::PlayNewFarmSound() { Effect(&SoundController::newFarmSound, 0.4f); }
void SoundController::PlayBoostSound() { Effect(&SoundController::boostSound, 0.2f); }
void SoundController::PlayTreeSound() { Effect(&SoundController::treeSound, 0.2f); }
void SoundController::PlayBuildSound() { Effect(&SoundController::buildSound, 0.3f); }
void SoundController::PlayConstructionSound() { Effect(&SoundController::constructionSound, 0.3f); }
void SoundController::PlayVehicleUpgradeSound() { Effect(&SoundController::vehicleUpgradeSound, 0.1f); }
void SoundController::PlayBuildSiloSound() { Effect(&SoundController::buildSiloSound, 0.7f); }
void SoundController::PlayCollectNRefillSiloSound() { Effect(&SoundController::collectNrefillSiloSound, 0.7f); }
void SoundController::PlayApprovalStampSound() { Effect(&SoundController::approvalStampSound, 0.7f); }
void SoundController::PlayEggHatchingSound() { Effect(&SoundController::eggHatchingSound, 0.7f); }
void SoundController::PlayEggToFroSound() { Effect(&SoundController::eggToFroSound, 0.7f); }
void SoundController::PlayEggBoingSound() { Effect(&SoundController::eggBoingSound, 0.7f); }
void SoundController::PlayTrainHornSound() { Effect(&SoundController::trainHornSound, 0.3f); }
void SoundController::PlayTrainBrakesSound() { Effect(&SoundController::trainBrakeSound, 0.75f); }
void SoundController::PlayEagleImpactSound() { Effect(&SoundController::eagleImpactSound, 0.25f); }
void SoundController::PlayStorkImpactSound() {
  SoundController* s = Instance();
  // An empty list has to be caught here, since RandomItem would index into nothing.
  if (!s || s->storkImpactSounds.empty()) return;
  s->PlayEffect(RandomItem(s->storkImpactSounds), 0.25f);
}
void SoundController::PlayBirdPackageFallSound() { Effect(&SoundController::birdPackageFallSound, 0.3f); }
void SoundController::PlayBirdPackageDropGoldenWoolSound() {
  Effect(&SoundController::birdPackageDropGoldenWoolSound, 0.6f);
}
void SoundController::PlayBirdPackageDropCashSound() { Effect(&SoundController::birdPackageDropCashSound, 0.6f); }
void SoundController::PlayDeliveryPackageDropSound() { Effect(&SoundController::deliveryPackageDropSound, 0.1f); }
void SoundController::PlayLiveOpsSound() { Effect(&SoundController::liveEventSound, 0.1f); }
void SoundController::PlayStorySwipeSound() { Effect(&SoundController::storySwipeSound, 1.0f); }
void SoundController::PlayPuzzleCompletedSound() { Effect(&SoundController::puzzleCompleteSound, 1.0f); }
void SoundController::PlayPuzzlePiecePlaceSound() { Effect(&SoundController::puzzlePiecePlaceSound, 1.0f); }
void SoundController::PlayPuzzlePieceReleaseSound() { Effect(&SoundController::puzzlePieceReleaseSound, 1.0f); }
void SoundController::PlaySpinWheelTickSound() { Effect(&SoundController::spinWheelTick, 1.0f); }
void SoundController::PlaySpinWheelPrizeSound() { Effect(&SoundController::spinWheelPrize, 1.0f); }

void SoundController::PlaySheepSound(const glm::vec3& positionOfSheep) {
  if (SoundController* s = Instance()) s->PlayBleat(positionOfSheep);
}

// Plays at the sheep's position through the engine instead of the pool, so a busy pool does not
// drop it.
void SoundController::PlayBleat(const glm::vec3& position) {
  if (!IsSFXEnabled() || sheepSounds.empty()) return;
  // Never one of the last two clips; with fewer than three clips that rule cannot hold, so
  // two clips avoid only the last and a single clip is always taken. Drawing among the
  // allowed clips keeps every allowed one equally likely, as redrawing would.
  const int count = int(sheepSounds.size());
  // With four clips, last 2 and second last 0, the list becomes {1, 3}. If 3 is drawn, the pair
  // moves on to last 3 and second last 2, leaving {0, 1} for the next bleat.
  std::vector<int> allowed;
  for (int i = 0; i < count; ++i) {
    if (count >= 2 && i == LastBaaIndex) continue;
    if (count >= 3 && i == SecondLastBaaIndex) continue;
    allowed.push_back(i);
  }
  const int index = RandomItem(allowed);
  if (engine::Audio::PlayAt(sheepSounds[std::size_t(index)], position, 1.0f, 1.0f)) ++PlayedCount();
  // The old last index must move down before it is replaced, or both fields would hold the new
  // one.
  SecondLastBaaIndex = LastBaaIndex;
  LastBaaIndex = index;
}

void SoundController::PlayDogBarkSound(const glm::vec3& position) {
  if (SoundController* s = Instance()) s->PlayBark(position);
}

void SoundController::PlayBark(const glm::vec3& position) {
  if (!IsSFXEnabled() || dogBarkSounds.empty()) return;
  // The engine's positional one-shot: no looping, destroyed a second after the clip ends.
  if (engine::AudioSource* source =
          engine::Audio::PlayAt(RandomItem(dogBarkSounds), position, 1.0f, kBarkSpatialBlend)) {
    source->gameObject()->SetName("3dAudio");
    ++PlayedCount();
  }
}

void SoundController::PlayLevelUpgradeStartSound() {
  if (SoundController* s = Instance()) s->PlayLevelUpStart();
}

void SoundController::PlayLevelUpStart() {
  if (!IsSFXEnabled() || !levelUpStartSound) return;
  // Passing false leaves the looping of the other sources alone; it is switched off below for the
  // chosen one only. currentEffectAudio is not changed, and PlayEffect's own test sees this source
  // as busy while it plays.
  engine::AudioSource* source = TakeFreeSource(false);
  if (!source) {
    ++DroppedCount();
    return;
  }
  source->loop = false;  // once, at the source's own volume
  source->SetClip(levelUpStartSound);
  source->Play();
  ++PlayedCount();
}

// The routine is started only on an active controller; otherwise the request is dropped.
void SoundController::PlaySFXAfterDelay(float delay) {
  if (SoundController* s = Instance(); s && s->IsActiveAndEnabled()) s->StartCoroutine(s->SlideSoundAfter(delay));
}

engine::Routine SoundController::SlideSoundAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  // Goes through the normal effect path, so the switch is tested after the delay: effects turned
  // off during the wait keep this one silent.
  PlayNotificationSlideSound();
}

// Reaches just the sources gathered in Init. Bleats and barks are not among them and play to their
// end.
void SoundController::StopPool() {
  for (const Source& handle : effectsAudios)
    if (engine::AudioSource* source = handle.Get()) source->Stop();
}

void SoundController::StopAllSFX() {
  if (SoundController* s = Instance()) s->StopPool();
}

// --- loops -----------------------------------------------------------------------------

void SoundController::PlayTrainSound() {
  SoundController* s = Instance();
  if (!s || !s->IsSFXEnabled()) return;
  engine::AudioSource* train = s->trainAudio.Get();
  // A second call while the train is heard returns here, so the loop does not start over.
  if (!train || train->isPlaying()) return;
  train->loop = true;
  train->Play();
}

// Does not ask for the effects switch, because DisableSFX calls it after that switch is already
// off.
void SoundController::StopTrainSound() {
  SoundController* s = Instance();
  if (!s) return;
  if (engine::AudioSource* train = s->trainAudio.Get(); train && train->isPlaying()) train->Stop();
}

void SoundController::AdjustTrainVolume(float volume) {
  SoundController* s = Instance();
  if (!s) return;
  if (engine::AudioSource* train = s->trainAudio.Get()) train->SetVolume(volume);
}

void SoundController::PlayLevelUpgradeLoopSound() {
  SoundController* s = Instance();
  if (!s || !s->IsSFXEnabled()) return;
  engine::AudioSource* source = s->levelUpAudioSource.Get();
  if (!source || source->isPlaying()) return;
  // Set at each start, unlike the train's clip, which Init assigns once.
  source->SetClip(s->levelUpLoopSound);
  source->loop = true;
  source->Play();
}

void SoundController::StopLevelUpgradeLoopSound() {
  SoundController* s = Instance();
  if (!s) return;
  if (engine::AudioSource* source = s->levelUpAudioSource.Get()) source->Stop();
}

void SoundController::SetTinklingAudioVolume(float volume) {
  SoundController* s = Instance();
  if (!s) return;
  // Ignored unless the bells are playing, so the rest volume stays ready for their next start. A
  // request for 0.6 is held to 0.25.
  if (engine::AudioSource* tinkling = s->tinklingAudio.Get(); tinkling && tinkling->isPlaying())
    tinkling->SetVolume(std::clamp(volume, 0.0f, kTinklingMaxVolume));
}

// --- music -----------------------------------------------------------------------------

void SoundController::PlayBGMusic() {
  if (SoundController* s = Instance()) s->StartMusic();
}

void SoundController::StartMusic() {
  if (!IsBGEnabled()) return;
  engine::AudioSource* music = bgAudio.Get();
  // In the first session the first call sets the intro and falls through to the fade-in. A call
  // while the intro is heard also falls through, and finds the music already playing. A call after
  // a stop goes to the loop instead.
  if (music && bgMusicAfterVideoSound && IsFirstSession()) {
    if (!introQueued_) {
      // The first session opens with the intro once, then goes on with the loop.
      introQueued_ = true;
      music->SetClip(bgMusicAfterVideoSound);
      music->loop = false;
      // The intro does not loop, so a timer of the clip's length brings in the loop when it ends.
      if (IsActiveAndEnabled()) introSwitch_ = StartCoroutine(SwitchToLoopAfter(bgMusicAfterVideoSound->length()));
    } else if (music->clip() == bgMusicAfterVideoSound && !music->isPlaying()) {
      // The intro was paused or stopped part-way: it is not heard again; the loop takes over.
      SwitchToMusicLoop();
      // SwitchToMusicLoop has already faded everything in.
      return;
    }
  }
  FadeInMusicAndAmbience();
}

engine::Routine SoundController::SwitchToLoopAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // Emptied before the switch, because SwitchToMusicLoop cancels a pending intro switch and would
  // otherwise stop the very routine that is calling it.
  introSwitch_ = {};
  SwitchToMusicLoop();
}

void SoundController::ResumeBGMusic() {
  if (SoundController* s = Instance()) s->SwitchToMusicLoop();
}

void SoundController::SwitchToMusicLoop() {
  // Dropped even when music is off, so an old timer cannot switch clips later.
  CancelIntroSwitch();
  if (!IsBGEnabled()) return;
  if (engine::AudioSource* music = bgAudio.Get()) {
    if (bgMusicSound) music->SetClip(bgMusicSound);
    music->loop = true;
  }
  FadeInMusicAndAmbience();
}

void SoundController::FadeInMusicAndAmbience() {
  // Music that is playing at an audible volume is left as it is, so a repeated start does not drop
  // it to silence and fade it in again.
  if (engine::AudioSource* music = bgAudio.Get(); music && (!music->isPlaying() || music->volume() <= 0.0f)) {
    // Two fades at once would both write the volume, so the old one has to end first.
    StopMusicFade();
    // FadeMusic takes the volume it finds as its starting point, so the 0 must be set before the
    // routine starts.
    music->SetVolume(0.0f);
    if (IsActiveAndEnabled()) musicFade_ = StartCoroutine(FadeMusic(bgVolume, kMusicFadeInSeconds));
    // A source faded to silence is still playing: it fades back in where it is.
    if (!music->isPlaying()) music->Play();
  }
  if (engine::AudioSource* ambience = ambienceAudio.Get(); ambience && !ambience->isPlaying()) ambience->Play();
  // The sheep bells belong to the farm's background: they start and stop with the music.
  if (engine::AudioSource* tinkling = tinklingAudio.Get(); tinkling && tinkling->clip()) {
    if (tinklingFade_) {  // music back on before the bells had faded out
      StopCoroutine(tinklingFade_);
      tinklingFade_ = {};
      tinkling->SetVolume(kTinklingRestVolume);
    }
    if (!tinkling->isPlaying()) {
      tinkling->loop = true;
      tinkling->Play();
    }
  }
}

// Moves the volume in a straight line from where it is to the target: from 0 to 0.8 over 10 s it
// stands at 0.2 after 2.5 s. Time is unscaled, so slowing or pausing the game clock does not
// stretch the fade.
engine::Routine SoundController::FadeMusic(float target, float seconds) {
  engine::AudioSource* music = bgAudio.Get();
  if (!music) co_return;
  const float from = music->volume();
  const double start = engine::Time::UnscaledTime();
  for (;;) {
    co_await engine::NextFrame();
    // The source can be destroyed between frames, so it is fetched again after each wait.
    music = bgAudio.Get();
    if (!music) co_return;
    // Held to 1, so a late frame does not carry the volume past the target.
    const float done = std::min(1.0f, float(engine::Time::UnscaledTime() - start) / seconds);
    music->SetVolume(from + (target - from) * done);
    if (done >= 1.0f) break;
  }
  musicFade_ = {};
}

// Emptying the handle makes a second call harmless, and lets the next fade start without an old
// one to stop.
void SoundController::StopMusicFade() {
  if (musicFade_) StopCoroutine(musicFade_);
  musicFade_ = {};
}

void SoundController::CancelIntroSwitch() {
  if (introSwitch_) StopCoroutine(introSwitch_);
  introSwitch_ = {};
}

// Music and ambience pause at once, while the bells fade out on their own routine.
void SoundController::StopBGMusic() {
  SoundController* s = Instance();
  if (!s) return;
  s->PauseMusicAndAmbience();
  engine::AudioSource* tinkling = s->tinklingAudio.Get();
  if (tinkling && tinkling->isPlaying() && s->IsActiveAndEnabled()) {
    // A second fade beside the first would lower the bells twice as fast.
    if (s->tinklingFade_) s->StopCoroutine(s->tinklingFade_);
    s->tinklingFade_ = s->StartCoroutine(s->FadeOutTinkling());
  }
}

void SoundController::PauseMusicAndAmbience() {
  // A stop also drops the pending switch from the intro to the loop: the next start goes
  // straight to the loop, so the intro is never heard twice.
  CancelIntroSwitch();
  // Paused rather than stopped, so playback can go on from the same place.
  if (engine::AudioSource* music = bgAudio.Get(); music && music->isPlaying()) music->Pause();
  if (engine::AudioSource* ambience = ambienceAudio.Get(); ambience && ambience->isPlaying()) ambience->Pause();
}

engine::Routine SoundController::FadeOutTinkling() {
  constexpr float kSilent = 1e-4f;  // the steps of 0.01 do not land exactly on 0 in floats
  for (;;) {
    engine::AudioSource* tinkling = tinklingAudio.Get();
    if (!tinkling) co_return;
    // Tested before the wait, so bells that are already silent pause without a further step.
    if (tinkling->volume() <= kSilent) {
      tinkling->Pause();
      // The volume returns to rest only after the pause, or the bells would be heard again for a
      // moment; without it the next start would be silent.
      tinkling->SetVolume(kTinklingRestVolume);
      break;
    }
    co_await engine::WaitForSecondsRealtime(kTinklingStepSeconds);
    if ((tinkling = tinklingAudio.Get())) tinkling->SetVolume(tinkling->volume() - kTinklingStep);
  }
  tinklingFade_ = {};
}

// Leaves ambience and bells running. The intro's timer is cancelled as well, since it would start
// the music again when it ran out.
void SoundController::StopBGMusicOnly() {
  SoundController* s = Instance();
  if (!s) return;
  s->CancelIntroSwitch();
  if (engine::AudioSource* music = s->bgAudio.Get(); music && music->isPlaying()) music->Pause();
}

// Fades to silence over 2 s but does not pause the source: IsBgMusicPlaying stays true, and
// FadeInMusicAndAmbience recognises this state by the volume of 0 and fades back in from there.
void SoundController::FadeAndStopBGMusic() {
  SoundController* s = Instance();
  if (!s) return;
  engine::AudioSource* music = s->bgAudio.Get();
  if (!music || !music->isPlaying() || !s->IsActiveAndEnabled()) return;
  s->StopMusicFade();
  s->musicFade_ = s->StartCoroutine(s->FadeMusic(0.0f, kMusicFadeOutSeconds));
}

bool SoundController::IsBgMusicPlaying() {
  SoundController* s = Instance();
  engine::AudioSource* music = s ? s->bgAudio.Get() : nullptr;
  return music && music->isPlaying();
}

void SoundController::PlayStoryBGSound() {
  SoundController* s = Instance();
  // Needs both switches: the music switch here and the effects switch inside PlayEffect.
  if (!s || !s->IsBGEnabled()) return;
  // The background is stopped before the story sound starts. That sound runs once through the
  // effect pool, and the music stays paused until another call starts it.
  StopBGMusic();
  s->PlayEffect(s->storyBGSound, 1.0f);
}

// --- counts ----------------------------------------------------------------------------

int SoundController::EffectsPlayed() { return PlayedCount(); }
int SoundController::EffectsDropped() { return DroppedCount(); }
// Resets both counts together, so played and dropped figures cover the same period.
void SoundController::ResetEffectCounts() { PlayedCount() = DroppedCount() = 0; }
