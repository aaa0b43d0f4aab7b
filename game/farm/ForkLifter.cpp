/*
 * Runs one forklift as a small state machine that shuttles along a list of waypoints. Each frame
 * applies a pending reset or data reload, lets UpdateState change the state, then picks the next
 * target once the current one is reached and calls the patrol controller's UpdateMovement; no code
 * here moves the transform itself. currentWaypoint links the two halves: UpdateNextWaypoint runs
 * it off either end of the route, and UpdateState reads that as the end of the trip. Obstacle
 * callbacks interrupt any state with Waiting and later restore it.
 */
#include "game/farm/ForkLifter.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/SceneManager.h"
#include "game/core/GameController.h"
#include "game/farm/ForkLiftersController.h"
#include "game/farm/ForklifterPatrolController.h"
#include "game/farm/IsoController.h"
#include "game/ui/Rotate.h"

namespace {

float Now() { return float(engine::Time::GameTime()); }

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

}  // namespace

void ForkLifter::LoadData() {
  if (!forkLiftersController) return;
  if (auto row = forkLiftersController->GetForklifterDataForCurrentLevel()) {
    data = *row;
  } else {
    engine::Log::Errorf("no forklift data for depot level {}; {} keeps its last row", forkLiftersController->shippingDepotCurrentLevel,
                        gameObject()->Name());
  }
}

void ForkLifter::OnSpawn() {
  if (GameController* game = Game())
    if (IsoController* iso = game->isoController.Get()) factoryController = iso->factoryController.Get();
  boxObjectsDict.clear();
  // SwitchState ignores a switch to the current state, and Resting is the initial one, so another
  // state is set first to make the entry steps for Resting run.
  currentState = ForkLifterState::BackToHouse;
  LoadData();
  UpdateBoxes();
  SwitchState(ForkLifterState::Resting);
  // Must follow the switch, which has just drawn a random rest. With a maxRestTime of 20 the first
  // departure is possible 10 seconds from now.
  timeTillRest = Now() + 0.5f * data.maxRestTime;
}

void ForkLifter::Update() {
  GameController* game = Game();
  if (!game || !game->gameLoaded) return;
  if (reset) {
    ResetStateSerialized();
    return;
  }
  if (updateData) UpdateDataSerialized();
  UpdateState();
  if (!CanMove()) return;
  // With no target the next waypoint is taken at once, which starts each trip and also steps past
  // a waypoint that is not set.
  if (!targetTransform || glm::distance(transform()->localPosition(), DestinationPoint()) < kArrivalDistance)
    UpdateNextWaypoint();
  const bool driving = bool(targetTransform);
  if (driving)
    if (ForklifterPatrolController* patrol = forklifterPatrolController.Get()) patrol->UpdateMovement();
  for (auto& wheel : wheelRotationSpeed)
    if (Rotate* w = wheel.Get()) w->rotationAxis = glm::vec3(driving ? 1.0f : 0.0f, 0.0f, 0.0f);
}

void ForkLifter::UpdateState() {
  switch (currentState) {
    case ForkLifterState::BackToHouse:
      if (currentWaypoint < 0) SwitchState(ForkLifterState::Resting);
      break;
    case ForkLifterState::TowardsShipping:
      if (currentWaypoint >= int(wayPoints.size())) SwitchState(ForkLifterState::BackToHouse);
      break;
    // timeTillRest is a point in game time, not a duration. The tutorial flag skips both the rest
    // and the sheep check; otherwise tutorial mode keeps the forklift at home.
    case ForkLifterState::Resting: {
      if (forkLiftersController && forkLiftersController->moveOutForTutorial) {
        SwitchState(ForkLifterState::TowardsShipping);
        break;
      }
      GameController* game = Game();
      const bool tutorial = game && game->IsTutorialMode;
      const bool sheepHeld = forkLiftersController && forkLiftersController->houses->GetTotalUtilization() > 0.0;
      if (sheepHeld && Now() >= timeTillRest && !tutorial) SwitchState(ForkLifterState::TowardsShipping);
      break;
    }
    case ForkLifterState::Waiting:
      break;
  }
}

void ForkLifter::SwitchState(ForkLifterState state) {
  if (state == currentState) return;
  const ForkLifterState leaving = currentState;
  lastState = leaving;
  currentState = state;
  // Resuming after an obstacle skips the entry steps, so an interrupted rest keeps its deadline
  // and the boxes stay as they were.
  if (leaving == ForkLifterState::Waiting) return;
  switch (state) {
    case ForkLifterState::BackToHouse:
      ShowBoxes(false);
      if (forkLiftersController && forkLiftersController->moveOutForTutorial) {
        // While set, this flag would send the forklift out again as soon as it rested.
        forkLiftersController->moveOutForTutorial = false;
        fastForward = false;
      }
      break;
    case ForkLifterState::TowardsShipping:
      ShowBoxes(true);
      break;
    case ForkLifterState::Resting:
      timeTillRest = Now() + engine::Random::Range(data.minRestTime, data.maxRestTime);
      targetTransform = nullptr;
      UpdateBoxes();
      break;
    case ForkLifterState::Waiting:
      break;
  }
}

engine::Transform* ForkLifter::WaypointAt(int index) {
  if (index < 0 || index >= int(wayPoints.size())) {
    engine::Log::Errorf("{} has no waypoint {} (its route has {})", gameObject()->Name(), index, wayPoints.size());
    return nullptr;
  }
  engine::Transform* point = wayPoints[std::size_t(index)].Get();
  if (!point) engine::Log::Errorf("waypoint {} of {} is not set", index, gameObject()->Name());
  return point;
}

// Moves one step per call and stops one past either end. With six waypoints the way out runs from
// 0 to 5 and then 6, which has no target; UpdateState turns the forklift round and the way back
// runs from 5 to 0 and then -1.
void ForkLifter::UpdateNextWaypoint() {
  switch (currentState) {
    case ForkLifterState::TowardsShipping:
      currentWaypoint = std::min(currentWaypoint + 1, int(wayPoints.size()));
      targetTransform = currentWaypoint < int(wayPoints.size()) ? WaypointAt(currentWaypoint) : nullptr;
      break;
    case ForkLifterState::BackToHouse:
      currentWaypoint = std::max(currentWaypoint - 1, -1);
      targetTransform = currentWaypoint >= 0 ? WaypointAt(currentWaypoint) : nullptr;
      break;
    case ForkLifterState::Resting:
      currentWaypoint = -1;
      targetTransform = nullptr;
      break;
    case ForkLifterState::Waiting:
      break;
  }
}

// The two directions keep to lanes 0.5 apart in local x. Without a target the result is the
// forklift's own position plus the offset.
glm::vec3 ForkLifter::DestinationPoint() {
  offset.x = currentState == ForkLifterState::BackToHouse ? -kLaneOffset : kLaneOffset;
  engine::Transform* target = targetTransform.Get();
  return (target ? target->localPosition() : transform()->localPosition()) + offset;
}

float ForkLifter::Speed() const {
  if (currentState != ForkLifterState::TowardsShipping) return data.travelSpeed * kEmptySpeedFactor;
  return fastForward ? kFastForwardSpeed : data.travelSpeed;
}

void ForkLifter::ShowBoxes(bool shown) {
  if (engine::Transform* boxes = boxesContainer.Get()) boxes->gameObject()->SetActive(shown);
}

// Boxes are hidden and reused rather than destroyed, so a row with fewer boxes leaves the surplus
// inactive. Numbering starts at 1, which the position formula relies on.
void ForkLifter::UpdateBoxes() {
  for (auto& [index, box] : boxObjectsDict)
    if (engine::GameObject* b = box.Get()) b->SetActive(false);
  for (int n = 1; n <= data.numberOfBoxes; ++n) PlaceBoxObjectForIndex(n);
}

void ForkLifter::PlaceBoxObjectForIndex(int index) {
  engine::GameObject* box = nullptr;
  if (auto it = boxObjectsDict.find(index); it != boxObjectsDict.end()) box = it->second.Get();
  if (!box) {
    box = engine::Templates::Instantiate(boxObject, boxesContainer.Get());
    if (!box) return;
    box->SetName("Box" + std::to_string(index));
    boxObjectsDict[index] = box;
  }
  engine::Transform* t = box->transform();
  t->SetLocalScale(glm::vec3(1.0f));
  t->SetLocalRotation(engine::Rotation::Identity());
  t->SetLocalPosition(BoxObjectPositionForIndex(index));
  box->SetActive(true);
}

// Odd boxes go left and even ones right. With the default offset, box 1 is at (-0.19, 0, 0), boxes
// 2 and 3 sit 0.38 further back, box 4 is beside box 1, and box 5 starts the next layer at height
// 0.38.
glm::vec3 ForkLifter::BoxObjectPositionForIndex(int index) const {
  const float side = index % 2 != 0 ? -1.0f : 1.0f;
  const float row = float(index / 5);
  const float depth = (index / 2) % 2 == 0 ? 0.0f : -1.0f;
  return {boxOffset.x * side, boxOffset.y * row, boxOffset.z * depth};
}

void ForkLifter::OnObstacleEnter(engine::GameObject*) {
  if (!IsWaiting()) SwitchState(ForkLifterState::Waiting);
}

// Leaving one obstacle resumes the trip even if another is still inside; a stay report from that
// one brings Waiting back.
void ForkLifter::OnObstacleStay(engine::GameObject*) {
  if (!IsWaiting()) SwitchState(ForkLifterState::Waiting);
}

void ForkLifter::OnObstacleExit(engine::GameObject*) {
  if (IsWaiting()) SwitchState(lastState);
}

// Sets the states directly, without entry steps. On the next frame the data row is reloaded first,
// then BackToHouse with waypoint -1 turns into Resting, which draws the rest time and rebuilds the
// boxes from the new row.
void ForkLifter::ResetStateSerialized() {
  reset = false;
  targetTransform = nullptr;
  currentWaypoint = -1;
  currentState = ForkLifterState::BackToHouse;
  lastState = ForkLifterState::Resting;
  updateData = true;
}

void ForkLifter::UpdateDataSerialized() {
  updateData = false;
  LoadData();
}
