#pragma once
// One forklift: it rests at its house, drives its stack of boxes out along its route when
// the houses hold sheep, drives back empty and rests again. It waits while an obstacle (or a
// forklift of a lower house index) is in its trigger volume. Dormant like its fleet.

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/ForklifterData.h"
#include "game/farm/ForkLifterState.h"

class FactoryController;
class ForkLiftersController;
class ForklifterPatrolController;
class Rotate;

class ForkLifter : public engine::Component {
 public:
  static constexpr int kMinWaypoints = 6;
  static constexpr float kArrivalDistance = 0.5f;
  static constexpr float kLaneOffset = 0.25f;
  static constexpr float kFastForwardSpeed = 10.0f;
  static constexpr float kEmptySpeedFactor = 1.5f;

  void OnSpawn();
  void UpdateState();
  void SwitchState(ForkLifterState state);
  void UpdateNextWaypoint();
  void UpdateBoxes();
  void PlaceBoxObjectForIndex(int index);
  glm::vec3 BoxObjectPositionForIndex(int index) const;

  float Speed() const;
  glm::vec3 DestinationPoint();
  ForkLifterState State() const { return currentState; }
  bool CanMove() const {
    return currentState == ForkLifterState::TowardsShipping || currentState == ForkLifterState::BackToHouse;
  }
  bool IsWaiting() const { return currentState == ForkLifterState::Waiting; }

  void OnObstacleEnter(engine::GameObject* obstacle);
  void OnObstacleStay(engine::GameObject* obstacle);
  void OnObstacleExit(engine::GameObject* obstacle);

  // The next frame returns the forklift to its start values.
  void ResetState() { reset = true; }
  void ResetStateSerialized();
  // The next frame reloads its data row.
  void UpdateData() { updateData = true; }
  void UpdateDataSerialized();
  void FastForwardForkLifterForTutorial() { fastForward = true; }

  // --- Template ---------------------------------------------------------------------------
  // The route from the house outwards: at least six; the fleet fills the first five.
  std::vector<engine::Handle<engine::Transform>> wayPoints;
  std::vector<engine::Handle<Rotate>> wheelRotationSpeed;
  std::string boxObject;  // the box template
  engine::Handle<engine::Transform> boxesContainer;
  engine::Handle<ForklifterPatrolController> forklifterPatrolController;

  // --- State ------------------------------------------------------------------------------
  float priority = 1.0f;
  ForkLiftersController* forkLiftersController = nullptr;
  int currentWaypoint = -1;
  glm::vec3 boxOffset{0.19f, 0.38f, 0.38f};
  int TowardsShippingStopIndex = 0;  // not driven
  int TowardsHouseStopIndex = 0;     // not driven
  float timeTillRest = 15.0f;        // game time
  engine::Handle<engine::Transform> targetTransform;
  ForklifterData data;
  ForkLifterState currentState = ForkLifterState::Resting;
  ForkLifterState lastState = ForkLifterState::Resting;
  std::map<int, engine::Handle<engine::GameObject>> boxObjectsDict;
  FactoryController* factoryController = nullptr;
  float remainingDistance = 0.0f;
  glm::vec3 offset{0.0f};
  bool updateData = false;
  bool reset = false;
  bool fastForward = false;

 protected:
  void Update() override;

 private:
  void LoadData();
  void ShowBoxes(bool shown);
  // The route point at `index`, checked: an error naming the forklift when the route is
  // shorter.
  engine::Transform* WaypointAt(int index);
};
