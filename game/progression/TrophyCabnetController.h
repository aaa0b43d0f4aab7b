#pragma once
// The trophy cabinet. Stand-in until the cabinet arrives: its calls are recorded.

#include "game/core/StandInCalls.h"

class TrophyCabnetController {
 public:
  void InitializeTrophyCabnet() { StandInCalls::Record("TrophyCabnetController.InitializeTrophyCabnet"); }
  void InitializeTrophyCabnetData() { StandInCalls::Record("TrophyCabnetController.InitializeTrophyCabnetData"); }
  // The reward a finished trophy left pending, given after a farm reset.
  void GiveForcedReward() { StandInCalls::Record("TrophyCabnetController.GiveForcedReward"); }
};
