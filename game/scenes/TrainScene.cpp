/*
 * Builds the whole railway under one "Train" root and hands the pieces to a TrainController, which
 * goes back to the caller. BuildTrain lays the track, sets the start point and the waypoints, puts
 * the locomotive and both vans at the start point and fills in the speed curves. Cars are only
 * registered as templates, one per level, and take shape when a template is instantiated. The part
 * builders share one convention: h is half a part's length, the front faces +z and the coupling
 * point lies at -z.
 */
#include "game/scenes/TrainScene.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shape.h"
#include "game/farm/DeliveryVehicleController.h"
#include "game/farm/TrainController.h"
#include "game/farm/TrainJoints.h"
#include "game/farm/TrainTap.h"
#include "game/farm/TrainWheelAnimation.h"
#include "game/online/NewsVehicleController.h"
#include "game/scenes/FarmScene.h"
#include "game/scenes/Palette.h"

namespace train_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// The track runs along the world's z axis behind the depot (seen from the camera).
constexpr float kTrackX = 194.0f;
// World z of the start point, where the locomotive and both vans also begin. The waypoints run
// from here towards +z, the way the locomotive's chimney end faces.
constexpr float kStartZ = -90.0f;
constexpr float kFirstWaypointZ = -14.0f;
constexpr float kLastWaypointZ = 105.0f;
// AddJoints uses half of this, so a coupling point sits 0.3 behind its part's rear: for the
// locomotive, with h = 2.2, at z = -2.5.
constexpr float kCouplingGap = 0.6f;

const Color kRail(0.45f, 0.42f, 0.40f, 1.0f);
const Color kSleeper(0.42f, 0.30f, 0.20f, 1.0f);
const Color kLocomotive(0.20f, 0.45f, 0.30f, 1.0f);
const Color kChimney(0.15f, 0.15f, 0.15f, 1.0f);
using palette::kWheel;
using palette::kWool;
using palette::kVan;
const Color kNewsVan(0.35f, 0.55f, 0.85f, 1.0f);

// Four wheels under a part of half-length h, turned with the train.
void AddWheels(Transform* part, float h, float halfWidth) {
  // The steps of 2 give -1 and 1, so the wheels land at both sides and at 0.6 of the half-length
  // from the middle. With h = 1.6 that is z = -0.96 and 0.96.
  for (int side = -1; side <= 1; side += 2)
    for (int end = -1; end <= 1; end += 2) {
      GameObject* wheel = FarmScene::Solid("Wheel", part, {float(side) * halfWidth, 0.35f, float(end) * h * 0.6f},
                                           {0.7f, 0.12f, 0.7f}, kWheel, engine::ShapeKind::Cylinder);
      // Cylinders stand along y; a wheel's axle runs along x.
      wheel->transform()->SetLocalRotation(engine::Rotation::Euler({0.0f, 0.0f, 90.0f}));
      wheel->AddComponent<TrainWheelAnimation>();
    }
}

// The part's joints: its coupling point just behind its rear end.
TrainJoints* AddJoints(GameObject& part, float h) {
  auto* joints = part.AddComponent<TrainJoints>();
  joints->hingedJoined = FarmScene::Empty("Coupling", part.transform(), {0.0f, 0.5f, -(h + kCouplingGap * 0.5f)});
  return joints;
}

void BuildCar(GameObject& root, int level) {
  // Longer, darker cars for higher levels.
  const float h = 1.6f + 0.08f * float(level - 1);
  // Level 1 has h = 1.6 and the full colour; level 14 has h = 2.64 and a shade of 1 - 0.035 * 13 =
  // 0.545. The shade drops below zero from level 30, so a much longer fleet needs a gentler
  // factor.
  const float shade = 1.0f - 0.035f * float(level - 1);
  const Color body(0.72f * shade, 0.30f * shade, 0.22f * shade, 1.0f);
  FarmScene::Solid("Body", root.transform(), {0.0f, 1.0f, 0.0f}, {1.8f, 0.9f, 2.0f * h}, body);
  AddWheels(root.transform(), h, 0.95f);
  TrainJoints* joints = AddJoints(root, h);
  joints->isShowLoading = true;
  // Bale centres lie at -0.6h, 0 and 0.6h and each bale is 0.5h long, which leaves gaps of 0.1h
  // and keeps the load 0.15h inside the body at either end. All sizes follow h, so longer cars
  // need no other numbers.
  for (int i = 0; i < 3; ++i) {
    GameObject* bale = FarmScene::Solid(("Shipment" + std::to_string(i + 1)).c_str(), root.transform(),
                                        {0.0f, 1.85f, (float(i) - 1.0f) * h * 0.6f}, {1.2f, 0.8f, h * 0.5f}, kWool);
    // Hidden, but still reachable through the joints' list, which runs from the rear bale to the
    // front one.
    bale->SetActive(false);
    joints->shipments.push_back(bale);
  }
}

GameObject* BuildLocomotive(Transform* parent) {
  constexpr float h = 2.2f;
  GameObject* locomotive = FarmScene::Empty("Locomotive", parent);
  GameObject* body = FarmScene::Solid("Body", locomotive->transform(), {0.0f, 1.2f, 0.0f}, {1.9f, 1.4f, 2.0f * h}, kLocomotive);
  // The collider and the tap component share the body object; the cab and the chimney get neither
  // here.
  body->AddComponent<engine::BoxCollider>();
  body->AddComponent<TrainTap>();
  FarmScene::Solid("Cab", locomotive->transform(), {0.0f, 2.4f, -h * 0.55f}, {1.8f, 1.1f, 1.4f}, kLocomotive);
  FarmScene::Solid("Chimney", locomotive->transform(), {0.0f, 2.5f, h * 0.6f}, {0.5f, 0.6f, 0.5f}, kChimney,
                   engine::ShapeKind::Cylinder);
  AddWheels(locomotive->transform(), h, 1.0f);
  AddJoints(*locomotive, h);
  return locomotive;
}

// Both vans have the same shape and differ in colour and controller type. The wheels get h = 1.5,
// half of the body's length of 3. The new controller is returned so that the caller can set its
// own fields.
template <class Van>
Van* BuildVan(const char* name, Transform* parent, Color color) {
  GameObject* van = FarmScene::Empty(name, parent);
  FarmScene::Solid("Body", van->transform(), {0.0f, 1.0f, 0.0f}, {1.6f, 1.3f, 3.0f}, color);
  AddWheels(van->transform(), 1.5f, 0.85f);
  return van->AddComponent<Van>();
}

}  // namespace

TrainController* BuildTrain(Transform* world) {
  GameObject* root = FarmScene::Empty("Train", world);
  auto* train = root->AddComponent<TrainController>();

  // The track: rails and sleepers from the start point to beyond the last waypoint.
  const float length = kLastWaypointZ - kStartZ + 10.0f;
  // The length is 105 + 90 + 10 = 205 and the middle 7.5, so the rails run from -95 to 110, 5 past
  // the start point and 5 past the last waypoint.
  const float middle = (kLastWaypointZ + kStartZ) * 0.5f;
  for (int side = -1; side <= 1; side += 2)
    FarmScene::Solid("Rail", root->transform(), {kTrackX + float(side) * 0.8f, 0.08f, middle}, {0.12f, 0.16f, length}, kRail);
  for (float z = kStartZ; z <= kLastWaypointZ; z += 2.5f)
    FarmScene::Solid("Sleeper", root->transform(), {kTrackX, 0.03f, z}, {2.4f, 0.06f, 0.5f}, kSleeper);

  GameObject* start = FarmScene::Empty("TrainStartPoint", root->transform(), {kTrackX, 0.0f, kStartZ});
  train->trainStartPoint = start->transform();
  GameObject* track = FarmScene::Empty("Waypoints", root->transform());
  for (int i = 0; i < kWaypoints; ++i) {
    // Waypoint 0 stands apart at -14. The others are spread evenly from -5 to 105: with 12
    // waypoints the divisor is 10, so they lie 11 apart, and waypoint 2 is at z = 6. The formula
    // needs at least three waypoints, or it divides by zero.
    const float z = i == 0 ? kFirstWaypointZ
                           : -5.0f + (kLastWaypointZ + 5.0f) * float(i - 1) / float(kWaypoints - 2);
    GameObject* point = FarmScene::Empty(("Waypoint" + std::to_string(i)).c_str(), track->transform(), {kTrackX, 0.0f, z});
    train->waypoints.push_back(point->transform());
  }

  GameObject* cars = FarmScene::Empty("Cars", root->transform());
  train->waypointContainer = cars->transform();
  GameObject* locomotive = BuildLocomotive(cars->transform());
  locomotive->transform()->SetPosition(start->transform()->position());
  train->engine = locomotive;

  // Cleared first so that the list holds exactly one path per level, with level n at index n - 1.
  train->trainPartsTemplates.clear();
  for (int level = 1; level <= kCarLevels; ++level) {
    std::string path = "Train/Car" + std::to_string(level);
    // A template already registered under the path is kept. The builder captures the level by
    // value because it can run after this loop has ended, and the path is moved into the list only
    // once Register has used it.
    if (!engine::Templates::Exists(path))
      engine::Templates::Register(path, [level](GameObject& car) { BuildCar(car, level); });
    train->trainPartsTemplates.push_back(std::move(path));
  }

  auto* giftVan = BuildVan<DeliveryVehicleController>("GiftVan", root->transform(), kVan);
  giftVan->deliveryItemTemplate = "Road/GiftBox";
  giftVan->transform()->SetPosition(start->transform()->position());
  train->deliveryVan = giftVan;
  auto* newsVan = BuildVan<NewsVehicleController>("NewsVan", root->transform(), kNewsVan);
  newsVan->transform()->SetPosition(start->transform()->position());
  train->newsVan = newsVan;

  // The ramp from rest to 1 is read at a tenth of the time (about 4 s); the braking takes
  // about 0.05 of the speed factor a frame, so a train stops about 2 s after waypoint 1 at
  // 30 frames per second.
  train->startCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f);
  // The rate climbs from 0.02 to 0.08 over the first 0.01 of the curve; halfway, at 0.005, it is
  // the 0.05 named above.
  train->stopCurve = engine::AnimationCurve::Linear(0.0f, 0.02f, 0.01f, 0.08f);
  return train;
}

}  // namespace train_scene
