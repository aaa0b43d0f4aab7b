#pragma once
// Prestige. Stand-in: only the filing of the "[PRESTIGE]" rows, which in the full game the
// controller hands to the prestige monument; here the rows stay with the controller.

#include <map>
#include <memory>
#include <string>

#include "game/core/OrderedMap.h"
#include "game/core/StandInCalls.h"
#include "game/core/PrestigeData.h"

class PrestigeController {
 public:
  // Reads "PrestigeCountKey" (default 0). The monument, the spirit-wool routine and the
  // prestige itself come with their feature; until then Create is recorded.
  PrestigeController();
  void Create();
  // A tap on the prestige monument.
  void MonumentBuildingClicked() { StandInCalls::Record("PrestigeController.MonumentBuildingClicked"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }
  int prestigeCount = 0;


  // By level; a later row of a level replaces the earlier one in its place.
  void AddMonumentData(std::shared_ptr<PrestigeData> data);

  OrderedMap<int, std::shared_ptr<PrestigeData>> prestigeDataDict;
};
