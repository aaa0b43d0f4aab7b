#pragma once
// The background music, the farm ambience and every sound effect, and the player's two
// switches (music, effects) kept in the preferences store. One controller sits in the game
// scene with its sources and clips; callers use the static operations below, which do
// nothing while no controller is in the scene.
//
// Effects play one-shot on a small pool of sources so several overlap; a new effect takes
// a free source and is dropped when every source is busy. Fades and delays are timed
// routines on the controller; sound runs in real seconds, so the music fades and the
// switch from the intro to the loop do not follow the time scale.

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class SoundController : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Source = engine::Handle<engine::AudioSource>;

  // --- Sources (set in the scene) ---
  Source bgAudio;
  Source ambienceAudio;
  Source tinklingAudio;
  Source trainAudio;
  Source levelUpAudioSource;
  // Its audio sources, in their order on the object, form the effect pool.
  engine::Handle<engine::GameObject> sfxAudioObject;
  std::vector<Source> effectsAudios;
  Source currentEffectAudio;

  // --- Clips (set in the scene) ---
  Clip bgMusicSound, bgMusicAfterVideoSound, ambienceMusicSound;
  Clip buttonNormalClickSound, buttonNegativeClickSound, buttonResearchClickSound;
  Clip notificationSlideSound, deliveryNotificationSound, rewardCollectionSound;
  Clip menuOpenSound, menuCloseSound;
  Clip trainSound, trainBrakeSound, trainHornSound;
  std::vector<Clip> sheepSounds;
  std::vector<Clip> tinklingSounds;  // for the tinkling source; no effect plays them
  std::vector<Clip> storkImpactSounds;
  std::vector<Clip> dogBarkSounds;
  Clip eagleImpactSound, birdPackageFallSound, birdPackageDropGoldenWoolSound, birdPackageDropCashSound;
  Clip deliveryPackageDropSound, treeSound, boostSound, buildSound, constructionSound;
  Clip oneGoldenWoolAddedSound, vehicleUpgradeSound, newspaperOpenSound, levelUpSound, newFarmSound;
  Clip buildSiloSound, collectNrefillSiloSound, approvalStampSound;
  Clip eggHatchingSound, eggToFroSound, eggBoingSound, liveEventSound;
  Clip puzzleCompleteSound, puzzlePieceReleaseSound, puzzlePiecePlaceSound;
  Clip storySwipeSound, storyBGSound, spinWheelTick, spinWheelPrize;
  Clip levelUpStartSound, levelUpLoopSound;

  // The music volume the scene gave the music source, taken at Init; music fades in to it.
  float bgVolume = 1.0f;
  bool valuesReadFromPrefs = false;
  bool sfxEnabled = true;
  bool bgMusicEnabled = true;
  // The last two sheep clips played (indices into sheepSounds).
  int LastBaaIndex = -1;
  int SecondLastBaaIndex = -1;

  // The controller in the scene, initialised on first access; null when there is none.
  static SoundController* Instance();
  // Records the instance, gathers the pool, readies the music, ambience and train sources
  // and reads the switches.
  void Init();
  void ReadPrefs();
  bool IsBGEnabled();
  bool IsSFXEnabled();

  // The core of every effect: the clip once on a free pool source at this volume.
  void PlayEffect(const Clip& clip, float volume);
  static engine::AudioSource* GenerateRandomness(engine::AudioSource* source) { return source; }

  // --- Settings ---
  // The switch is stored even while no controller is in the scene.
  static void EnableMusic();
  static void DisableMusic();
  static void EnableSFX();   // also silences whatever the pool still plays
  static void DisableSFX();  // stops the train loop; effects already sounding play out

  // --- Music ---
  static void PlayBGMusic();
  static void ResumeBGMusic();
  static void StopBGMusic();
  static void StopBGMusicOnly();
  static void FadeAndStopBGMusic();
  static bool IsBgMusicPlaying();
  static void PlayStoryBGSound();

  // --- Effects ---
  static void PlayNormalClickSound();
  static void PlayNotificationClickSound();
  static void PlayNegativeClickSound();
  static void PlayResearchClickSound();
  static void PlayMenuOpenSound();
  static void PlayMenuCloseSound();
  static void PlayNotificationSlideSound();
  static void PlayDeliveryNotificationClickSound();
  static void PlayRewardCollectionSound();
  static void PlayOneGoldenWoolAddedSound();
  static void PlayNewspaperOpenSound();
  static void PlayLevelUpSound();
  static void PlayBoostSound();
  static void PlayTreeSound();
  static void PlayBuildSound();
  static void PlayConstructionSound();
  static void PlayVehicleUpgradeSound();
  static void PlayBuildSiloSound();
  static void PlayCollectNRefillSiloSound();
  static void PlayApprovalStampSound();
  static void PlayEggHatchingSound();
  static void PlayEggToFroSound();
  static void PlayEggBoingSound();
  static void PlayTrainHornSound();
  static void PlayTrainBrakesSound();
  static void PlayEagleImpactSound();
  static void PlayStorkImpactSound();
  static void PlayBirdPackageFallSound();
  static void PlayBirdPackageDropGoldenWoolSound();
  static void PlayBirdPackageDropCashSound();
  static void PlayDeliveryPackageDropSound();
  static void PlayLiveOpsSound();
  static void PlayStorySwipeSound();
  static void PlayPuzzleCompletedSound();
  static void PlayPuzzlePiecePlaceSound();
  static void PlayPuzzlePieceReleaseSound();
  static void PlaySpinWheelTickSound();
  static void PlaySpinWheelPrizeSound();
  // A positional bleat, never one of the two clips played last (with two clips never the
  // last one, with one clip that one).
  static void PlaySheepSound(const glm::vec3& positionOfSheep);
  // A positional bark on a temporary object "3dAudio", removed one second after the clip.
  static void PlayDogBarkSound(const glm::vec3& position);
  static void PlayLevelUpgradeStartSound();
  // The new farm's chime, as the celebration's wool reaches the HUD.
  static void PlayNewFarmSound();
  // The notification-slide effect after `delay` game seconds.
  static void PlaySFXAfterDelay(float delay);
  static void StopAllSFX();

  // --- Loops ---
  static void PlayTrainSound();
  static void StopTrainSound();
  static void AdjustTrainVolume(float volume);
  static void PlayLevelUpgradeLoopSound();
  static void StopLevelUpgradeLoopSound();
  // Only while the tinkling sounds; clamped to 0..0.25.
  static void SetTinklingAudioVolume(float volume);

  // --- Kept silent on purpose ---
  static void PlayBellTinkle() {}
  // vehicleType: the vehicle's sound class (Light, Medium, Heavy, Future from 0).
  static void PlayVehicleBrakeSound(const glm::vec3& position, int vehicleType) { (void)position, (void)vehicleType; }
  static void PlayVehicleHornSound(const glm::vec3& position, int vehicleType) { (void)position, (void)vehicleType; }

  // Effects started (pool effects, bleats, barks) and dropped for want of a free source,
  // since start-up or the last reset; a scene reload keeps them.
  static int EffectsPlayed();
  static int EffectsDropped();
  static void ResetEffectCounts();

 private:
  void StartMusic();
  void SwitchToMusicLoop();
  void FadeInMusicAndAmbience();
  void PauseMusicAndAmbience();
  void CancelIntroSwitch();
  void StopMusicFade();
  void StopPool();
  void PlayBleat(const glm::vec3& position);
  void PlayBark(const glm::vec3& position);
  void PlayLevelUpStart();
  // A pool source that is not playing, switching looping off on each source visited.
  engine::AudioSource* TakeFreeSource(bool switchLoopOff);
  engine::Routine FadeMusic(float target, float seconds);
  engine::Routine FadeOutTinkling();
  engine::Routine SwitchToLoopAfter(float seconds);
  engine::Routine SlideSoundAfter(float delay);

  static void Effect(Clip SoundController::*clip, float volume);

  bool initialised_ = false;
  bool introQueued_ = false;  // the first session's intro has been started once
  engine::RoutineHandle musicFade_;
  engine::RoutineHandle tinklingFade_;
  engine::RoutineHandle introSwitch_;
};
