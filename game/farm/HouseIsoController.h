#pragma once
// The shearing centres. // Placeholder until its feature lands in this issue.

#include <map>
#include <string>

#include "engine/objects/Component.h"

class HouseIsoController : public engine::Component {
 public:
  void CreateHouses() {}
  void SaveState() {}
  void ResetState() {}
  std::map<std::string, std::string> GetUserState() const { return {}; }
  double GetTotalUtilization() const { return 0; }
  double GetEmptySheepSlots() const { return 0; }
  int ReserveHouseSlotForRuningSheep() { return 1; }
  void AddRuningSheepToHouseIndex(int houseIndex) { (void)houseIndex; }
};
