#pragma once
// The timed starter pack. Stand-in until packs arrive: its calls are recorded.

#include "game/core/StandInCalls.h"

class StarterPack {
 public:
  StarterPack() { StandInCalls::Record("StarterPack()"); }
  void Initialize() { StandInCalls::Record("StarterPack.Initialize"); }
  void CreateStarterPack() { StandInCalls::Record("StarterPack.CreateStarterPack"); }
  void RewardCallback() { StandInCalls::Record("StarterPack.RewardCallback"); }
  int cashAmount = 0;
  // Seconds left of the running pack; 0 while none runs.
  double starterPackTimer = 0.0;
};
