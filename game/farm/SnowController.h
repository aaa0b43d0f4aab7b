#pragma once
// The snow, placed in the scene. Stand-in until the scenery arrives: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class SnowController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("SnowController.Initialize"); }
};
