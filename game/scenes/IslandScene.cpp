#include "game/scenes/IslandScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavSurface.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/ui/Sprites.h"
#include "game/core/GameController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/DragonStateController.h"
#include "game/farm/TouchCamera.h"
#include "game/progression/BaloonController.h"
#include "game/progression/BuildingAnimationController.h"
#include "game/progression/CastleController.h"
#include "game/progression/DragonNestController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/StatueController.h"
#include "game/progression/TempleController.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/IslandBuildingsScene.h"
#include "game/scenes/UiBuild.h"

namespace island_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

const Color kSea(0.22f, 0.55f, 0.80f, 1.0f);
const Color kShallows(0.40f, 0.76f, 0.86f, 1.0f);
const Color kSand(0.93f, 0.85f, 0.62f, 1.0f);
const Color kIslandGrass(0.47f, 0.72f, 0.33f, 1.0f);
const Color kRock(0.58f, 0.57f, 0.55f, 1.0f);
const Color kTrunk(0.50f, 0.34f, 0.20f, 1.0f);
const Color kPalm(0.26f, 0.58f, 0.28f, 1.0f);
const Color kDust(0.96f, 0.93f, 0.86f, 0.85f);

// The island's ground: an oval of grass on a ring of sand, its half-widths across the view
// and along it. The dogs' walkable rectangle lies inside the grass.
constexpr float kHalfWidth = 52.0f;
constexpr float kHalfDepth = 62.0f;
const glm::vec2 kWalkableSize{76.0f, 96.0f};
// The ground's middle lies a little beyond the statue, so the island fills the view.
constexpr float kGroundShift = 4.0f;

// The camera's field of view on the island and the island view's vertical bound offsets:
// the flight ends between the two.
constexpr float kIslandFieldOfView = IsoMapExpansionController::kIslandFieldOfView;
constexpr float kBoundLow = 14.0f;
constexpr float kBoundHigh = 15.0f;

// A building's site: across the view (x, to the right) and along it (z, away), from the
// statue's site, and the size of its models and effect.
struct Site {
  BaseBuildingType type;
  const char* name;
  glm::vec2 at;
  float scale;
};
constexpr std::array<Site, 5> kSites = {{
    {BaseBuildingType::Castle, "Castle", {6.0f, 42.0f}, 3.4f},
    {BaseBuildingType::Temple, "Temple", {32.0f, 10.0f}, 3.0f},
    {BaseBuildingType::Balloon, "Balloon", {-27.0f, 20.0f}, 3.0f},
    {BaseBuildingType::Statue, "Statue", {0.0f, 0.0f}, 2.6f},
    {BaseBuildingType::Nest, "Nest", {-25.0f, -20.0f}, 2.8f},
}};

// The island dogs roam the clearing in front of the statue, their points spread out and
// each dog nearly three times a farm dog's size.
const glm::vec3 kDogsAt{12.0f, 0.0f, -28.0f};
constexpr float kDogsSpread = 1.8f;
constexpr float kDogSize = 1.6f;

GameObject* Solid(const char* name, Transform* parent, const glm::vec3& at, const glm::vec3& scale, const Color& color,
                  ShapeKind kind, bool lit = true) {
  GameObject* object = FarmScene::Solid(name, parent, at, scale, color, kind);
  object->GetComponent<engine::Shape>()->lit = lit;
  return object;
}

// --- The camera's frame ---------------------------------------------------------------------

// Where the camera looks from on the island, and the ground it frames there.
struct IslandFrame {
  Transform* rig = nullptr;
  glm::quat cameraRotation{1, 0, 0, 0};
  glm::vec3 targetLocal{0.0f};  // the flight's end, in the rig
  glm::vec3 statueSite{0.0f};   // world
  glm::vec3 across{1, 0, 0};    // the view's right, on the ground
  glm::vec3 along{0, 0, 1};     // the view's forward, on the ground
};

glm::vec3 Flat(glm::vec3 v, const glm::vec3& fallback) {
  v.y = 0.0f;
  return glm::length(v) > 1e-5f ? glm::normalize(v) : fallback;
}

// The flight ends over the statue's pan position, between the island view's two vertical
// bounds at the island's field of view. The statue stands where a scripted pan from there
// (TouchCamera::PanTargetFor) would leave the camera where it is, so the tour's pan to the
// statue is short.
bool ComputeFrame(IslandFrame& frame) {
  CameraEffectsController* effects = CameraEffectsController::Instance();
  GameObject* main = effects ? effects->worldMainCamera.Get() : nullptr;
  Transform* rig = main ? main->transform()->parent() : nullptr;
  if (!rig) return false;
  frame.rig = rig;
  const glm::quat local = engine::Rotation::Euler(TouchCamera::kDefaultRotationEuler);
  frame.cameraRotation = rig->rotation() * local;
  const glm::vec3 forward = frame.cameraRotation * glm::vec3(0, 0, 1);
  const glm::vec3 right = frame.cameraRotation * glm::vec3(1, 0, 0);
  if (forward.y > -1e-3f) return false;
  frame.across = Flat(right, {1, 0, 0});
  frame.along = Flat(forward, {0, 0, 1});

  // The farm's first view and the ground point it frames, as the touch camera records them.
  const glm::vec3 first = rig->TransformPoint(TouchCamera::kResetLocalPosition);
  const glm::vec3 anchor = first + forward * (-first.y / forward.y);

  const float k = TouchCamera::kDefaultFieldOfView / kIslandFieldOfView;
  const glm::vec3 reset = TouchCamera::kResetLocalPosition;
  frame.targetLocal = {StatueController().PanXPosition(), reset.y + 0.5f * (kBoundLow + kBoundHigh) * k, reset.z};
  const glm::vec3 from = rig->TransformPoint(frame.targetLocal);
  const glm::vec3 standOff = frame.across * (35.174374f / kIslandFieldOfView * 1.8f) -
                             frame.along * (66.0987f / kIslandFieldOfView * 1.5f);
  frame.statueSite = from - (first - anchor) - standOff;
  return true;
}

// --- Construction effects -------------------------------------------------------------------

// A picture on a quad in the effect's plane (x right, y up, facing the camera).
GameObject* Picture(const char* name, Transform* parent, const char* sprite, const glm::vec3& at, glm::vec2 size) {
  GameObject* object = FarmScene::Empty(name, parent, at);
  // The plane lies in its x-z; turned up it faces the camera along -z.
  object->transform()->SetLocalRotation(engine::Rotation::Euler({-90.0f, 0.0f, 0.0f}));
  object->transform()->SetLocalScale({size.x / 10.0f, 1.0f, size.y / 10.0f});
  auto* shape = object->AddComponent<engine::Shape>(ShapeKind::Plane, Color::White());
  shape->lit = false;
  shape->twoSided = true;
  auto material = std::make_shared<engine::Material>(Color::White(), sprite);
  if (auto picture = engine::ui::Sprites::Find(sprite)) material->mainTexture = picture->texture();
  shape->SetMaterial(std::move(material));
  return object;
}

// The effect in a building's frame: x right, y up, z away from the camera, in model units
// (a model stands within about 10 x 10).
void BuildEffect(GameObject& root, float height) {
  ui_build::UseGameSprites();
  Transform* r = root.transform();
  auto* effect = root.AddComponent<BuildingAnimationController>();

  // The strokes go round the building, left and right by turns, climbing with it; on the
  // right the hammer is turned about so it swings towards the building too.
  Transform* positions = FarmScene::Empty("HammerPositions", r)->transform();
  const std::array<glm::vec3, kHammerStrokes> at = {{{-4.5f, 0.3f, -2.0f},
                                                      {4.5f, 0.5f, -2.0f},
                                                      {-3.0f, 0.75f, -2.0f},
                                                      {3.5f, 0.2f, -2.0f},
                                                      {-1.5f, 0.95f, -2.0f}}};
  for (std::size_t i = 0; i < at.size(); ++i) {
    GameObject* p = FarmScene::Empty(("HammerPosition" + std::to_string(i)).c_str(), positions,
                                     {at[i].x, at[i].y * height, at[i].z});
    if (at[i].x > 0.0f) p->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, 180.0f, 0.0f}));
    effect->hammerPositions.emplace_back(p->transform());
  }

  // The hammer turns about the end of its handle, the pivot of its container.
  GameObject* container = FarmScene::Empty("HammerContainer", r);
  GameObject* hammer = FarmScene::Empty("Hammer", container->transform());
  Picture("HammerSprite", hammer->transform(), "Island/Hammer", {0.9f, 1.4f, 0.0f}, {4.0f, 4.0f});
  effect->hammerContainer = container->transform();
  effect->hammerObject = hammer->transform();

  // God rays behind the building, with a few sparkles in them.
  GameObject* rays = FarmScene::Empty("GodRays", r, {0.0f, 0.0f, 4.0f});
  GameObject* ray = Picture("GodRaySprite", rays->transform(), "Island/GodRay", {0.0f, height * 0.7f, 0.0f},
                            {height * 0.9f, height * 1.4f});
  ray->GetComponent<engine::Shape>()->material()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
  const std::array<glm::vec3, 3> sparkles = {{{-2.2f, 0.8f, -1.0f}, {2.0f, 1.05f, -1.0f}, {0.4f, 1.3f, -1.0f}}};
  for (std::size_t i = 0; i < sparkles.size(); ++i)
    Picture(("Sparkle" + std::to_string(i)).c_str(), rays->transform(), "Island/Sparkle",
            {sparkles[i].x, sparkles[i].y * height, sparkles[i].z}, {1.6f, 1.6f});
  rays->SetActive(false);
  effect->godRays = rays;
  effect->godRaySprite = ray->GetComponent<engine::Shape>();

  // Dust: clouds at the foot of the building, behind the hammer, and puffs rising from them.
  GameObject* clouds = FarmScene::Empty("CloudParticles", r, {0.0f, 0.6f, -0.5f});
  auto* dust = clouds->AddComponent<engine::ParticleSystem>();
  dust->loop = true;
  dust->playOnAwake = true;
  dust->duration = 1.0f;
  dust->rateOverTime = 14.0f;
  dust->startLifetime = 1.2f;
  dust->startSpeed = 1.6f;
  dust->startSize = 1.4f;
  dust->startColor = kDust;
  dust->gravity = -0.6f;
  dust->maxParticles = 40;
  const std::array<glm::vec3, 3> puffs = {{{-4.0f, 0.3f, 0.0f}, {4.2f, 0.5f, 0.0f}, {0.6f, -0.2f, -0.5f}}};
  for (std::size_t i = 0; i < puffs.size(); ++i)
    Picture(("Cloud" + std::to_string(i)).c_str(), clouds->transform(), "Island/Cloud", puffs[i], {3.4f, 2.6f});
  effect->cloudParticles = dust;
  island_buildings::PutOnIslandLayer(root);
}

// How tall each building's effect reaches, in model units (its top level's height).
float EffectHeight(BaseBuildingType type) {
  switch (type) {
    case BaseBuildingType::Castle:
      return 11.0f;
    case BaseBuildingType::Balloon:
      return 12.0f;
    case BaseBuildingType::Temple:
      return 9.0f;
    case BaseBuildingType::Statue:
      return 6.5f;
    case BaseBuildingType::Nest:
      return 5.0f;
  }
  return 8.0f;
}

// --- The island -----------------------------------------------------------------------------

void BuildGround(Transform* island) {
  // The sea reaches past every edge of the island view. The layers stand well apart, as the
  // camera is far off.
  Solid("Sea", island, {0.0f, -3.0f, 0.0f}, {200.0f, 1.0f, 200.0f}, kSea, ShapeKind::Plane, false);
  Solid("Shallows", island, {0.0f, -2.7f, kGroundShift}, {kHalfWidth * 2.5f, 0.2f, kHalfDepth * 2.4f}, kShallows,
        ShapeKind::Cylinder, false);
  Solid("Shore", island, {0.0f, -1.6f, kGroundShift}, {kHalfWidth * 2.16f, 1.6f, kHalfDepth * 2.14f}, kSand,
        ShapeKind::Cylinder);
  Solid("Grass", island, {0.0f, -0.55f, kGroundShift}, {kHalfWidth * 2.0f, 1.0f, kHalfDepth * 2.0f}, kIslandGrass,
        ShapeKind::Cylinder);

  // Palms and rocks on the shore, clear of the sites and the dogs' clearing.
  const std::array<glm::vec3, 7> palms = {{{-44.0f, 0.0f, -8.0f},
                                            {44.0f, 0.0f, -12.0f},
                                            {-38.0f, 0.0f, 44.0f},
                                            {36.0f, 0.0f, 40.0f},
                                            {-14.0f, 0.0f, -54.0f},
                                            {42.0f, 0.0f, -30.0f},
                                            {-32.0f, 0.0f, -44.0f}}};
  for (std::size_t i = 0; i < palms.size(); ++i) {
    GameObject* palm = FarmScene::Empty(("Palm" + std::to_string(i)).c_str(), island, palms[i]);
    palm->transform()->SetLocalScale(glm::vec3(2.0f + 0.2f * float(i % 3)));
    Solid("Trunk", palm->transform(), {0.0f, 1.6f, 0.0f}, {0.5f, 3.2f, 0.5f}, kTrunk, ShapeKind::Cylinder);
    Solid("Crown", palm->transform(), {0.0f, 3.6f, 0.0f}, {3.0f, 1.4f, 3.0f}, kPalm, ShapeKind::Sphere);
  }
  const std::array<glm::vec4, 6> rocks = {{{-50.0f, 0.0f, 16.0f, 3.0f},
                                           {50.0f, 0.0f, 12.0f, 2.4f},
                                           {18.0f, 0.0f, -58.0f, 2.6f},
                                           {-22.0f, 0.0f, 58.0f, 3.2f},
                                           {47.0f, 0.0f, -20.0f, 2.0f},
                                           {-47.0f, 0.0f, -26.0f, 2.2f}}};
  for (std::size_t i = 0; i < rocks.size(); ++i)
    Solid(("Rock" + std::to_string(i)).c_str(), island, {rocks[i].x, 0.2f, rocks[i].z},
          {rocks[i].w * 1.4f, rocks[i].w, rocks[i].w * 1.2f}, kRock, ShapeKind::Sphere);
}

template <class Building>
Building* BuildSite(Transform* island, const Site& site, float acrossSign, const glm::quat& cameraRotation,
                    engine::Handle<Building>& slot) {
  GameObject* object = FarmScene::Empty(site.name, island, {acrossSign * site.at.x, 0.0f, site.at.y});
  auto* building = object->AddComponent<Building>();
  GameObject* container = FarmScene::Empty("BuildingContainer", object->transform());
  container->transform()->SetLocalScale(glm::vec3(site.scale));
  // The effect stands a little towards the camera, so it plays in front of the model.
  GameObject* particles = FarmScene::Empty("ParticleContainer", object->transform());
  particles->transform()->SetRotation(cameraRotation);
  particles->transform()->SetPosition(object->transform()->position() - (cameraRotation * glm::vec3(0, 0, 1)) * 6.0f);
  particles->transform()->SetLocalScale(glm::vec3(site.scale));
  building->buildingContainer = container->transform();
  building->particleContainer = particles->transform();
  for (int level = 0; level <= island_buildings::kMaxLevel; ++level)
    building->levelTemplates.push_back(island_buildings::IslandBuildingTemplatePath(site.type, level));
  slot = building;
  return building;
}

void MoveDogs(FarmScene& scene, Transform* ground, float acrossSign) {
  Transform* dogs = nullptr;
  for (Transform* child : scene.world->Children())
    if (child->gameObject()->Name() == dogs_scene::kIslandRootName) dogs = child;
  if (!dogs) {
    engine::Log::Error("The island's dogs are not in the scene; the island is built without them");
    return;
  }
  dogs->SetParent(ground, false);
  dogs->SetLocalPosition({acrossSign * kDogsAt.x, kDogsAt.y, kDogsAt.z});
  dogs->SetLocalRotation(glm::quat(1, 0, 0, 0));
  dogs->SetLocalScale(glm::vec3(kDogsSpread));
  if (auto* manager = dogs->gameObject()->GetComponent<DragonStateController>())
    for (const auto& dog : manager->dragons)
      if (GameObject* d = dog.Get()) d->transform()->SetLocalScale(glm::vec3(kDogSize));
}

}  // namespace

std::string EffectTemplatePath(BaseBuildingType type) { return kEffectsFolder + ToString(type); }

void RegisterBuildingEffects() {
  for (const Site& site : kSites) {
    const std::string path = EffectTemplatePath(site.type);
    if (engine::Templates::Exists(path)) continue;
    const float height = EffectHeight(site.type);
    engine::Templates::Register(path, [height](GameObject& root) { BuildEffect(root, height); });
  }
}

void BuildIsland(FarmScene& scene) {
  IsoMapExpansionController* controller = scene.isoRef->isoMapExpansionController.Get();
  if (!controller) {
    engine::Log::Error("The scene has no island object; the island is not built");
    return;
  }
  island_buildings::RegisterIslandBuildingModels();
  RegisterBuildingEffects();
  IslandFrame frame;
  if (!ComputeFrame(frame)) {
    engine::Log::Error("The island needs the world camera's rig to be placed; it is not built");
    return;
  }

  // The landed marker becomes the island's root: no cube of its own, at the statue's site,
  // turned with the view.
  GameObject* islandObject = controller->gameObject();
  Transform* island = islandObject->transform();
  if (auto* marker = islandObject->GetComponent<engine::Shape>()) marker->SetEnabled(false);
  island->SetLocalScale(glm::vec3(1.0f));
  island->SetPosition(frame.statueSite);
  island->SetRotation(engine::Rotation::LookRotation(frame.along));
  const float acrossSign = glm::dot(island->right(), frame.across) >= 0.0f ? 1.0f : -1.0f;

  BuildGround(island);
  GameObject* ground = FarmScene::Empty(kGroundName, island);
  ground->AddComponent<engine::NavSurface>(kWalkableSize);

  const glm::quat facing = frame.cameraRotation;
  BuildSite<CastleController>(island, kSites[0], acrossSign, facing, controller->castleController);
  BuildSite<TempleController>(island, kSites[1], acrossSign, facing, controller->templeController);
  BuildSite<BaloonController>(island, kSites[2], acrossSign, facing, controller->baloonController);
  BuildSite<StatueController>(island, kSites[3], acrossSign, facing, controller->statueController);
  BuildSite<DragonNestController>(island, kSites[4], acrossSign, facing, controller->dragonNestController);

  MoveDogs(scene, ground->transform(), acrossSign);

  // The camera's target: in the rig, where the camera's own position lives, turned as the
  // camera is turned on the farm.
  GameObject* target = FarmScene::Empty(kCameraTargetName, frame.rig, frame.targetLocal);
  target->transform()->SetLocalRotation(engine::Rotation::Euler(TouchCamera::kDefaultRotationEuler));
  controller->cameraPanTarget = target->transform();
  controller->fov = kIslandFieldOfView;

  // Above everything the farm has under the island view, below the camera.
  GameObject* shield = FarmScene::Empty("TapShield", island, {0.0f, 22.0f, 0.0f});
  auto* shieldBox = shield->AddComponent<engine::BoxCollider>();
  shieldBox->size = {400.0f, 80.0f, 400.0f};
  shieldBox->isTrigger = true;

  island_buildings::PutOnIslandLayer(*islandObject);
  auto* stage = islandObject->AddComponent<IslandCameraStage>();
  stage->tapShield = shieldBox;
  stage->islandLayer = island_buildings::IslandLayer();
  stage->Apply(false);
}

}  // namespace island_scene

// --- The camera stage -----------------------------------------------------------------------

void IslandCameraStage::Apply(bool island) {
  onIsland = island;
  if (engine::Collider* shield = tapShield.Get()) shield->SetEnabled(island);
  if (islandLayer < 0) return;
  const int bit = int(engine::LayerMask::Of(islandLayer));
  CameraEffectsController* effects = CameraEffectsController::Instance();
  if (!effects) return;
  for (engine::GameObject* object :
       {effects->worldMainCamera.Get(), effects->launchAnimCamera.Get(), effects->boostAnimCamera.Get()})
    if (engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr)
      camera->cullingMask = island ? bit : ~bit;
}

void IslandCameraStage::LateUpdate() {
  TouchCamera* touch = GameController::HasSharedInstance() ? GameController::WorldTouchCamera() : nullptr;
  const bool island = touch && (touch->cameraView == CameraIsoView::BaseView || touch->basePanning);
  if (island != onIsland) Apply(island);
}
