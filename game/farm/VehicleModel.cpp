/*
 * Sets the table figures only; both after-research figures start at 0.0.
 */
#include "game/farm/VehicleModel.h"

VehicleModel::VehicleModel(int id, int level, double capacity, double upgradeCost)
    : id(id), level(level), capacity(capacity), upgradeCost(upgradeCost) {}
