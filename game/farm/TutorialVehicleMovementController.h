#pragma once
// The tutorial's vehicle runner, placed in the scene. Stand-in until the tutorial arrives.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/StandInCalls.h"

class BaseVehicleController;

class TutorialVehicleMovementController : public engine::Component {
 public:
  void RemoveVehicleFromScene(BaseVehicleController& vehicle) {
    (void)vehicle;
    StandInCalls::Record("TutorialVehicleMovementController.RemoveVehicleFromScene");
  }

  engine::Handle<engine::Transform> startPoint;
  engine::Handle<engine::Transform> endPoint;
};
