#pragma once
// One row of "[TROPHY CABNET]": the four trophy thresholds of a wool level and the currency
// they count.

#include "game/core/TrophyCabnetEnum.h"

struct TrophyCabnetData {
  int WoolID = 0;
  double Bronze = 0;
  double Silver = 0;
  double Gold = 0;
  double Platinum = 0;
  TrophyCabnetEnum Type = TrophyCabnetEnum::GoldenWool;
};
