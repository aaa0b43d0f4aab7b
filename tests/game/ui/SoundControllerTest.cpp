/*
 * Drives the static sound calls against a recording audio backend and checks which clips start, at
 * what volume and when they end. SetUp installs that backend, an empty in-memory preferences store
 * and a tone for each clip name; a test then calls Scene to create the controller, triggers sounds
 * and advances frames so that clips end and fades run. Effects share a pool of sources, while
 * music, ambience, bells, train and level-up loop have their own. Stored values such as
 * SessionNumber must be written before the music is started, since they decide whether the intro
 * plays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DatabaseManager.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/SoundController.h"
#include "game/ui/SoundControllerSetup.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/UIMenuSound.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using Record = engine::RecordingAudioBackend::Record;

// Backend, store, clips, random numbers, analytics calls and effect counts are all reached through
// statics, so each test gets them anew. Scene is not called here, because one test needs the calls
// to run without a controller.
class SoundControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::AudioBackend::SetCurrent(backend);
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    engine::AudioClips::Clear();
    engine::Random::ClearForced();
    // With a fixed seed the random clip picks repeat from run to run. Tests that need a certain
    // clip force the integers instead.
    engine::Random::Seed(11);
    AnalyticsController::ClearRecordedCalls();
    SoundController::ResetEffectCounts();
    // Every clip the scene asks for, as a short tone under its name; the music is long.
    for (const std::string& name : SoundClipNames()) {
      // The lengths matter to the timings below. Effects end within 0.2 s, so a short advance
      // frees their source. Music of 30 s outlasts a fade of ten seconds, the intro ends at 3 s,
      // and a bark of 0.5 s sets when its object is removed.
      float seconds = 0.2f;
      if (name == "BgMusic" || name == "Ambience" || name == "StoryBG") seconds = 30.0f;
      if (name == "BgMusicAfterVideo") seconds = 3.0f;
      if (name.starts_with("Tinkling")) seconds = 3.0f;
      if (name.starts_with("DogBark")) seconds = 0.5f;
      engine::AudioClips::Register(engine::AudioClip::Tone(name, 440.0f, seconds));
    }
  }
  void TearDown() override {
    // The engine is taken down while the recording backend and the store are still installed; the
    // statics are put back after that.
    EngineFixture::TearDown();
    engine::AudioBackend::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::AudioClips::Clear();
    engine::Random::ClearForced();
  }

  // The scene's sound object, initialised as the first caller would find it.
  SoundController* Scene() {
    CreateSoundController(nullptr);
    SoundController* sound = SoundController::Instance();
    EXPECT_NE(sound, nullptr);
    return sound;
  }

  // Gives the starts recorded since the last ClearRecords, oldest first, as a copy that later
  // sounds do not change. Other operations in the record are left out, so the size is the number
  // of sounds begun.
  std::vector<Record> Starts() const {
    std::vector<Record> starts;
    for (const Record& r : backend->Records())
      if (r.op == "start") starts.push_back(r);
    return starts;
  }
  // With no start recorded this is an empty string, so a comparison with a clip name fails plainly
  // where calling back() on an empty list would be undefined.
  std::string LastStarted() const {
    auto starts = Starts();
    return starts.empty() ? "" : starts.back().clip;
  }
  // Unwraps the handles into plain pointers in the pool's own order, so index 0 is the source
  // tried first in a fresh pool. Call it after Scene, since the sources belong to that controller.
  static std::vector<AudioSource*> Pool(SoundController* s) {
    std::vector<AudioSource*> pool;
    for (auto& h : s->effectsAudios) pool.push_back(h.Get());
    return pool;
  }

  // The test framework builds a new fixture object for each test, so the record starts empty. The
  // fixture keeps its own share in order to read the record after the engine has been given the
  // backend.
  std::shared_ptr<engine::RecordingAudioBackend> backend = std::make_shared<engine::RecordingAudioBackend>();
};

TEST_F(SoundControllerTest, SceneObjectHasItsSourcesPoolAndEveryClip) {
  SoundController* s = Scene();
  EXPECT_EQ(s->gameObject()->Name(), "SoundController");
  ASSERT_EQ(s->effectsAudios.size(), std::size_t(kSoundEffectPoolSize));
  EXPECT_EQ(s->sheepSounds.size(), 4u);
  EXPECT_EQ(s->tinklingSounds.size(), 2u);
  EXPECT_EQ(s->storkImpactSounds.size(), 2u);
  EXPECT_EQ(s->dogBarkSounds.size(), 3u);
  for (const auto& list : {s->sheepSounds, s->tinklingSounds, s->storkImpactSounds, s->dogBarkSounds})
    for (const auto& clip : list) EXPECT_NE(clip, nullptr);
  ASSERT_TRUE(s->bgAudio && s->ambienceAudio && s->tinklingAudio && s->trainAudio && s->levelUpAudioSource);
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusic");
  EXPECT_TRUE(s->bgAudio->loop);
  // bgVolume holds the full volume of the music source. Fades move the source's own volume and
  // need this value to return to.
  EXPECT_FLOAT_EQ(s->bgVolume, s->bgAudio->volume());
  EXPECT_EQ(s->ambienceAudio->clip()->name(), "Ambience");
  EXPECT_EQ(s->trainAudio->clip()->name(), "Train");
  EXPECT_FLOAT_EQ(s->tinklingAudio->volume(), 0.1f);
  EXPECT_EQ(SoundController::Instance(), s);
}

TEST_F(SoundControllerTest, EveryEffectPlaysItsClipAtItsVolume) {
  struct Case {
    void (*play)();
    const char* clip;
    float volume;
  };
  const Case cases[] = {
      {SoundController::PlayNormalClickSound, "ButtonNormalClick", 1.0f},
      {SoundController::PlayNotificationClickSound, "ButtonNormalClick", 1.0f},
      {SoundController::PlayNegativeClickSound, "ButtonNegativeClick", 1.0f},
      {SoundController::PlayResearchClickSound, "ButtonResearchClick", 1.0f},
      {SoundController::PlayMenuOpenSound, "MenuOpen", 0.3f},
      {SoundController::PlayMenuCloseSound, "MenuClose", 1.0f},
      {SoundController::PlayNotificationSlideSound, "NotificationSlide", 0.7f},
      {SoundController::PlayDeliveryNotificationClickSound, "DeliveryNotification", 0.3f},
      {SoundController::PlayRewardCollectionSound, "RewardCollection", 0.5f},
      {SoundController::PlayOneGoldenWoolAddedSound, "OneGoldenWoolAdded", 0.05f},
      {SoundController::PlayNewspaperOpenSound, "NewspaperOpen", 0.4f},
      {SoundController::PlayLevelUpSound, "LevelUp", 0.4f},
      {SoundController::PlayBoostSound, "Boost", 0.2f},
      {SoundController::PlayTreeSound, "Tree", 0.2f},
      {SoundController::PlayBuildSound, "Build", 0.3f},
      {SoundController::PlayConstructionSound, "Construction", 0.3f},
      {SoundController::PlayVehicleUpgradeSound, "VehicleUpgrade", 0.1f},
      {SoundController::PlayBuildSiloSound, "BuildSilo", 0.7f},
      {SoundController::PlayCollectNRefillSiloSound, "CollectNRefillSilo", 0.7f},
      {SoundController::PlayApprovalStampSound, "ApprovalStamp", 0.7f},
      {SoundController::PlayEggHatchingSound, "EggHatching", 0.7f},
      {SoundController::PlayEggToFroSound, "EggToFro", 0.7f},
      {SoundController::PlayEggBoingSound, "EggBoing", 0.7f},
      {SoundController::PlayTrainHornSound, "TrainHorn", 0.3f},
      {SoundController::PlayTrainBrakesSound, "TrainBrake", 0.75f},
      {SoundController::PlayEagleImpactSound, "EagleImpact", 0.25f},
      {SoundController::PlayBirdPackageFallSound, "BirdPackageFall", 0.3f},
      {SoundController::PlayBirdPackageDropGoldenWoolSound, "BirdPackageDropGoldenWool", 0.6f},
      {SoundController::PlayBirdPackageDropCashSound, "BirdPackageDropCash", 0.6f},
      {SoundController::PlayDeliveryPackageDropSound, "DeliveryPackageDrop", 0.1f},
      {SoundController::PlayLiveOpsSound, "LiveEvent", 0.1f},
      {SoundController::PlayStorySwipeSound, "StorySwipe", 1.0f},
      {SoundController::PlayPuzzleCompletedSound, "PuzzleComplete", 1.0f},
      {SoundController::PlayPuzzlePiecePlaceSound, "PuzzlePiecePlace", 1.0f},
      {SoundController::PlayPuzzlePieceReleaseSound, "PuzzlePieceRelease", 1.0f},
      {SoundController::PlaySpinWheelTickSound, "SpinWheelTick", 1.0f},
      {SoundController::PlaySpinWheelPrizeSound, "SpinWheelPrize", 1.0f},
  };
  Scene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // Clearing first makes the single start belong to this call alone. Two of the calls share
    // ButtonNormalClick, so a leftover record could hide a call that played nothing.
    backend->ClearRecords();
    c.play();
    ASSERT_EQ(Starts().size(), 1u);
    EXPECT_EQ(Starts()[0].clip, c.clip);
    EXPECT_FLOAT_EQ(Starts()[0].volume, c.volume);
    // No frame passes in this loop, so no clip would end by itself. Stopping the effects frees the
    // pool, which would otherwise fill up and start to drop sounds.
    SoundController::StopAllSFX();
  }
  // The stork picks either of its clips.
  backend->ClearRecords();
  // The forced integers are indexes into the stork clips: 1 picks StorkImpact2 and then 0 picks
  // StorkImpact1.
  engine::Random::ForceInts({1, 0});
  SoundController::PlayStorkImpactSound();
  SoundController::StopAllSFX();
  SoundController::PlayStorkImpactSound();
  auto starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].clip, "StorkImpact2");
  EXPECT_EQ(starts[1].clip, "StorkImpact1");
  EXPECT_FLOAT_EQ(starts[1].volume, 0.25f);
}

TEST_F(SoundControllerTest, PoolTakesTheFirstFreeSourceAndDropsWhenAllAreBusy) {
  SoundController* s = Scene();
  auto pool = Pool(s);
  // Looping is switched on beforehand so that the test can tell which sources the search has
  // visited: it switches looping off on those and leaves the rest.
  for (AudioSource* source : pool) source->loop = true;

  // One frame, one more effect than sources: the pool fills in order and the last is dropped.
  for (int i = 0; i <= kSoundEffectPoolSize; ++i) SoundController::PlayBuildSound();
  for (AudioSource* source : pool) {
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);  // looping is switched off on every source visited
  }
  EXPECT_EQ(SoundController::EffectsPlayed(), kSoundEffectPoolSize);
  EXPECT_EQ(SoundController::EffectsDropped(), 1);
  EXPECT_EQ(backend->StartsOf("Build"), kSoundEffectPoolSize);

  // Two effects on a fresh pool: only the two sources visited lose their looping.
  SoundController::StopAllSFX();
  for (AudioSource* source : pool) source->loop = true;
  // Forgetting the last source used makes the search begin at the front of the pool. Otherwise the
  // source used last, silent again after the stop, would be taken first and pool[0] would not be
  // visited.
  s->currentEffectAudio = nullptr;
  SoundController::PlayTreeSound();
  SoundController::PlayTreeSound();
  EXPECT_FALSE(pool[0]->loop);
  EXPECT_FALSE(pool[1]->loop);
  EXPECT_TRUE(pool[2]->loop);

  // Once the last source used falls silent it is taken again, though earlier ones are free.
  Frames().Advance(0.3, 30);
  // The 0.2 s clips are over after 0.3 s and both sources are free. The next effect goes to
  // pool[1], the one used last, and not to pool[0]; the volume of 0.3 shows that it is MenuOpen
  // that sounds there.
  ASSERT_EQ(s->currentEffectAudio.Get(), pool[1]);
  SoundController::PlayMenuOpenSound();
  EXPECT_TRUE(pool[1]->isPlaying());
  EXPECT_FALSE(pool[0]->isPlaying());
  EXPECT_FLOAT_EQ(pool[1]->volume(), 0.3f);
}

TEST_F(SoundControllerTest, SwitchesAreReadFromTheStoreWhereOnlyOneIsOn) {
  struct Case {
    const char* stored;  // null: missing
    bool on;
  };
  // A damaged entry keeps the sound on (and says so) rather than silencing the game.
  const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"on", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    // Each case needs a new controller and a new store: the switches are read when the controller
    // is set up, and a value stored by the case before would spoil the missing one.
    engine::Engine::Reset();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    logged.clear();
    if (c.stored) {
      DatabaseManager::SetString("MusicKey", c.stored);
      DatabaseManager::SetString("SFXKey", c.stored);
    }
    SoundController* s = Scene();
    EXPECT_TRUE(s->valuesReadFromPrefs);
    EXPECT_EQ(s->IsBGEnabled(), c.on);
    EXPECT_EQ(s->IsSFXEnabled(), c.on);
    // The entry that is no number is reported once for each of the two keys. Readable values other
    // than 1, such as 2 and -1, switch the sound off without a message.
    EXPECT_EQ(logged.size(), c.stored && std::string(c.stored) == "on" ? 2u : 0u);
  }
}

TEST_F(SoundControllerTest, SettingsStoreTheSwitchesAndActOnTheSound) {
  SoundController* s = Scene();
  SoundController::DisableSFX();
  // The fallback of -1 tells a stored 0 from a key that was not written at all.
  EXPECT_EQ(DatabaseManager::GetInt("SFXKey", -1), 0);
  EXPECT_FALSE(s->IsSFXEnabled());

  // Effects off: no effect, bleat, bark, train or level-up loop; the music is not touched.
  SoundController::PlayNormalClickSound();
  SoundController::PlaySheepSound({0, 0, 0});
  SoundController::PlayDogBarkSound({0, 0, 0});
  SoundController::PlayTrainSound();
  SoundController::PlayLevelUpgradeLoopSound();
  SoundController::PlayLevelUpgradeStartSound();
  SoundController::PlayBGMusic();
  EXPECT_EQ(Starts().size(), 3u);  // music, ambience, bells
  EXPECT_TRUE(SoundController::IsBgMusicPlaying());
  // Effects refused because the switch is off count neither as played nor as dropped; a drop means
  // that no source was free.
  EXPECT_EQ(SoundController::EffectsPlayed() + SoundController::EffectsDropped(), 0);

  // Effects back on silences what the pool still plays; off again stops only the train.
  SoundController::EnableSFX();
  EXPECT_EQ(DatabaseManager::GetInt("SFXKey", -1), 1);
  SoundController::PlayTrainSound();
  SoundController::PlayBuildSound();
  SoundController::PlayLevelUpgradeLoopSound();
  ASSERT_TRUE(s->trainAudio->isPlaying());
  EXPECT_TRUE(s->trainAudio->loop);
  // One sound is started on each kind of source, to show how far the two switches reach. Switching
  // off stops the train and leaves the pool and the level-up loop running, and it is the switching
  // on that clears the pool.
  SoundController::DisableSFX();
  EXPECT_FALSE(s->trainAudio->isPlaying());
  EXPECT_TRUE(Pool(s)[0]->isPlaying());
  EXPECT_TRUE(s->levelUpAudioSource->isPlaying());
  SoundController::EnableSFX();
  EXPECT_FALSE(Pool(s)[0]->isPlaying());

  SoundController::DisableMusic();
  EXPECT_EQ(DatabaseManager::GetInt("MusicKey", -1), 0);
  EXPECT_FALSE(SoundController::IsBgMusicPlaying());
  // Switching the music on starts it as well; no separate PlayBGMusic is needed.
  SoundController::EnableMusic();
  EXPECT_EQ(DatabaseManager::GetInt("MusicKey", -1), 1);
  EXPECT_TRUE(SoundController::IsBgMusicPlaying());
}

TEST_F(SoundControllerTest, BleatsAvoidTheLastClipsWhateverTheListHolds) {
  struct Case {
    std::size_t clips;
    int avoided;  // how many of the latest bleats the next one differs from
  };
  // With four clips a bleat differs from the last two, with two clips from the last one, and a
  // single clip has to repeat. Avoiding two out of two would leave nothing to pick.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{4, 2}}) {
    SCOPED_TRACE(c.clips);
    engine::Engine::Reset();
    backend->ClearRecords();
    SoundController* s = Scene();
    s->sheepSounds.resize(c.clips);
    // -1 stands for no earlier bleat, so the first pick is free among the clips left after the
    // resize.
    s->LastBaaIndex = s->SecondLastBaaIndex = -1;
    std::vector<std::string> played;
    for (int i = 0; i < 60; ++i) {
      SoundController::PlaySheepSound({1, 0, 2});
      // Should a bleat fail to start, the name before it would be read a second time, and the
      // comparison below would report it as a repeat wherever repeats are avoided.
      played.push_back(LastStarted());
    }
    ASSERT_EQ(played.size(), 60u);
    std::set<std::string> heard(played.begin(), played.end());
    EXPECT_EQ(heard.size(), c.clips);  // every clip gets its turn
    // The bound on i keeps the subtraction from going below zero: at i = 1 only one earlier bleat
    // exists, and going two back would wrap the unsigned index.
    for (std::size_t i = 1; i < played.size(); ++i)
      for (int back = 1; back <= c.avoided && back <= int(i); ++back)
        EXPECT_NE(played[i], played[i - std::size_t(back)]) << "bleat " << i;
  }
}

TEST_F(SoundControllerTest, BleatsAndBarksArePositionalAndCleanedUp) {
  Scene();
  SoundController::PlaySheepSound({4, 0, 0});
  GameObject* bleat = GameObject::Find("One shot audio");
  ASSERT_NE(bleat, nullptr);
  EXPECT_FLOAT_EQ(bleat->GetComponent<AudioSource>()->spatialBlend, 1.0f);

  // Index 2 is the third bark, DogBark3.
  engine::Random::ForceInts({2});
  SoundController::PlayDogBarkSound({3, 0, 5});
  GameObject* bark = GameObject::Find("3dAudio");
  ASSERT_NE(bark, nullptr);
  auto* source = bark->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip()->name(), "DogBark3");
  EXPECT_FLOAT_EQ(source->spatialBlend, 0.9f);
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(bark->transform()->position(), glm::vec3(3, 0, 5));
  // 0.5 s of clip plus one second puts the removal at 1.5 s: the object is still there at 1.4 s
  // and gone at 1.6 s.
  Frames().Advance(1.4, 50);  // the clip is 0.5 s: kept until a second after its end
  EXPECT_NE(GameObject::Find("3dAudio"), nullptr);
  Frames().Advance(0.2, 50);
  EXPECT_EQ(GameObject::Find("3dAudio"), nullptr);
  // Bleat and bark count as played effects too, although each sounds from an object of its own.
  EXPECT_EQ(SoundController::EffectsPlayed(), 2);
}

TEST_F(SoundControllerTest, MusicFadesInToItsVolumeOverTenSecondsAfterEachStop) {
  // A session number above 1 skips the intro, so the looping music starts at once and its fade can
  // be measured from the first frame.
  DatabaseManager::SetInt("SessionNumber", 4);
  SoundController* s = Scene();
  const float full = s->bgVolume;
  ASSERT_GT(full, 0.0f);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SoundController::PlayBGMusic();
    EXPECT_TRUE(SoundController::IsBgMusicPlaying());
    EXPECT_FLOAT_EQ(s->bgAudio->volume(), 0.0f);
    EXPECT_TRUE(s->ambienceAudio->isPlaying());
    EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusic");
    Frames().Advance(5.0, 30);
    // The fade is linear, so half of the ten seconds gives half the volume. The margin is 2
    // percent of the full volume.
    EXPECT_NEAR(s->bgAudio->volume(), full / 2.0f, full * 0.02f);
    SoundController::PlayBGMusic();  // already playing: no new fade
    Frames().Advance(5.1, 30);
    EXPECT_FLOAT_EQ(s->bgAudio->volume(), full);
    SoundController::DisableMusic();
    EXPECT_FALSE(SoundController::IsBgMusicPlaying());
    EXPECT_FALSE(s->ambienceAudio->isPlaying());
    // DisableMusic has stored a 0. The key is set back by hand and read again because EnableMusic
    // would start the music itself, and the next round has to begin from silence.
    DatabaseManager::SetInt("MusicKey", 1);
    s->ReadPrefs();
  }

  // Faded out, the music plays on silently; the next start fades it in again.
  SoundController::PlayBGMusic();
  Frames().Advance(10.1, 30);
  SoundController::FadeAndStopBGMusic();
  Frames().Advance(1.0, 30);
  // This fade takes 2 s, so one second leaves half the volume and the next 1.1 s pass its end.
  EXPECT_NEAR(s->bgAudio->volume(), full / 2.0f, full * 0.02f);
  Frames().Advance(1.1, 30);
  EXPECT_FLOAT_EQ(s->bgAudio->volume(), 0.0f);
  EXPECT_TRUE(SoundController::IsBgMusicPlaying());
  // The source still counts as playing here, yet the call must fade in again. A check of isPlaying
  // alone would treat it like the repeated call in the rounds above and leave the music silent.
  SoundController::PlayBGMusic();
  Frames().Advance(10.1, 30);
  EXPECT_FLOAT_EQ(s->bgAudio->volume(), full);
}

TEST_F(SoundControllerTest, FirstSessionOpensWithTheIntroOnceThenLoops) {
  DatabaseManager::SetInt("SessionNumber", 1);
  SoundController* s = Scene();
  SoundController::PlayBGMusic();
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusicAfterVideo");
  // The intro must not loop, because its end is what hands over to the looping music.
  EXPECT_FALSE(s->bgAudio->loop);
  Frames().Advance(1.0, 30);
  SoundController::PlayBGMusic();  // a second call while it plays changes nothing
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusicAfterVideo");
  Frames().Advance(2.1, 30);  // the 3 s intro is over
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusic");
  EXPECT_TRUE(s->bgAudio->loop);
  EXPECT_TRUE(SoundController::IsBgMusicPlaying());

  // The app comes back to the foreground: the loop fades in again, the intro stays done.
  SoundController::StopBGMusicOnly();
  SoundController::PlayBGMusic();
  Frames().Advance(4.0, 30);
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusic");
  EXPECT_EQ(backend->StartsOf("BgMusicAfterVideo"), 1);
}

TEST_F(SoundControllerTest, IntroInterruptedGoesStraightToTheLoop) {
  // Session 0 opens with the intro just as session 1 does.
  DatabaseManager::SetInt("SessionNumber", 0);
  SoundController* s = Scene();
  SoundController::PlayBGMusic();
  Frames().Advance(1.0, 30);
  SoundController::StopBGMusicOnly();  // into the background part-way through the intro
  SoundController::PlayBGMusic();
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusic");
  EXPECT_TRUE(s->bgAudio->loop);
  EXPECT_FLOAT_EQ(s->bgAudio->volume(), 0.0f);  // fading in
  // The intro had 2 s left when it was stopped, so 5 s run well past the moment it would have
  // handed over. A switch still pending would start BgMusic a second time and raise the count
  // below to 2.
  Frames().Advance(5.0, 30);
  EXPECT_EQ(s->bgAudio->clip()->name(), "BgMusic");  // no late switch restarts anything
  EXPECT_EQ(backend->StartsOf("BgMusicAfterVideo"), 1);
  EXPECT_EQ(backend->StartsOf("BgMusic"), 1);
}

TEST_F(SoundControllerTest, StoppingTheMusicFadesTheBellsOutThenRestsThem) {
  DatabaseManager::SetInt("SessionNumber", 3);
  SoundController* s = Scene();
  SoundController::PlayBGMusic();
  AudioSource* bells = s->tinklingAudio.Get();
  ASSERT_TRUE(bells->isPlaying());
  SoundController::SetTinklingAudioVolume(0.9f);
  // The bells' volume is capped at 0.25 when a louder value is asked for. It is set back to 0.1 so
  // that the fade has ten steps of 0.01.
  EXPECT_FLOAT_EQ(bells->volume(), 0.25f);
  SoundController::SetTinklingAudioVolume(0.1f);

  SoundController::StopBGMusic();  // 0.01 less every 0.1 s
  EXPECT_FALSE(s->bgAudio->isPlaying());
  EXPECT_FALSE(s->ambienceAudio->isPlaying());
  Frames().Advance(0.55, 100);
  // Five steps fit into 0.55 s and take 0.1 down to 0.05; the margin allows for one step more or
  // less.
  EXPECT_NEAR(bells->volume(), 0.05f, 0.011f);
  EXPECT_TRUE(bells->isPlaying());
  Frames().Advance(0.6, 100);
  EXPECT_FALSE(bells->isPlaying());
  // After 1.15 s the ten steps are done and the source has stopped. Its volume is back at 0.1, so
  // the next start is not silent.
  EXPECT_FLOAT_EQ(bells->volume(), 0.1f);
  SoundController::SetTinklingAudioVolume(0.2f);  // not sounding: left alone
  EXPECT_FLOAT_EQ(bells->volume(), 0.1f);
}

TEST_F(SoundControllerTest, StorySoundStopsTheMusicAndPlaysAsAnEffect) {
  DatabaseManager::SetInt("SessionNumber", 3);
  SoundController* s = Scene();
  SoundController::PlayBGMusic();
  SoundController::PlayStoryBGSound();
  EXPECT_FALSE(SoundController::IsBgMusicPlaying());
  EXPECT_EQ(LastStarted(), "StoryBG");
  // The story sound occupies a source of the effects pool, not the music source it has just
  // silenced.
  EXPECT_TRUE(Pool(s)[0]->isPlaying());
}

TEST_F(SoundControllerTest, SlideSoundWaitsItsDelay) {
  Scene();
  SoundController::PlaySFXAfterDelay(0.7f);
  // 0.65 s lies just short of the delay of 0.7 s, and the next 0.1 s carries past it.
  Frames().Advance(0.65, 100);
  EXPECT_EQ(backend->StartsOf("NotificationSlide"), 0);
  Frames().Advance(0.1, 100);
  EXPECT_EQ(backend->StartsOf("NotificationSlide"), 1);
}

TEST_F(SoundControllerTest, LevelUpSoundsUseAFreeSourceAndTheirOwnLoop) {
  SoundController* s = Scene();
  auto pool = Pool(s);
  // The level-up start leaves the volume of its source alone, unlike the effects that bring their
  // own. The 0.4 set here is therefore what must be heard.
  pool[0]->SetVolume(0.4f);
  SoundController::PlayLevelUpgradeStartSound();
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].clip, "LevelUpStart");
  EXPECT_FLOAT_EQ(Starts()[0].volume, 0.4f);  // at the source's own volume
  // Counting from 1 leaves out pool[0], which still plays LevelUpStart. The other sources are
  // filled, and the next level-up start finds none free and is dropped.
  for (std::size_t i = 1; i < pool.size(); ++i) SoundController::PlayBuildSound();
  SoundController::PlayLevelUpgradeStartSound();
  EXPECT_EQ(backend->StartsOf("LevelUpStart"), 1);
  EXPECT_EQ(SoundController::EffectsDropped(), 1);

  SoundController::PlayLevelUpgradeLoopSound();
  // The second call finds the loop running and starts nothing. The first one sounds although the
  // pool is full, since the loop has a source of its own.
  SoundController::PlayLevelUpgradeLoopSound();
  EXPECT_EQ(backend->StartsOf("LevelUpLoop"), 1);
  EXPECT_TRUE(s->levelUpAudioSource->loop);
  SoundController::StopLevelUpgradeLoopSound();
  EXPECT_FALSE(s->levelUpAudioSource->isPlaying());
}

TEST_F(SoundControllerTest, ButtonsClickOrRefuseAndMenusSoundAsTheyComeAndGo) {
  Scene();
  struct Case {
    std::function<bool()> interactable;
    const char* clip;
  };
  // A button without a predicate counts as usable. Only a predicate that returns false brings the
  // negative click.
  const Case cases[] = {{nullptr, "ButtonNormalClick"},
                        {[] { return true; }, "ButtonNormalClick"},
                        {[] { return false; }, "ButtonNegativeClick"}};
  int clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    auto* button = GameObject::Create("Button")->AddComponent<UIButtonSound>();
    button->buttonInteractable = c.interactable;
    button->OnPointerUp();
    EXPECT_EQ(LastStarted(), c.clip);
    // The click is reported to analytics even when the button refuses it, so the count rises in
    // each case.
    EXPECT_EQ(AnalyticsController::RecordedCalls().size(), std::size_t(++clicks));
    SoundController::StopAllSFX();
  }
  EXPECT_EQ(AnalyticsController::RecordedCalls().back(), "SendClicksAnalytics");

  GameObject* menu = GameObject::Create("Menu");
  // The menu object is already active, so adding the component sounds the opening at once, without
  // a frame in between.
  menu->AddComponent<UIMenuSound>();
  EXPECT_EQ(LastStarted(), "MenuOpen");
  SoundController::StopAllSFX();
  menu->SetActive(false);
  EXPECT_EQ(LastStarted(), "MenuClose");
}

// Scene is left out, so the static calls meet no controller. Playing does nothing, yet the
// switches still reach the store, where a controller created later can read them.
TEST_F(SoundControllerTest, WithoutAControllerNothingSoundsAndSwitchesAreStillKept) {
  SoundController::PlayNormalClickSound();
  SoundController::PlayBGMusic();
  SoundController::PlaySheepSound({0, 0, 0});
  SoundController::PlaySFXAfterDelay(0.1f);
  SoundController::DisableMusic();
  SoundController::DisableSFX();
  GameObject::Create("Menu")->AddComponent<UIMenuSound>();
  // 0.3 s is longer than the delay of 0.1 s, so a delayed sound that had been scheduled all the
  // same would be recorded by now.
  Frames().Advance(0.3, 30);
  EXPECT_TRUE(Starts().empty());
  EXPECT_FALSE(SoundController::IsBgMusicPlaying());
  EXPECT_EQ(DatabaseManager::GetInt("MusicKey", -1), 0);
  EXPECT_EQ(DatabaseManager::GetInt("SFXKey", -1), 0);
}

}  // namespace

namespace {

// Goes the whole way from an injected mouse button to the sound, where the test above calls
// OnPointerUp itself. The button sits in the middle of the canvas, so the centre of the screen
// hits it.
TEST_F(SoundControllerTest, AButtonsReleaseSoundsItsClickThroughTheEventSystem) {
  Scene();
  engine::Input::EnsureFrameHook();
  auto* canvas = engine::GameObject::Create("Canvas", nullptr, std::make_unique<engine::ui::RectTransform>());
  canvas->AddComponent<engine::ui::Canvas>();
  auto* object = engine::GameObject::Create("Button", canvas->transform(), std::make_unique<engine::ui::RectTransform>());
  auto* rect = static_cast<engine::ui::RectTransform*>(object->transform());
  rect->SetSizeDelta({200, 100});
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* button = object->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  object->AddComponent<UIButtonSound>();
  Frames().RunFrame(1.0 / 30);  // Start takes the button

  const glm::vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  // Press and release go into separate frames, so that the button is seen held before it is let
  // go. The move comes before the release, which puts the pointer at its new place when the button
  // goes up.
  auto press = [&](glm::vec2 releaseAt) {
    engine::Input::InjectMouseButton(0, true, centre);
    Frames().RunFrame(1.0 / 30);
    engine::Input::InjectMouseMove(releaseAt);
    engine::Input::InjectMouseButton(0, false, releaseAt);
    Frames().RunFrame(1.0 / 30);
  };
  press(centre);
  EXPECT_EQ(LastStarted(), "ButtonNormalClick");
  // No predicate is set on this sound component, so the refusal comes from the state of the Button
  // it took at the start.
  button->SetInteractable(false);
  press(centre);
  EXPECT_EQ(LastStarted(), "ButtonNegativeClick");
  // A refused click would still be reported to analytics, so an unchanged count proves that the
  // release elsewhere did not reach the sound at all.
  const auto clicks = AnalyticsController::RecordedCalls().size();
  press({5, 5});  // released elsewhere: no click sound
  EXPECT_EQ(AnalyticsController::RecordedCalls().size(), clicks);
}

}  // namespace
