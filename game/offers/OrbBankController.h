#pragma once
// The orb bank: builder orbs saved up on every house upgrade, by the farm's wool level
// ("[BANK ORB ADDITIONS]"). Cracking it (a shop product) pays the content and raises the
// level; it has no level bonus.
//
// Stored: "totalOrbs" (content; an older store's whole number under "orbBankValue" is read
// when it is missing) and "orbBankLevel". Saved at every change. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "game/core/BankLevelData.h"
#include "game/core/OrbBankRewardData.h"
#include "game/core/OrderedMap.h"
#include "game/core/UserStateRestore.h"

class OrbBankController {
 public:
  using RewardTable = OrderedMap<int, std::shared_ptr<OrbBankRewardData>>;

  // Takes the orb additions of the registry's game data (filled when the tables load).
  OrbBankController();

  void Initialize() { LoadState(); }
  void LoadState();
  void SaveState() const;

  // Adds the current wool level's orbs (none, with an error, for a level without a row).
  void AddOrbBank();
  // The crack: pays the content as builder orbs, empties the bank, raises the level;
  // returns the amount.
  double GiveOrbCrackReward();
  void UpdateUI() const;
  // Nothing changes the orb bank's multiplier, and it has no hint.
  void PiggyBankMultiplier() {}
  void PiggyBankNotificationClosed() {}

  // "OrbBank_Count" (the double as text) and "OrbBank_Level".
  std::map<std::string, std::string> GetUserState() const;
  // The cloud restore: "OrbBank_Count" into "totalOrbs", "OrbBank_Level" into "orbBankLevel".
  static void SetServerState(const std::map<std::string, std::string>& updatedState) {
    UserStateRestore::RestoreOrbBank(updatedState);
  }

  double OrbBank() const { return orbBank; }
  int OrbBankLevel() const { return orbBankLevel; }

  const RewardTable* orbBankRewardDict = nullptr;
  OrderedMap<int, std::shared_ptr<BankLevelData>> LevelDataDict;  // never filled
  double orbBank = 0;
  int orbBankLevel = 1;
  float incrementFactor = 10;
  int orbBankMultiper = 1;
};
