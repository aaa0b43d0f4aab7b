#pragma once
// The boosts and warps, on the scene's boosts object. Stand-in until boosts arrive: no boost
// runs, and the calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class BoostsController : public engine::Component {
 public:
  void Create() { StandInCalls::Record("BoostsController.Create"); }
  void LoadBoosts() { StandInCalls::Record("BoostsController.LoadBoosts"); }
  void SaveState() { StandInCalls::Record("BoostsController.SaveState"); }
};
