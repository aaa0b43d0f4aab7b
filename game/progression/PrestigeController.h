#pragma once
// Prestige. Stand-in: only the filing of the "[PRESTIGE]" rows, which in the full game the
// controller hands to the prestige monument; here the rows stay with the controller.

#include <memory>

#include "game/core/OrderedMap.h"
#include "game/core/PrestigeData.h"

class PrestigeController {
 public:
  PrestigeController() = default;

  // By level; a later row of a level replaces the earlier one in its place.
  void AddMonumentData(std::shared_ptr<PrestigeData> data);

  OrderedMap<int, std::shared_ptr<PrestigeData>> prestigeDataDict;
};
