#pragma once
// A gift bird. Stand-in until the birds arrive: a tap on it is recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class DroneController : public engine::Component {
 public:
  // A tap on the bird: it drops its gift and pays its reward.
  void OnPress() { StandInCalls::Record("DroneController.OnPress"); }
};
