#pragma once
// The tutorial's delivery vehicle (offered, never used): at its stay it shows its load box by
// box, then drives along the runner's waypoints, turning towards each, and its leaving the
// stay is the tutorial's train cue.

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/farm/BaseVehicleController.h"

class TutorialVehicleController : public BaseVehicleController {
 public:
  static constexpr float kWaypointReach = 0.3f;
  static constexpr float kTutorialSpeed = 6.0f;

  void Init(int vehLvl) override;
  void DoStayStartAction() override;
  void DoStayEndAction() override;
  void OnMove() override;
  void ResetState() override;

  engine::Handle<engine::Transform> load;
  int currentWaypoint = -1;
  engine::Handle<engine::Transform> targetTransform;

 private:
  engine::Routine ShowLoad(float interval);
  // The runner's waypoint at `index`, checked: a missing one is an error naming the list.
  engine::Transform* Waypoint(int index) const;
};
