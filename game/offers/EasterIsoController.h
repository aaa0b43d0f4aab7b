#pragma once
// The Easter props in the world, placed in the scene. Stand-in: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class EasterIsoController : public engine::Component {
 public:
  void UpdateIsoView() { StandInCalls::Record("EasterIsoController.UpdateIsoView"); }
};
