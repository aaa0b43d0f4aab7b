/*
 * Makes the birds, their gifts, the package view and the scene objects they fly between.
 * Registration stores builders under template names; the scene step runs it first, then creates
 * the containers, flight points and feather bursts and publishes them through isoRef. Stork and
 * eagle come from one builder that varies by drone type, and each carries a hidden gift with the
 * same visuals as the separately registered gift. Wings are animated by child name, so the clip
 * and the bird builder have to agree on those names.
 */
#include "game/scenes/BirdsScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/farm/DeliveryPackageViewController.h"
#include "game/farm/DroneController.h"
#include "game/farm/DroneIsoRef.h"
#include "game/farm/DroneParticleController.h"
#include "game/farm/GiftController.h"
#include "game/farm/IsoRef.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/GenericIsoEventHandler.h"

namespace birds_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace ui_build;

const Color kStorkWhite(0.95f, 0.95f, 0.92f, 1.0f);
const Color kStorkBeak(0.92f, 0.45f, 0.18f, 1.0f);
const Color kEagleBrown(0.45f, 0.30f, 0.16f, 1.0f);
const Color kEagleHead(0.96f, 0.96f, 0.94f, 1.0f);
const Color kParcel(0.80f, 0.30f, 0.30f, 1.0f);
// Also colours the eagle's beak, so a change here shows there too.
const Color kRibbon(0.98f, 0.86f, 0.30f, 1.0f);
const Color kEgg(0.62f, 0.82f, 0.96f, 1.0f);
const Color kFeather(0.96f, 0.93f, 0.86f, 1.0f);

// The wing beat: both wings flap up and down once a second.
std::shared_ptr<const engine::AnimationClip> WingBeat() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = DroneController::kWingClip;
  clip->length = 1.0f;
  clip->loop = true;
  // The paths must equal the wing objects' names in BuildBird, as that is how a track finds its
  // target. The sign mirrors the angles: the wings lie on opposite sides, so they must turn in
  // opposite directions to rise and fall together.
  for (const auto& [path, sign] : {std::pair{"LeftWing", 1.0f}, std::pair{"RightWing", -1.0f}}) {
    engine::AnimationTrack track;
    track.path = path;
    track.property = engine::AnimationTrack::Property::LocalRotation;
    // The values are degrees about z. The left wing goes 35, -25, 35 and the right one -35, 25,
    // -35; first and last key are equal so that the loop closes without a jump.
    track.keys = {{0.0f, {0, 0, 35.0f * sign}}, {0.5f, {0, 0, -25.0f * sign}}, {1.0f, {0, 0, 35.0f * sign}}};
    clip->tracks.push_back(std::move(track));
  }
  return clip;
}

// The gift visuals under `parent`: the parcel and the Easter egg (one shown at a time).
void AddGiftVisuals(GiftController& gift, Transform* parent) {
  GameObject* parcel = FarmScene::Empty("NormalGift", parent);
  FarmScene::Solid("Box", parcel->transform(), glm::vec3(0.0f), glm::vec3(0.6f), kParcel);
  // Slightly larger than the box on purpose: it is 0.64 wide against 0.6, and its top is at 0.31 +
  // 0.03 = 0.34 against 0.3. Surfaces at equal height would flicker.
  FarmScene::Solid("Ribbon", parcel->transform(), {0.0f, 0.31f, 0.0f}, {0.64f, 0.06f, 0.14f}, kRibbon);
  GameObject* egg = FarmScene::Solid("EasterEgg", parent, glm::vec3(0.0f), {0.5f, 0.7f, 0.5f}, kEgg,
                                     engine::ShapeKind::Sphere);
  // The parcel is left active, so a gift looks like a parcel until something switches the two.
  egg->SetActive(false);
  gift.normalGift = parcel;
  gift.easterEgg = egg;
  // A name and not an object, so the gift template has to be registered by the time a gift is
  // dropped.
  gift.dropTemplate = kGiftTemplate;
}

void BuildGift(GameObject& root) {
  auto* gift = root.AddComponent<GiftController>();
  AddGiftVisuals(*gift, root.transform());
}

void BuildBird(GameObject& root, DroneType kind) {
  // Any type other than Drone gets the eagle's colours and short beak.
  const bool stork = kind == DroneType::Drone;
  const Color body = stork ? kStorkWhite : kEagleBrown;
  Transform* t = root.transform();
  // The bird flies along its local z.
  FarmScene::Solid("Body", t, glm::vec3(0.0f), {0.7f, 0.6f, 1.6f}, body, engine::ShapeKind::Sphere);
  FarmScene::Solid("Head", t, {0.0f, 0.35f, 0.9f}, glm::vec3(0.45f), stork ? kStorkWhite : kEagleHead,
                   engine::ShapeKind::Sphere);
  FarmScene::Solid("Beak", t, {0.0f, 0.3f, 1.25f}, {0.12f, 0.12f, stork ? 0.6f : 0.3f}, stork ? kStorkBeak : kRibbon);
  for (const auto& [name, side] : {std::pair{"LeftWing", -1.0f}, std::pair{"RightWing", 1.0f}}) {
    // The wing object is an empty pivot at the body's side. The feathers are 1.8 long and shifted
    // by half of that, 0.9, so their inner edge lies on the pivot and the wing swings from the
    // shoulder; without the shift it would turn about its middle.
    GameObject* wing = FarmScene::Empty(name, t, {0.35f * side, 0.1f, 0.0f});
    FarmScene::Solid("Feathers", wing->transform(), {0.9f * side, 0.0f, 0.0f}, {1.8f, 0.08f, 0.8f}, body);
  }
  // Must be on the root, since the clip's paths "LeftWing" and "RightWing" name the root's direct
  // children.
  auto* wings = root.AddComponent<engine::Animation>();
  wings->AddClip(WingBeat());

  // Tappable as a bird: a generous ball so a moving target is easy to hit.
  root.AddComponent<engine::SphereCollider>()->radius = 1.6f;
  // Stork and eagle report the same object type, so a tap handler has to tell them apart by the
  // controller's type field.
  root.AddComponent<GenericIsoEventHandler>()->objectType = IsoObject::Drone;

  GameObject* giftObject = FarmScene::Empty("Gift", t, {0.0f, -0.7f, 0.0f});
  auto* gift = giftObject->AddComponent<GiftController>();
  AddGiftVisuals(*gift, giftObject->transform());
  // Switches off the whole gift, while the parcel and egg keep their own flags. Showing the gift
  // again therefore brings back whichever of the two was chosen.
  giftObject->SetActive(false);

  auto* bird = root.AddComponent<DroneController>();
  bird->type = kind;
  bird->giftController = gift;
  bird->droneAnimation = wings;
}

// --- The package view --------------------------------------------------------------------

engine::ui::Image* Picture(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size) {
  // Creates an image without a sprite, for the view to fill once the reward is known. It takes no
  // raycasts, so it doesn't catch taps.
  GameObject* object = Element(name, parent, at, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

void BuildPackageView(GameObject& root) {
  auto* view = root.AddComponent<DeliveryPackageViewController>();
  auto find = [](const char* name) { return engine::ui::Sprites::Find(name); };
  view->goldenWoolIcon = find("Packages/GoldenWoolIcon");
  view->dollarIcon = find("Packages/DollarIcon");
  view->goldenWoolImages = {find("Packages/GoldenWool1"), find("Packages/GoldenWool2")};
  view->moneyImages = {find("Packages/Money1"), find("Packages/Money2")};
  view->builderOrbImages = {find("Packages/Orbs1"), find("Packages/Orbs2")};

  Transform* p = MakePanel(root, {560.0f, 520.0f})->transform();
  view->headerText = Label("Header", p, {0.0f, 200.0f}, {500.0f, 70.0f}, 34, kInk, true);
  view->giftImage = Picture("GiftImage", p, {0.0f, 60.0f}, {200.0f, 200.0f});
  view->rewardIcon = Picture("RewardIcon", p, {-80.0f, -90.0f}, {64.0f, 64.0f});
  view->rewardAmountText = Label("RewardAmount", p, {40.0f, -90.0f}, {240.0f, 64.0f}, 32, kInk, true);
  MadeButton collect = MakeButton("PackageCollectButton", p, {0.0f, -190.0f}, {260.0f, 80.0f}, kGreen);
  collect.button->onClick.Subscribe(view, &DeliveryPackageViewController::ClaimReward);
  view->collectText = collect.label;
}

// A short puff of feathers, played on demand.
engine::ParticleSystem* FeatherBurst(const char* name, Transform* parent) {
  GameObject* object = FarmScene::Empty(name, parent);
  auto* burst = object->AddComponent<engine::ParticleSystem>();
  // With looping and play on awake both off, nothing appears until the burst is played. It then
  // emits for 0.15 s at 120 a second, about 18 feathers and well below the cap of 40, and the last
  // are gone after roughly 0.15 + 0.8 = 0.95 s.
  burst->loop = false;
  burst->playOnAwake = false;
  burst->duration = 0.15f;
  burst->rateOverTime = 120.0f;
  burst->startLifetime = 0.8f;
  burst->startSpeed = 3.0f;
  burst->startSize = 0.25f;
  burst->startColor = kFeather;
  burst->gravity = 2.0f;
  burst->maxParticles = 40;
  return burst;
}

}  // namespace

void RegisterBirdTemplates() {
  // A template's builder receives just the root, so the lambda supplies the bird's type.
  engine::Templates::Register(kStorkTemplate, [](GameObject& root) { BuildBird(root, DroneType::Drone); });
  engine::Templates::Register(kEagleTemplate, [](GameObject& root) { BuildBird(root, DroneType::EliteDrone); });
  engine::Templates::Register(kGiftTemplate, BuildGift);
  UseGameSprites();
  engine::Templates::Register(kPackageViewTemplate, BuildPackageView);
}

void BuildBirds(FarmScene& scene) {
  RegisterBirdTemplates();
  GameObject* drones = FarmScene::Empty("Drones", scene.world);
  Transform* d = drones->transform();
  auto* refs = drones->AddComponent<DroneIsoRef>();
  refs->storkTemplate = kStorkTemplate;
  refs->eagleTemplate = kEagleTemplate;
  refs->activeDroneContainer = FarmScene::Empty("ActiveDrones", d)->transform();
  // Resting birds are hidden until they fly again.
  GameObject* resting = FarmScene::Empty("InActiveDrones", d);
  // The container is switched off, not the birds in it, so moving a bird under "ActiveDrones" is
  // enough to show it again.
  resting->SetActive(false);
  refs->inActiveDroneContainer = resting->transform();
  // The constants are world positions but are used here as local ones. That holds as long as
  // "Drones" and the world above it stay at the origin without rotation or scale; moving either
  // shifts the flight lines.
  refs->leftEndPosition = FarmScene::Empty("LeftEndPosition", d, kLeftEnd)->transform();
  refs->rightEndPosition = FarmScene::Empty("RightEndPosition", d, kRightEnd)->transform();
  refs->leftSpawnPosition = FarmScene::Empty("LeftSpawnPosition", d, kLeftSpawn)->transform();
  refs->rightSpawnPosition = FarmScene::Empty("RightSpawnPosition", d, kRightSpawn)->transform();
  // Kept for the scene; no flight uses them.
  refs->bottomSpawnPosition = FarmScene::Empty("BottomSpawnPosition", d, {330.0f, 11.0f, -8.0f})->transform();
  refs->upSpawnPosition = FarmScene::Empty("UpSpawnPosition", d, {270.0f, 11.0f, -8.0f})->transform();
  refs->bottomEndPosition = FarmScene::Empty("BottomEndPosition", d, {330.0f, 11.0f, -8.0f})->transform();
  refs->upEndPosition = FarmScene::Empty("UpEndPosition", d, {270.0f, 11.0f, -8.0f})->transform();

  auto* feathers = FarmScene::Empty("FeatherBursts", d)->AddComponent<DroneParticleController>();
  // Separate systems allow a new puff to play while an earlier one is still fading.
  for (const char* name : {"FeatherBurst1", "FeatherBurst2", "FeatherBurst3"})
    feathers->particleEffects.push_back(FeatherBurst(name, feathers->transform()));
  refs->droneParticleController = feathers;

  // Needs scene.isoRef to be set already. Published last, so whoever finds droneIsoRef here gets
  // it with its fields filled.
  scene.isoRef->droneContainer = d;
  scene.isoRef->droneIsoRef = refs;
}

}  // namespace birds_scene
