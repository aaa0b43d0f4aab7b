#pragma once
// The trigger in front of a road vehicle: another vehicle's collider (tagged "Vehicle") in it
// stops the vehicle behind, and its leaving lets it drive on.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class BaseVehicleController;

class VehicleDetector : public engine::Component {
 public:
  static constexpr const char* kVehicleTag = "Vehicle";

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  engine::Handle<BaseVehicleController> vehicleController;
};
