#pragma once
// The piggy bank. Stand-in: the starting values and the filing of the "[BANKLEVELS]" rows.

#include <map>
#include <string>
#include "game/core/StandInCalls.h"
#include <memory>

#include "game/core/BankLevelData.h"
#include "game/core/OrderedMap.h"

class PiggyBankController {
 public:
  PiggyBankController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void Initialize() { StandInCalls::Record("PiggyBankController.Initialize"); }
  void AddPiggyBank(int count) { (void)count; StandInCalls::Record("PiggyBankController.AddPiggyBank"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }

  // Files the row by level, a later row replacing an earlier one in its place, and takes its
  // incrementFactor (so the last row read sets it).
  void AddBankLevelData(std::shared_ptr<BankLevelData> data);

  OrderedMap<int, std::shared_ptr<BankLevelData>> LevelDataDict;
  int piggyBankLevel = 1;
  float incrementFactor = 10;
  int piggyBankMultiper = 1;
};
