#pragma once
// The train, placed in the scene. Stand-in until the train arrives: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class TrainController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("TrainController.Initialize"); }
  void Reset() { StandInCalls::Record("TrainController.Reset"); }
};
