// The shipping depot's part of the game scene: the depot yard (which receives the depot's
// controller), its eight building models as templates, the fences of the small depot, the
// capacity-warning sign, the road with the trucks' stop and the container of dropped gifts.
//
// The depot stands between house 4 and the west end of the farm; the road runs north along
// the world's z axis east of it, the way road vehicles drive. The models face the road
// (their front, +z, turned east by the position rows' rotation of 90 degrees), and their
// first loading door is where the rows' stop for trucks lies.

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotIsoRef.h"
#include "game/farm/VehicleMovementController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/RoadScene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

const Color kYard(0.66f, 0.62f, 0.52f, 1.0f);
const Color kConcrete(0.70f, 0.70f, 0.68f, 1.0f);
const Color kRoad(0.30f, 0.30f, 0.32f, 1.0f);
const Color kStripe(0.92f, 0.82f, 0.25f, 1.0f);
const Color kFence(0.55f, 0.38f, 0.22f, 1.0f);
const Color kRoof(0.28f, 0.30f, 0.36f, 1.0f);
const Color kDoor(0.40f, 0.42f, 0.45f, 1.0f);
const Color kOffice(0.90f, 0.86f, 0.74f, 1.0f);
const Color kSilo(0.80f, 0.82f, 0.85f, 1.0f);
const Color kTower(0.85f, 0.45f, 0.15f, 1.0f);
const Color kSign(1.0f, 0.80f, 0.10f, 1.0f);
const Color kAlert(0.85f, 0.10f, 0.10f, 1.0f);
// The hall's colour by level: from a timber shed to a steel terminal.
const std::array<Color, 8> kHall = {Color(0.62f, 0.36f, 0.22f, 1.0f), Color(0.66f, 0.30f, 0.22f, 1.0f),
                                    Color(0.70f, 0.26f, 0.22f, 1.0f), Color(0.40f, 0.50f, 0.62f, 1.0f),
                                    Color(0.36f, 0.48f, 0.66f, 1.0f), Color(0.32f, 0.46f, 0.70f, 1.0f),
                                    Color(0.30f, 0.52f, 0.56f, 1.0f), Color(0.26f, 0.56f, 0.50f, 1.0f)};

// The hall of each building level (x along the road, z towards it, y up), in metres.
constexpr std::array<float, 8> kHallWidth = {6.0f, 7.5f, 9.0f, 10.5f, 12.0f, 14.0f, 16.0f, 18.0f};
constexpr std::array<float, 8> kHallDepth = {5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.5f, 12.0f, 14.0f};
constexpr std::array<float, 8> kHallHeight = {3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 6.0f, 7.0f, 8.0f};
constexpr float kFoundation = 0.2f;

const glm::vec3 kRoadPosition = FarmScene::kDepotPosition + glm::vec3(16.0f, 0.0f, 0.0f);
constexpr float kRoadLength = 92.0f;  // from z = -68 to z = 24 in the world, centred on the depot
constexpr float kRoadWidth = 4.0f;

// A mesh box of `size` whose base centre is the object's origin, appended to `mesh`.
void AddBox(engine::Mesh& mesh, const glm::vec3& baseCentre, const glm::vec3& size) {
  engine::Mesh box = engine::Mesh::Box(size);
  std::vector<glm::vec3> vertices = mesh.vertices();
  std::vector<int> triangles = mesh.triangles();
  const int first = static_cast<int>(vertices.size());
  for (const glm::vec3& v : box.vertices()) vertices.push_back(v + baseCentre + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
  for (int index : box.triangles()) triangles.push_back(first + index);
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
}

// An unscaled object drawn as a box standing on its origin, so that its children keep
// their own sizes.
GameObject* Block(const char* name, Transform* parent, const glm::vec3& localPosition, const glm::vec3& size,
                  Color color) {
  GameObject* object = FarmScene::Empty(name, parent, localPosition);
  auto mesh = std::make_shared<engine::Mesh>();
  AddBox(*mesh, glm::vec3(0.0f), size);
  object->AddComponent<engine::Shape>(std::move(mesh), color);
  return object;
}

// A solid whose base, not its centre, stands at `base`.
GameObject* Standing(const char* name, Transform* parent, const glm::vec3& base, const glm::vec3& size, Color color,
                     ShapeKind kind = ShapeKind::Box) {
  // Cylinders are 2 units tall at scale 1, the other shapes 1.
  const float height = kind == ShapeKind::Cylinder ? size.y * 2.0f : size.y;
  return FarmScene::Solid(name, parent, base + glm::vec3(0.0f, height * 0.5f, 0.0f), size, color, kind);
}

// The building model of a level: a foundation, the hall with its roof and a loading door
// per two levels, then an office, silos and a crane tower as the depot grows.
void BuildDepotModel(GameObject& root, int level) {
  const int i = level - 1;
  const float w = kHallWidth[i], d = kHallDepth[i], h = kHallHeight[i];
  Transform* model = root.transform();

  auto foundation = std::make_shared<engine::Mesh>();
  AddBox(*foundation, glm::vec3(0.0f), {w + 1.0f, kFoundation, d + 1.0f});
  root.AddComponent<engine::Shape>(std::move(foundation), kConcrete);

  Standing("Hall", model, {0.0f, kFoundation, 0.0f}, {w, h, d}, kHall[i]);
  Standing("Roof", model, {0.0f, kFoundation + h, 0.0f}, {w + 0.4f, 0.35f, d + 0.4f}, kRoof);
  Standing("Nameplate", model, {0.0f, kFoundation + h - 1.0f, d * 0.5f + 0.03f}, {w * 0.5f, 0.7f, 0.06f}, kSign);

  // The first door lies at the trucks' stop: x = w/2 - 1.5, which the rotation of the row
  // turns to the south along the road.
  const int doors = 1 + i / 2;
  for (int k = 0; k < doors; ++k) {
    const std::string name = "LoadingDoor" + std::to_string(k + 1);
    Standing(name.c_str(), model, {w * 0.5f - 1.5f - 2.2f * static_cast<float>(k), kFoundation, d * 0.5f + 0.05f},
             {1.6f, 2.2f, 0.1f}, kDoor);
  }
  if (level >= 2)
    Standing("Office", model, {w * 0.5f + 1.0f, kFoundation, -d * 0.5f + 1.1f}, {2.0f, 2.0f + 0.2f * level, 2.2f},
             kOffice);
  for (int k = 0; k + 3 < level; ++k) {
    const std::string name = "Silo" + std::to_string(k + 1);
    Standing(name.c_str(), model, {-w * 0.5f + 1.0f + 2.2f * static_cast<float>(k), kFoundation, -d * 0.5f - 1.2f},
             {1.6f, (h + 1.0f) * 0.5f, 1.6f}, kSilo, ShapeKind::Cylinder);
  }
  if (level >= 6) {
    Standing("CraneTower", model, {w * 0.5f - 0.5f, kFoundation, d * 0.5f + 1.5f}, {1.0f, h + 4.0f, 1.0f}, kTower);
    Standing("CraneJib", model, {w * 0.5f - 2.5f, kFoundation + h + 3.6f, d * 0.5f + 1.5f}, {5.0f, 0.4f, 0.4f}, kTower);
  }
  if (level >= 7)
    Standing("Beacon", model, {w * 0.5f - 0.5f, kFoundation + h + 4.0f, d * 0.5f + 1.5f}, {0.6f, 0.8f, 0.6f}, kAlert,
             ShapeKind::Cone);
}

// The fences around the small depot (levels 1 and 2), with a gate towards the road: one
// mesh of rails and posts.
GameObject* BuildFences(Transform* depot) {
  constexpr float kHalfX = 5.0f, kHalfZ = 6.0f, kHeight = 1.0f, kRail = 0.15f;
  auto mesh = std::make_shared<engine::Mesh>();
  auto rail = [&](glm::vec3 from, glm::vec3 to) {
    const glm::vec3 centre = (from + to) * 0.5f;
    const glm::vec3 span = glm::abs(to - from);
    AddBox(*mesh, centre, {std::max(span.x, kRail), kHeight, std::max(span.z, kRail)});
  };
  rail({-kHalfX, 0, -kHalfZ}, {kHalfX, 0, -kHalfZ});  // south
  rail({-kHalfX, 0, kHalfZ}, {kHalfX, 0, kHalfZ});    // north
  rail({-kHalfX, 0, -kHalfZ}, {-kHalfX, 0, kHalfZ});  // west
  rail({kHalfX, 0, -kHalfZ}, {kHalfX, 0, -4.0f});     // east, either side of the gate
  rail({kHalfX, 0, 0.0f}, {kHalfX, 0, kHalfZ});
  const std::array<glm::vec3, 6> posts = {glm::vec3(-kHalfX, 0, -kHalfZ), glm::vec3(-kHalfX, 0, kHalfZ),
                                          glm::vec3(kHalfX, 0, -kHalfZ),  glm::vec3(kHalfX, 0, kHalfZ),
                                          glm::vec3(kHalfX, 0, -4.0f),    glm::vec3(kHalfX, 0, 0.0f)};
  for (const glm::vec3& post : posts) AddBox(*mesh, post, {0.3f, kHeight + 0.3f, 0.3f});
  GameObject* fences = FarmScene::Empty("Fences", depot);
  fences->AddComponent<engine::Shape>(std::move(mesh), kFence);
  return fences;
}

// The warning sign over the building: a yellow board with a red mark, facing the camera
// in the east. The depot moves it to its level's height and shows it.
GameObject* BuildWarningSign(Transform* depot) {
  GameObject* sign = Block("ShippingDepotWarning", depot, {0.0f, 5.55f, 0.0f}, {1.6f, 1.6f, 0.15f}, kSign);
  sign->transform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
  Standing("Mark", sign->transform(), {0.0f, 0.55f, 0.09f}, {0.25f, 0.75f, 0.05f}, kAlert);
  Standing("Dot", sign->transform(), {0.0f, 0.2f, 0.09f}, {0.25f, 0.25f, 0.05f}, kAlert);
  sign->SetActive(false);
  return sign;
}

}  // namespace

void BuildShippingDepot(FarmScene& scene) {
  IsoRef& isoRef = *scene.isoRef;

  // The yard: the object the depot's controller goes on, parent of the building model.
  GameObject* depot = FarmScene::Empty("ShippingDepot", scene.world, FarmScene::kDepotPosition);
  auto yard = std::make_shared<engine::Mesh>();
  AddBox(*yard, glm::vec3(0.0f), {20.0f, 0.04f, 22.0f});
  depot->AddComponent<engine::Shape>(std::move(yard), kYard)->lit = false;
  isoRef.shippingDepot = depot->transform();

  auto* depotRef = depot->AddComponent<ShippingDepotIsoRef>();
  std::array<std::string*, 8> templates = {&depotRef->shippingDepotLevel1, &depotRef->shippingDepotLevel2,
                                           &depotRef->shippingDepotLevel3, &depotRef->shippingDepotLevel4,
                                           &depotRef->shippingDepotLevel5, &depotRef->shippingDepotLevel6,
                                           &depotRef->shippingDepotLevel7, &depotRef->shippingDepotLevel8};
  for (int level = 1; level <= 8; ++level) {
    std::string path = "ShippingDepot/ShippingDepotLevel" + std::to_string(level);
    engine::Templates::Register(path, [level](GameObject& root) { BuildDepotModel(root, level); });
    *templates[level - 1] = std::move(path);
  }
  depotRef->fences = BuildFences(depot->transform());
  isoRef.shippingIsoRef = depotRef;
  isoRef.shippingDepotWarning = BuildWarningSign(depot->transform());

  // The road, level with the depot so that its frame along z is the depot's; the trucks'
  // stop starts at the level-1 door until the depot moves it.
  GameObject* road = Block("Road", scene.world, kRoadPosition, {kRoadWidth, 0.04f, kRoadLength}, kRoad);
  auto* lane = road->AddComponent<VehicleMovementController>();
  GameObject* stop = Block("ShippingStayPoint", road->transform(), {-1.0f, 0.0f, -1.5f}, {1.8f, 0.06f, 0.4f}, kStripe);
  lane->shippingStayPoint = stop->transform();
  road_scene::BuildRoadVehicles(*lane);
  isoRef.vehicleMovementController = lane;

  // Gifts that vans drop land on a pallet beside the road.
  GameObject* gifts =
      Block("GiftsContainer", scene.world, kRoadPosition + glm::vec3(-3.5f, 0.0f, 7.0f), {1.4f, 0.15f, 1.4f}, kFence);
  isoRef.giftsContainer = gifts->transform();
}
