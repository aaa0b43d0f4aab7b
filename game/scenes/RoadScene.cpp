/*
 * Builds the farm road's vehicles and the things they drop out of plain boxes, and gives a
 * VehicleMovementController the points, container and template paths to work with.
 * BuildRoadVehicles is the way in: it places the points under the road object and registers the
 * builders. The trucks and both vans share VehicleFrame, which adds the controller, a kinematic
 * body, a tagged shell and a detector linked back to the controller. Each builder then sets only
 * what differs.
 */
#include "game/scenes/RoadScene.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/farm/DeliveryVehicleController.h"
#include "game/farm/ShippingVehicleController.h"
#include "game/farm/VehicleDetector.h"
#include "game/farm/VehicleMovementController.h"
#include "game/farm/VehicleTapSound.h"
#include "game/online/NewsVehicleController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/Palette.h"

namespace road_scene {

namespace {

using engine::Color;
using engine::GameObject;

// The road runs from local z -46 to 46; vehicles keep to the lane at x -1.
constexpr float kLaneX = -1.0f;
constexpr float kStartZ = -44.0f;
constexpr float kEndZ = 44.0f;

const Color kCab(0.86f, 0.30f, 0.24f, 1.0f);
const Color kBed(0.55f, 0.40f, 0.25f, 1.0f);
const Color kCrate(0.80f, 0.64f, 0.36f, 1.0f);
using palette::kVan;
const Color kGift(0.85f, 0.25f, 0.45f, 1.0f);
const Color kNewsVan(0.35f, 0.55f, 0.85f, 1.0f);
const Color kPaper(0.93f, 0.92f, 0.86f, 1.0f);
const Color kPrint(0.30f, 0.30f, 0.32f, 1.0f);

// The body, tagged as a vehicle for the others' detectors and tappable for the horn, the
// kinematic body that moves it, and the detector a little ahead of its nose.
template <class Controller>
Controller* VehicleFrame(GameObject& root, const glm::vec3& size, Color body) {
  auto* vehicle = root.AddComponent<Controller>();
  auto* rigidbody = root.AddComponent<engine::Rigidbody>();
  // A kinematic body is moved by code and not by forces, so a bump can't push a vehicle out of its
  // lane.
  rigidbody->isKinematic = true;
  rigidbody->useGravity = false;

  GameObject* shell = FarmScene::Solid("Body", root.transform(), {0.0f, size.y * 0.5f, 0.0f}, size, body);
  // The tag goes on the shell and not on the root, because the shell holds the collider that
  // another vehicle's detector meets.
  shell->SetTag(VehicleDetector::kVehicleTag);
  shell->AddComponent<engine::BoxCollider>();
  shell->AddComponent<VehicleTapSound>();

  GameObject* cab = FarmScene::Solid("Cab", root.transform(), {0.0f, size.y + 0.35f, size.z * 0.35f},
                                     {size.x * 0.9f, 0.7f, size.z * 0.25f}, kCab);
  (void)cab;

  // The trigger box is 1.6 long and centred 1 ahead of the nose, so it covers 0.2 to 1.8 in front
  // of it. For a van 2.8 long that is z 1.6 to 3.2, clear of its own shell, which ends at 1.4.
  GameObject* detector = FarmScene::Empty("Detector", root.transform(), {0.0f, size.y * 0.5f, size.z * 0.5f + 1.0f});
  auto* trigger = detector->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {size.x * 0.6f, size.y, 1.6f};
  detector->AddComponent<VehicleDetector>()->vehicleController = vehicle;
  return vehicle;
}

void BuildTruck(GameObject& root, int level) {
  // Bigger trucks for higher levels, the bed from 3 to 5.6 units long.
  const float length = 3.0f + 0.2f * float(level - 1);
  // Level 1 gives a length of 3.0 and a shade of 0.9, level 14 gives 5.6 and 0.51. The shade would
  // reach zero at level 31.
  const float shade = 0.9f - 0.03f * float(level - 1);
  auto* truck = VehicleFrame<ShippingVehicleController>(root, {1.6f, 0.8f, length},
                                                         Color(kBed.r * shade, kBed.g * shade, kBed.b * shade, 1.0f));
  // A y of 0.8 is the top of the bed, and crates 0.6 high stand on it at 0.3. They are 0.8 apart
  // and 0.7 deep, which leaves gaps of 0.1. At length 3 the front crate ends at z 0.55, short of
  // the cab's back at 0.675.
  GameObject* load = FarmScene::Empty("Load", root.transform(), {0.0f, 0.8f, -0.2f * length});
  const int crates = 3;
  for (int i = 0; i < crates; ++i)
    FarmScene::Solid(("Crate" + std::to_string(i + 1)).c_str(), load->transform(),
                     {0.0f, 0.3f, (float(i) - 1.0f) * 0.8f}, {0.7f, 0.6f, 0.7f}, kCrate);
  load->SetActive(false);
  truck->load = load;
}

void BuildGiftVan(GameObject& root) {
  auto* van = VehicleFrame<DeliveryVehicleController>(root, {1.5f, 1.1f, 2.8f}, kVan);
  van->deliveryItemTemplate = "Road/GiftBox";
}

void BuildGiftBox(GameObject& root) {
  FarmScene::Solid("Box", root.transform(), glm::vec3(0.0f), {0.7f, 0.7f, 0.7f}, kGift);
  FarmScene::Solid("Ribbon", root.transform(), {0.0f, 0.36f, 0.0f}, {0.75f, 0.06f, 0.15f}, Color::White());
  root.AddComponent<engine::BoxCollider>()->size = {0.7f, 0.7f, 0.7f};
  root.AddComponent<engine::Rigidbody>();
}

void BuildNewsVan(GameObject& root) {
  auto* van = VehicleFrame<NewsVehicleController>(root, {1.5f, 1.1f, 2.8f}, kNewsVan);
  van->newsPaperTemplate = "Road/NewsPaper";
}

// A folded newspaper: a flat pale sheet with a printed band, solid for the farm's ground.
void BuildNewsPaper(GameObject& root) {
  FarmScene::Solid("Sheet", root.transform(), glm::vec3(0.0f), {0.8f, 0.12f, 0.55f}, kPaper);
  // The band rises 0.015 above the sheet's top at 0.06, so that the two faces don't share a plane
  // and flicker.
  FarmScene::Solid("Print", root.transform(), {0.0f, 0.065f, 0.0f}, {0.6f, 0.02f, 0.12f}, kPrint);
  root.AddComponent<engine::BoxCollider>()->size = {0.8f, 0.12f, 0.55f};
  root.AddComponent<engine::Rigidbody>();
}

}  // namespace

void BuildRoadVehicles(VehicleMovementController& road) {
  engine::Transform* frame = road.transform();
  road.startPoint = FarmScene::Empty("StartPoint", frame, {kLaneX, 0.0f, kStartZ})->transform();
  road.deliveryStayPoint = FarmScene::Empty("DeliveryStayPoint", frame, {kLaneX, 0.0f, 10.0f})->transform();
  road.endPoint = FarmScene::Empty("EndPoint", frame, {kLaneX, 0.0f, kEndZ})->transform();
  road.vehiclesContainer = FarmScene::Empty("Vehicles", frame)->transform();

  // Emptied first so that the index stays level - 1: entry 0 is "Road/Truck1" and entry 13 is
  // "Road/Truck14".
  road.vehicleTemplates.clear();
  for (int level = 1; level <= kTruckLevels; ++level) {
    std::string path = "Road/Truck" + std::to_string(level);
    // A template already registered under the path is kept. The lambda copies level, since it
    // outlives the loop's counter.
    if (!engine::Templates::Exists(path))
      engine::Templates::Register(path, [level](GameObject& root) { BuildTruck(root, level); });
    road.vehicleTemplates.push_back(std::move(path));
  }
  if (!engine::Templates::Exists("Road/GiftVan")) engine::Templates::Register("Road/GiftVan", BuildGiftVan);
  // BuildGiftVan holds this path as text, so the two strings must stay the same.
  if (!engine::Templates::Exists("Road/GiftBox")) engine::Templates::Register("Road/GiftBox", BuildGiftBox);
  road.deliveryVehicleTemplate = "Road/GiftVan";
  if (!engine::Templates::Exists("Road/NewsVan")) engine::Templates::Register("Road/NewsVan", BuildNewsVan);
  if (!engine::Templates::Exists("Road/NewsPaper")) engine::Templates::Register("Road/NewsPaper", BuildNewsPaper);
  road.newsVehicleTemplate = "Road/NewsVan";
}

}  // namespace road_scene
