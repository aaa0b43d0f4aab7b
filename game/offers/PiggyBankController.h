#pragma once
// The piggy bank: golden wool saved up one unit per upgrade (research level, house,
// vehicle, new silo), times the live-ops multiplier. Cracking it (a shop product) pays the
// content plus a bonus percent that grows with the bank's level, and raises the level.
//
// Stored: "PiggyBank" (content), "PiggyBankLevel", and "PiggyBankLevelNotificationKey"
// (the bank-level hint may still come). Saved at every change. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "game/core/BankLevelData.h"
#include "game/core/OrderedMap.h"

class PiggyBankController {
 public:
  // The content over which a launch offers the bank-level hint.
  static constexpr int kLevelHintAbove = 1000;
  // The bonus percent of level 0 when the table has no row for it.
  static constexpr int kLevelZeroPercent = 2;

  PiggyBankController() = default;
  ~PiggyBankController();
  PiggyBankController(const PiggyBankController&) = delete;
  PiggyBankController& operator=(const PiggyBankController&) = delete;

  // Hears the live-ops multiplier channel, offers the bank-level hint once per launch when
  // the bank holds more than 1000, then loads.
  void Initialize();
  void LoadState();
  void SaveState() const;

  void AddPiggyBank(int value);
  void DeductPiggyBank(int value);
  // Files the row by level, a later row replacing an earlier one in its place, and takes its
  // incrementFactor (so the last row read sets it).
  void AddBankLevelData(std::shared_ptr<BankLevelData> data);

  // The bonus percent of a level: its row's, else the highest row's plus incrementFactor per
  // level beyond it; 2 for level 0 without a row, 0 (with an error) for an empty table.
  int GetPiggyBankLevelPercentRewardForLevel(int level) const;
  int GetPiggyBankLevelPercentReward() const { return GetPiggyBankLevelPercentRewardForLevel(piggyBankLevel); }
  // The bonus in golden wool: the percent of the content, truncated.
  int GetPiggyBankLevelGoldenWoolRewardForLevel(int level) const;
  int GetPiggyBankLevelGoldenWoolReward() const { return GetPiggyBankLevelGoldenWoolRewardForLevel(piggyBankLevel); }

  // The crack: pays multiplier x (content + level bonus) as golden wool, empties the bank,
  // raises the level; returns the amount.
  int GivePiggyCrackReward(int multiplier);
  // Empties the bank and raises the level without paying.
  void OnPiggyBankCrackSuccess();
  // The live-ops multiplier, truncated, for every later addition.
  void PiggyBankMultiplier();
  // The hint will not come again; the piggy-bank page opens under the Shop tab.
  void PiggyBankNotificationClosed();
  void UpdateUI() const;

  // "SheepyBank_Count" and "SheepyBank_Level" as decimal text.
  std::map<std::string, std::string> GetUserState() const;
  // The same two entries into "PiggyBank" and "PiggyBankLevel" (both or neither; an entry
  // that is not a whole number writes nothing and logs an error).
  static void SetServerState(const std::map<std::string, std::string>& updatedState);

  int PiggyBank() const { return piggyBank; }
  int PiggyBankLevel() const { return piggyBankLevel; }
  int PiggyBankTotal() const { return piggyBank + GetPiggyBankLevelGoldenWoolReward(); }

  OrderedMap<int, std::shared_ptr<BankLevelData>> LevelDataDict;
  int piggyBank = 0;
  int piggyBankTotal = 0;
  int piggyBankLevel = 1;
  float incrementFactor = 10;
  int piggyBankMultiper = 1;

 private:
  bool subscribed_ = false;
};
