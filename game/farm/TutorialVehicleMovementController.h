#pragma once
// The tutorial's delivery vehicle runner, placed in the scene. It is offered and never used:
// nothing in the game loads or starts its vehicle. Loaded, it holds one vehicle at the start
// point, paused; started, the vehicle drives to its stay, shows its load, drives along the
// waypoints and leaves.

#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class BaseVehicleController;

class TutorialVehicleMovementController : public engine::Component {
 public:
  // Pauses the runner and puts one vehicle of the template at the start point.
  void LoadTutorialVehicle();
  // Lets the loaded vehicle drive.
  void StartVehicle() { pauseVehicle = false; }
  // Hides a vehicle that ended its run.
  void RemoveVehicleFromScene(BaseVehicleController& vehicle);

  engine::Handle<engine::Transform> startPoint;
  engine::Handle<engine::Transform> shippingStayPoint;
  engine::Handle<engine::Transform> endPoint;
  engine::Handle<engine::Transform> vehiclesContainer;
  std::string vehicleTemplate;
  std::vector<engine::Handle<engine::Transform>> wayPoints;
  bool pauseVehicle = false;
  bool vehicleInScene = false;
  engine::Handle<BaseVehicleController> vehicleObject;

 protected:
  void Update() override;
};
