#pragma once
// One row of "HOUSE UPGRADES": a shearing-centre level. The k-th house (1 to 4) brought to
// this level pays UpgradeCostk.

struct HouseData {
  int Level = 0;
  double Capacity = 0;
  double UpgradeCost1 = 0;
  double UpgradeCost2 = 0;
  double UpgradeCost3 = 0;
  double UpgradeCost4 = 0;
};
