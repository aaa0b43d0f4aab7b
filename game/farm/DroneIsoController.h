#pragma once
// The gift birds, on the drone container. Stand-in until the birds arrive: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class DroneIsoController : public engine::Component {
 public:
  void CreateDrones() { StandInCalls::Record("DroneIsoController.CreateDrones"); }
  void Reset() { StandInCalls::Record("DroneIsoController.Reset"); }
};
