#pragma once
// One row of "[VEHICLE UPGRADES]": a vehicle level's capacity and its price list; entry k
// (from 0) is what the (k+1)-th vehicle of the fleet pays for this level.

#include <vector>

struct VehicleData {
  int Level = 0;
  int Capacity = 0;
  std::vector<double> UpgradeCost;
};
