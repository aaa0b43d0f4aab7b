// The cloning factory (tappable: a tap clones a sheep), its lamp and the flock: house points, lanes, the sheep template and
// the two sheep containers. The sheep leave the factory's west door and run west along
// three lanes on the north side of the houses; each house has a turning point on the lane
// side and its entrance between that point and the building.

#include <array>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "game/core/Constants.h"
#include "game/farm/FactoryBuildingClicker.h"
#include "game/farm/FlockingController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/PathRef.h"
#include "game/farm/SheepController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/InputScene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

constexpr const char* kSheepTemplate = "Prefabs/Sheep";

// Where a sheep appears: just outside the factory's west door, facing the houses.
const glm::vec3 kSpawnOffset{-6.5f, 0.0f, 1.0f};
// Waypoints before house 1 (x offsets from the factory) and between the houses (x offsets
// from each house, towards the next one).
constexpr std::array<float, 4> kLeadIn = {-11.0f, -15.0f, -19.0f, -22.0f};
constexpr float kBetweenHouses = -12.5f;
// The centre lane runs this far north of each house; the others keep this far to its sides.
constexpr float kLaneOffset = 12.0f;
constexpr float kLaneSpacing = 1.2f;
// In front of each house: the turning point, then the entrance.
constexpr float kTurningOffset = 10.0f;
constexpr float kEntranceOffset = 6.0f;
constexpr float kStoppingDistance = 0.3f;

glm::vec3 House(int index) { return Constants::HousePositionWorld[static_cast<std::size_t>(index)]; }

// The centre lane's z at x: level with house 1 up to it, then following the houses' line.
float LaneZ(float x) {
  const glm::vec3 first = House(0), last = House(3);
  if (x >= first.x) return first.z + kLaneOffset;
  const float slope = (last.z - first.z) / (last.x - first.x);
  return first.z + (x - first.x) * slope + kLaneOffset;
}

// The x of each lane waypoint, in running order: four before house 1, then one before each
// of houses 2, 3 and 4.
std::array<float, 7> LaneXs() {
  const glm::vec3& factory = FarmScene::kFactoryPosition;
  return {factory.x + kLeadIn[0], factory.x + kLeadIn[1], factory.x + kLeadIn[2], factory.x + kLeadIn[3],
          House(0).x + kBetweenHouses, House(1).x + kBetweenHouses, House(2).x + kBetweenHouses};
}

// An empty object at a world position under `parent`.
GameObject* Point(const std::string& name, Transform* parent, const glm::vec3& world) {
  GameObject* object = FarmScene::Empty(name.c_str(), parent);
  object->transform()->SetPosition(world);
  return object;
}

PathRef::Lane MakeLane(const char* name, Transform* parent, float side) {
  Transform* laneRoot = FarmScene::Empty(name, parent)->transform();
  PathRef::Lane lane;
  int i = 0;
  for (float x : LaneXs()) {
    glm::vec3 p{x, 0.0f, LaneZ(x) + side};
    lane.emplace_back(Point(std::string(name) + "_" + std::to_string(i++), laneRoot, p)->transform());
  }
  return lane;
}

void BuildSheep(GameObject& root) {
  root.transform()->SetLocalPosition(FarmScene::kFactoryPosition + kSpawnOffset);
  root.transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, -90.0f, 0.0f));
  GameObject* body =
      FarmScene::Solid("Body", root.transform(), {0.0f, 0.3f, 0.0f}, {0.45f, 0.4f, 0.7f}, Color(0.96f, 0.95f, 0.9f));
  FarmScene::Solid("Head", body->transform(), {0.0f, 0.35f, 0.55f}, {0.5f, 0.6f, 0.4f}, Color(0.2f, 0.18f, 0.16f));
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->stoppingDistance = kStoppingDistance;
  agent->angularSpeed = 360.0f;
  auto* sheep = root.AddComponent<SheepController>();
  sheep->body = body->transform();
}

void BuildFactory(FarmScene& scene) {
  GameObject* factory = FarmScene::Empty("CloningFactory", scene.world);
  factory->transform()->SetPosition(FarmScene::kFactoryPosition);
  Transform* f = factory->transform();
  FarmScene::Solid("Hall", f, {0.0f, 3.0f, 0.0f}, {10.0f, 6.0f, 8.0f}, Color(0.62f, 0.78f, 0.86f));
  FarmScene::Solid("Roof", f, {0.0f, 6.5f, 0.0f}, {10.6f, 1.0f, 8.6f}, Color(0.3f, 0.42f, 0.55f));
  FarmScene::Solid("Tank", f, {2.5f, 8.5f, 1.5f}, {2.0f, 3.0f, 2.0f}, Color(0.8f, 0.82f, 0.85f), ShapeKind::Cylinder);
  FarmScene::Solid("Door", f, {-5.05f, 1.25f, 1.0f}, {0.2f, 2.5f, 2.5f}, Color(0.25f, 0.2f, 0.18f));

  GameObject* lamp = FarmScene::Solid("Lamp", f, {-2.0f, 7.5f, -2.0f}, {0.9f, 0.9f, 0.9f}, Color(1.0f, 0.9f, 0.55f),
                                      ShapeKind::Sphere);
  auto material = std::make_shared<engine::Material>(Color::White(), "FactoryLamp");
  material->SetColor("_EmisColor", Color::Black());
  lamp->GetComponent<engine::Shape>()->SetSharedMaterial(std::move(material));

  // A tap on the building clones a sheep; its kind is none of the buildings' pages.
  engine::AddBoxColliderAroundShapes(*factory);
  factory->AddComponent<FactoryBuildingClicker>();

  scene.isoRef->cloningFactory = f;
  scene.isoRef->cloningFactoryLight = lamp->transform();
}

void BuildFlock(FarmScene& scene) {
  engine::Templates::Register(kSheepTemplate, BuildSheep);

  GameObject* flockObject = FarmScene::Empty("Flock", scene.world);
  Transform* flockRoot = flockObject->transform();
  auto* flock = flockObject->AddComponent<FlockingController>();

  SceneRef<Transform>* finals[] = {&flock->house1, &flock->house2, &flock->house3, &flock->house4};
  SceneRef<Transform>* turns[] = {&flock->house1LastPos, &flock->house2LastPos, &flock->house3LastPos,
                                  &flock->house4LastPos};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 anchor = House(i);
    const std::string n = std::to_string(i + 1);
    *finals[i] = Point("house" + n, flockRoot, anchor + glm::vec3(0.0f, 0.0f, kEntranceOffset))->transform();
    *turns[i] = Point("house" + n + "LastPos", flockRoot, anchor + glm::vec3(0.0f, 0.0f, kTurningOffset))->transform();
  }

  flock->sheepTemplate = kSheepTemplate;
  flock->activeSheepContainer = FarmScene::Empty("RunningSheep", flockRoot)->transform();
  GameObject* pool = FarmScene::Empty("SheepPool", flockRoot);
  pool->SetActive(false);  // hides the pooled sheep
  flock->inActiveSheepContainer = pool->transform();

  GameObject* pathsObject = FarmScene::Empty("SheepPaths", scene.world);
  Transform* paths = pathsObject->transform();
  auto* lanes = pathsObject->AddComponent<PathRef>();
  // Running west, the left hand is -z.
  lanes->PathLeft = MakeLane("PathLeft", paths, -kLaneSpacing);
  lanes->PathCenter = MakeLane("PathCenter", paths, 0.0f);
  lanes->PathRight = MakeLane("PathRight", paths, kLaneSpacing);
  // The tutorial's sheep roam the meadow between the factory and house 1.
  Transform* roaming = FarmScene::Empty("PathRoaming", paths)->transform();
  const glm::vec3 meadow{(FarmScene::kFactoryPosition.x + House(0).x) * 0.5f, 0.0f, LaneZ(House(0).x) + 6.0f};
  const std::array<glm::vec3, 6> around = {glm::vec3(-6, 0, 0), glm::vec3(-3, 0, 4), glm::vec3(3, 0, 4),
                                           glm::vec3(6, 0, 0),  glm::vec3(3, 0, -3), glm::vec3(-3, 0, -3)};
  for (std::size_t i = 0; i < around.size(); ++i)
    lanes->PathRoaming.emplace_back(Point("Roam_" + std::to_string(i), roaming, meadow + around[i])->transform());
  flock->pathRef = lanes;

  scene.isoRef->flockingController = flock;
}

}  // namespace

void BuildFactoryAndFlock(FarmScene& scene) {
  BuildFactory(scene);
  BuildFlock(scene);
}
