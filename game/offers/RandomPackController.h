#pragma once
// The timed random pack. Stand-in until packs arrive: its calls are recorded.

#include "game/core/StandInCalls.h"

class RandomPackController {
 public:
  RandomPackController() { StandInCalls::Record("RandomPackController()"); }
  void Initialize() { StandInCalls::Record("RandomPackController.Initialize"); }
  void CreateRandomPack() { StandInCalls::Record("RandomPackController.CreateRandomPack"); }
  void RewardCallback() { StandInCalls::Record("RandomPackController.RewardCallback"); }
  // Seconds left of the running pack; 0 while none runs.
  double randomPackTimer = 0.0;
};
