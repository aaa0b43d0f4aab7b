#pragma once
// One built shearing centre: its level, the sheep it holds and the running sheep on their
// way to it, with its capacity and next upgrade cost before and after research. Only the
// level and the sheep held are saved; the rest is recomputed when the houses are built.

#include <glm/vec3.hpp>

struct HouseModel {
  int houseIndex = 0;                    // 1 to 4
  int CurrentLevel = 0;                  // a level of "HOUSE UPGRADES"
  int ReservedSlotsCount = 0;            // running sheep bound for this house; never below 0
  double UpdateCost = 0;                 // the table's cost at the current level
  double UpdateCostAfterResearch = 0;    // that cost after the cost-reduction research
  double CurrentUtilization = 0;         // sheep held (fractional with own production), at most MaxCapacityAfterResearch
  double MaxCapacity = 0;                // the level's capacity from the table
  double MaxCapacityAfterResearch = 0;   // capacity after research, a whole number
  glm::vec3 WorldPosition{0.0f};         // the house's anchor in the world
};
