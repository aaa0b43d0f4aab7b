#pragma once
// A tap on a road vehicle: its horn and a pulse.

#include "engine/objects/Object.h"
#include "game/ui/GenericIsoEventHandler.h"

class BaseVehicleController;

class VehicleTapSound : public GenericIsoEventHandler {
 public:
  void OnPress(const glm::vec3& hitPoint) override;

  engine::Handle<BaseVehicleController> vehicleController;
};
