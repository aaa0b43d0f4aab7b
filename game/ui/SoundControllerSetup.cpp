/*
 * Creates the game scene's sound object from two tables that pair clip names with controller
 * fields. The same tables yield the list of clip names, so the names reported and the names looked
 * up cannot drift apart. Building goes in order: controller, named sources, effect pool, then
 * clips, and last the tinkling source, which needs its clip list already filled. Nothing here
 * starts playback or calls Init; the controller does its own set-up on first access, from the
 * sources, volumes and clips left here.
 */
#include "game/ui/SoundControllerSetup.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/ui/SoundController.h"

namespace {

using Clip = SoundController::Clip;

// Holds a pointer to member rather than a clip, so the table stays constant and one loop can fill
// the fields of whichever controller it is given.
struct ClipSlot {
  const char* name;
  Clip SoundController::*field;
};

struct ListSlot {
  // The prefix joined to a number from 1 up is the whole clip name: "Sheep" with count 4 gives
  // Sheep1 to Sheep4.
  const char* prefix;  // files prefix1 … prefixN
  int count;
  std::vector<Clip> SoundController::*field;
};

// A new single clip needs both a field in the controller and a row here; without the row the field
// stays null and its name is missing from SoundClipNames. The string is the lookup key, so it must
// match the registered clip name exactly.
constexpr ClipSlot kClips[] = {
    {"BgMusic", &SoundController::bgMusicSound},
    {"BgMusicAfterVideo", &SoundController::bgMusicAfterVideoSound},
    {"Ambience", &SoundController::ambienceMusicSound},
    {"ButtonNormalClick", &SoundController::buttonNormalClickSound},
    {"ButtonNegativeClick", &SoundController::buttonNegativeClickSound},
    {"ButtonResearchClick", &SoundController::buttonResearchClickSound},
    {"NotificationSlide", &SoundController::notificationSlideSound},
    {"DeliveryNotification", &SoundController::deliveryNotificationSound},
    {"RewardCollection", &SoundController::rewardCollectionSound},
    {"MenuOpen", &SoundController::menuOpenSound},
    {"MenuClose", &SoundController::menuCloseSound},
    {"Train", &SoundController::trainSound},
    {"TrainBrake", &SoundController::trainBrakeSound},
    {"TrainHorn", &SoundController::trainHornSound},
    {"EagleImpact", &SoundController::eagleImpactSound},
    {"BirdPackageFall", &SoundController::birdPackageFallSound},
    {"BirdPackageDropGoldenWool", &SoundController::birdPackageDropGoldenWoolSound},
    {"BirdPackageDropCash", &SoundController::birdPackageDropCashSound},
    {"DeliveryPackageDrop", &SoundController::deliveryPackageDropSound},
    {"Tree", &SoundController::treeSound},
    {"Boost", &SoundController::boostSound},
    {"Build", &SoundController::buildSound},
    {"Construction", &SoundController::constructionSound},
    {"OneGoldenWoolAdded", &SoundController::oneGoldenWoolAddedSound},
    {"VehicleUpgrade", &SoundController::vehicleUpgradeSound},
    {"NewspaperOpen", &SoundController::newspaperOpenSound},
    {"LevelUp", &SoundController::levelUpSound},
    {"NewFarm", &SoundController::newFarmSound},
    {"BuildSilo", &SoundController::buildSiloSound},
    {"CollectNRefillSilo", &SoundController::collectNrefillSiloSound},
    {"ApprovalStamp", &SoundController::approvalStampSound},
    {"EggHatching", &SoundController::eggHatchingSound},
    {"EggToFro", &SoundController::eggToFroSound},
    {"EggBoing", &SoundController::eggBoingSound},
    {"LiveEvent", &SoundController::liveEventSound},
    {"PuzzleComplete", &SoundController::puzzleCompleteSound},
    {"PuzzlePieceRelease", &SoundController::puzzlePieceReleaseSound},
    {"PuzzlePiecePlace", &SoundController::puzzlePiecePlaceSound},
    {"StorySwipe", &SoundController::storySwipeSound},
    {"StoryBG", &SoundController::storyBGSound},
    {"SpinWheelTick", &SoundController::spinWheelTick},
    {"SpinWheelPrize", &SoundController::spinWheelPrize},
    {"LevelUpStart", &SoundController::levelUpStartSound},
    {"LevelUpLoop", &SoundController::levelUpLoopSound},
};

// Raising a count is enough to take in further numbered clips, as both the name list and the
// loading loop read it.
constexpr ListSlot kLists[] = {
    {"Sheep", 4, &SoundController::sheepSounds},
    {"Tinkling", 2, &SoundController::tinklingSounds},
    {"StorkImpact", 2, &SoundController::storkImpactSounds},
    {"DogBark", 3, &SoundController::dogBarkSounds},
};

// Gives the source a child object of its own, which keeps it apart from the effect pool, gathered
// from the sources on a single object.
engine::AudioSource* AddSource(const char* name, engine::Transform* parent, float volume) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetVolume(volume);
  return source;
}

}  // namespace

// Single clips come first in table order, then the numbered ones list by list, from Sheep1 to
// DogBark3.
std::vector<std::string> SoundClipNames() {
  std::vector<std::string> names;
  for (const ClipSlot& slot : kClips) names.emplace_back(slot.name);
  for (const ListSlot& list : kLists)
    for (int i = 1; i <= list.count; ++i) names.push_back(list.prefix + std::to_string(i));
  return names;
}

engine::GameObject* CreateSoundController(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("SoundController", parent);
  auto* controller = root->AddComponent<SoundController>();
  engine::Transform* at = root->transform();

  // Scene levels: music under the effects, the ambience under the music; the train's
  // volume follows its speed and the bells the running sheep, so theirs are starting points.
  controller->bgAudio = AddSource("BgAudio", at, 0.5f);
  controller->ambienceAudio = AddSource("AmbienceAudio", at, 0.35f);
  controller->tinklingAudio = AddSource("TinklingAudio", at, 0.1f);
  controller->trainAudio = AddSource("TrainAudio", at, 0.3f);
  controller->levelUpAudioSource = AddSource("LevelUpAudio", at, 0.6f);
  // The pool's sources all sit directly on this one object, because Init collects them from it;
  // any other source added here would join the pool.
  engine::GameObject* pool = engine::GameObject::Create("SfxAudio", at);
  for (int i = 0; i < kSoundEffectPoolSize; ++i) pool->AddComponent<engine::AudioSource>();
  controller->sfxAudioObject = pool;

  for (const ClipSlot& slot : kClips) controller->*slot.field = engine::AudioClips::Find(slot.name);
  // Clips that are not found are left out, so a list has no null entries but its indices may
  // shift: without Sheep2, index 1 holds Sheep3.
  for (const ListSlot& list : kLists) {
    auto& clips = controller->*list.field;
    clips.clear();
    for (int i = 1; i <= list.count; ++i)
      if (Clip clip = engine::AudioClips::Find(list.prefix + std::to_string(i))) clips.push_back(std::move(clip));
  }
  // The first clip found becomes the looping bell sound, Tinkling2 if Tinkling1 is absent. With
  // neither, the source keeps no clip and its loop setting is untouched.
  if (auto* tinkling = controller->tinklingAudio.Get(); tinkling && !controller->tinklingSounds.empty()) {
    tinkling->SetClip(controller->tinklingSounds.front());
    tinkling->loop = true;
  }
  return root;
}
