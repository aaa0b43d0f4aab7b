#pragma once
// One owned vehicle of the depot's fleet: its number, its level and what that level gives
// and costs, before and after research. The figures after research are the ones that count.

class VehicleModel {
 public:
  VehicleModel() = default;
  VehicleModel(int id, int level, double capacity, double upgradeCost);

  int id = 0;                            // 1 to Constants::MAX_FLEET_SIZE, in hiring order
  int level = 0;                         // a level of "[VEHICLE UPGRADES]"; 1 or more when owned
  double capacity = 0.0;                 // wool per minute, from the table
  double capacityAfterResearches = 0.0;  // with the capacity research
  double upgradeCost = 0.0;              // the table price of this level for this vehicle
  double upgradeCostAfterResearches = 0.0;
};
