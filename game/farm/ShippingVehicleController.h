#pragma once
// The fleet's truck on the road: crates appear on it one by one while it stays at the depot.

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/farm/BaseVehicleController.h"

class ShippingVehicleController : public BaseVehicleController {
 public:
  void ResetState() override;
  void DoStayStartAction() override;
  void DoStayEndAction() override {}

  // The crates shown on the truck: its children, hidden until the stay.
  engine::Handle<engine::GameObject> load;

 private:
  engine::Routine FillCrates();
};
