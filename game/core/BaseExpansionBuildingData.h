#pragma once
// One row of "[BASE BUILDING]": an island building's upgrade costs in builder orbs; entry k
// is the price of going from level k to k + 1.

#include <vector>

#include "game/core/BaseBuildingType.h"

struct BaseExpansionBuildingData {
  BaseBuildingType type = BaseBuildingType(0);
  int maxLevels = 0;
  std::vector<double> upgradeCosts;  // maxLevels entries
};
