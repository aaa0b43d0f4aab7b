#pragma once
// One row of "[COMMON RESEARCHES]" or "[EPIC RESEARCHES]". Epic researches have tier 10
// and their own `showResearch`; common ones never show it. `upgradeCost` holds one cost per
// upgrade step, in row order.

#include <string>
#include <vector>

struct ResearchData {
  int id = 0;
  int tierId = 0;
  int researchType = 0;
  bool showResearch = false;
  int factorType = 0;
  std::string displayName;
  float factor = 0;
  float totalUpgrades = 0;
  std::vector<double> upgradeCost;
};
