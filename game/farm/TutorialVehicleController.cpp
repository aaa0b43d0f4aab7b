/*
 * Drives the tutorial vehicle in two phases that share currentWaypoint and targetTransform.
 * ResetState puts it at the start with index -1 and no target, which OnMove takes as "go straight
 * ahead". DoStayStartAction starts ShowLoad, which reveals the load piece by piece and then hands
 * over waypoint 0. From then on OnMove steers from point to point and sets the state to Ended
 * after the last one.
 */
#include "game/farm/TutorialVehicleController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialVehicleMovementController.h"

void TutorialVehicleController::Init(int vehLvl) {
  // Set before the base Init so that the flag already holds while the base runs.
  isTutorialVehicle = true;
  BaseVehicleController::Init(vehLvl);
}

engine::Transform* TutorialVehicleController::Waypoint(int index) const {
  // A missing runner counts as a list of zero points, so it ends in the same out_of_range error as
  // a bad index.
  const TutorialVehicleMovementController* road = tutorialVehicleMovementController.Get();
  const std::size_t count = road ? road->wayPoints.size() : 0;
  if (index < 0 || std::size_t(index) >= count)
    throw std::out_of_range(
        fmt::format("wayPoints of the tutorial vehicle hold {} points; point {} was asked for", count, index));
  engine::Transform* point = road->wayPoints[std::size_t(index)].Get();
  if (!point) throw std::out_of_range(fmt::format("wayPoints point {} of the tutorial vehicle is missing", index));
  return point;
}

void TutorialVehicleController::DoStayStartAction() {
  engine::Transform* box = load.Get();
  // With nothing to show, ShowLoad is not started; no waypoint is handed over and OnMove keeps
  // driving straight.
  if (!box || box->ChildCount() == 0) return;
  // The pieces are hidden before their parent is switched on, so that the full load does not show
  // at once.
  for (std::size_t i = 0; i < box->ChildCount(); ++i) box->GetChild(i)->gameObject()->SetActive(false);
  box->gameObject()->SetActive(true);
  // The whole load takes 0.85 of stayTime. With the 1/3 that ResetState sets and four pieces, each
  // waits about 0.071 s, 0.283 s in all.
  StartCoroutine(ShowLoad(0.85f * stayTime / float(box->ChildCount())));
}

engine::Routine TutorialVehicleController::ShowLoad(float interval) {
  // Held as a handle and tested again after each wait, because the load can be destroyed while the
  // routine sleeps.
  engine::Handle<engine::Transform> box = load;
  for (std::size_t i = 0; box && i < box->ChildCount(); ++i) {
    co_await engine::WaitForSeconds(interval);
    if (!box) co_return;
    if (engine::Transform* child = box->GetChild(i)) child->gameObject()->SetActive(true);
  }
  // The lookup comes first: if it throws, currentWaypoint stays at -1 and OnMove goes on driving
  // straight.
  targetTransform = Waypoint(0);
  currentWaypoint = 0;
}

void TutorialVehicleController::DoStayEndAction() {
  lastVehicleState = VehicleState::Waypoint;
  if (GameController::HasSharedInstance())
    if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
      tutorial->OnVehicleAppearanceComplete();
}

void TutorialVehicleController::OnMove() {
  const float dt = engine::Time::DeltaTime();
  // Closes dt * 3 of the gap to vehicleSpeed: from 0 towards 6 with a dt of 0.02, the first step
  // gives 0.36.
  accelration = engine::Mathf::Lerp(accelration, vehicleSpeed, dt * 3.0f);
  // Outside Waiting and Staying a small floor keeps the vehicle creeping forward, so it cannot
  // stall at zero speed.
  if (vehicleState != VehicleState::Waiting && vehicleState != VehicleState::Staying)
    accelration = std::max(accelration, 0.01f);
  engine::Transform* t = transform();
  engine::Transform* target = targetTransform.Get();
  if (currentWaypoint < 0 || !target) {
    t->SetPosition(t->position() + t->forward() * accelration * dt);
    return;
  }
  glm::vec3 toTarget = target->position() - t->position();
  // Height is left out, so a waypoint placed above or below the road can still be reached.
  toTarget.y = 0.0f;
  if (glm::length(toTarget) > kWaypointReach) {
    t->SetPosition(t->position() + t->forward() * accelration * dt);
    // Yaw 0 looks along +z, hence x before z: an offset of (1, 0, 1) gives 45 degrees.
    const float wanted = glm::degrees(std::atan2(toTarget.x, toTarget.z));
    const float yaw = engine::Rotation::ToEuler(t->rotation()).y;
    // The share of the angle closed per call grows with speed: 0.45 at speed 6, none at a
    // standstill.
    const float turned = engine::Mathf::LerpAngle(yaw, wanted, std::clamp(accelration * 0.075f, 0.0f, 1.0f));
    t->SetRotation(engine::Rotation::Euler({0.0f, turned, 0.0f}));
    return;
  }
  const TutorialVehicleMovementController* road = tutorialVehicleMovementController.Get();
  // With three points, reaching index 2 makes the test 3 < 3, so the run ends. A missing runner
  // ends it too.
  if (road && std::size_t(currentWaypoint + 1) < road->wayPoints.size()) {
    ++currentWaypoint;
    targetTransform = Waypoint(currentWaypoint);
  } else {
    vehicleState = VehicleState::Ended;
  }
}

void TutorialVehicleController::ResetState() {
  // The base goes first, so that the tutorial's own values below are the ones that remain.
  BaseVehicleController::ResetState();
  if (const TutorialVehicleMovementController* road = tutorialVehicleMovementController.Get())
    if (engine::Transform* start = road->startPoint.Get()) transform()->SetPosition(start->position());
  if (engine::Rigidbody* body = vehicleRigidbody.Get()) body->useGravity = false;
  stayTime = 1.0f / 3.0f;
  vehicleSpeed = kTutorialSpeed;
  currentWaypoint = -1;
  targetTransform = {};
  if (engine::Transform* box = load.Get()) box->gameObject()->SetActive(false);
}
