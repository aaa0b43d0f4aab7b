#pragma once
// The virality puzzle, on the world root. Stand-in until it arrives: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class ViralityController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("ViralityController.Initialize"); }
  void SaveState() { StandInCalls::Record("ViralityController.SaveState"); }
  void ResetState() { StandInCalls::Record("ViralityController.ResetState"); }
};
