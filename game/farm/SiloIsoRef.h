#pragma once
// The silos' models, placed in the scene. Stand-in until the silos arrive.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class SiloIsoRef : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("SiloIsoRef.Initialize"); }
};
