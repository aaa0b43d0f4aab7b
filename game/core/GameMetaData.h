#pragma once
// The data-table records that several features share, and the lookups on them: house and
// vehicle upgrades, wool levels, silos, researches and their tier unlocking, trophies and
// goals, HUD inactivity times, snow and orb-bank rewards. One per game load, filled by the
// data-table loader, then only read. Every map keeps the file order of its rows, which the
// "last row" lookups rely on (the tables are written in ascending order).
//
// Failures: a lookup of a key the table does not hold throws KeyNotFoundError (callers ask
// only for keys the tables hold); an empty table where a row is needed throws it too; an
// index outside a cost list throws std::out_of_range; a keyed add of a repeated key throws
// DuplicateKeyError, which fails the data-table load.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/HUDInactivityData.h"
#include "game/core/HouseData.h"
#include "game/core/LevelData.h"
#include "game/core/OrbBankRewardData.h"
#include "game/core/OrderedMap.h"
#include "game/core/ResearchData.h"
#include "game/core/SiloData.h"
#include "game/core/SnowData.h"
#include "game/core/TrophyCabnetData.h"
#include "game/core/TrophyCabnetGoals.h"
#include "game/core/VehicleData.h"

class GameMetaData {
 public:
  template <class T>
  using Table = OrderedMap<int, std::shared_ptr<T>>;

  GameMetaData() = default;

  // The level a stored level loads at in a table keyed by level: itself when the table has
  // it, else the nearest level the table has below it, else the table's lowest (a save from
  // an older or edited table). None for an empty table.
  template <class T>
  static std::optional<int> NearestTableLevel(const Table<T>& table, int level) {
    if (table.Empty()) return std::nullopt;
    if (table.Contains(level)) return level;
    std::optional<int> below;
    int lowest = table.Front().first;
    for (const auto& [tableLevel, row] : table) {
      if (tableLevel < level && (!below || tableLevel > *below)) below = tableLevel;
      lowest = std::min(lowest, tableLevel);
    }
    return below.value_or(lowest);
  }

  // --- Filing (the data-table loader) ---
  void AddHUDInactivityData(std::shared_ptr<HUDInactivityData> data);  // by ButtonId
  void AddLevelUpgradeModel(std::shared_ptr<LevelData> data);          // by Level
  void AddHouseUpgradeModel(std::shared_ptr<HouseData> data);          // by Level
  void AddVehicleUpgradeModel(std::shared_ptr<VehicleData> data);      // by Level
  void AddCommonResearch(std::shared_ptr<ResearchData> data);          // by id
  void AddEpicResearch(std::shared_ptr<ResearchData> data);            // by id
  void AddTrophyCabnet(std::shared_ptr<TrophyCabnetData> data);        // by WoolID
  void AddTrophyCabnetGoal(std::shared_ptr<TrophyCabnetGoals> data);   // by TrophyID
  void AddSiloPurchaseModel(std::shared_ptr<SiloData> data);           // by count
  void AddOrbBankReward(std::shared_ptr<OrbBankRewardData> data);      // by WoolID
  void AddCommonResearchToUnlockTier(int tier, int count);
  // Replaces the snow record (the last "[SNOW]" row wins).
  void SetSnowData(std::shared_ptr<SnowData> data);

  // --- HUD and wool levels ---
  std::shared_ptr<HUDInactivityData> GetHUDInactivityModel(int buttonId) const;
  std::shared_ptr<LevelData> GetLevelUpgradeModel(int level) const;
  const Table<LevelData>& GetLevelUpgradeDict() const { return levelDict; }

  // --- Houses ---
  std::shared_ptr<HouseData> GetHouseUpgradeModel(int level) const;
  // Every row whose level is greater than level, in file order.
  std::vector<std::shared_ptr<HouseData>> GetHouseUpgradeModelsForLevel(int level) const;
  // The largest level in the table.
  int GetHouseMaxLevel() const;
  double GetHouseMaxCapacity(int level) const;
  // UpgradeCost2, 3 or 4 for costIndex 2, 3 or 4; UpgradeCost1 for any other index.
  double GetHouseUpdateCost(int level, int costIndex) const;

  // --- Vehicles ---
  std::shared_ptr<VehicleData> GetVehicleUpgradeModel(int level) const;
  // Every row whose level is greater than level, in file order.
  std::vector<std::shared_ptr<VehicleData>> GetVehicleDataList(int level) const;
  double GetVehicleMaxCapacity(int level) const;
  // The largest level in the table.
  int GetVehicleMaxLevel() const;
  // The level of the last row in file order: the hover vehicle's.
  int GetHoveingVehicleLevel() const;
  // Entry costIndex (from 0) of the level's cost list.
  double GetVehicleUgradeCost(int level, int costIndex) const;

  // --- Researches ---
  const Table<ResearchData>& GetCommonResearches() const { return commonResearchesDict; }
  const Table<ResearchData>& GetEpicResearches() const { return epicResearchesDict; }
  // nullptr when the table has no such id.
  std::shared_ptr<ResearchData> GetCommonResearchById(int id) const;
  std::shared_ptr<ResearchData> GetEpicResearchById(int id) const;
  int GetCommonResearchToUnlockTier(int tier) const;
  const OrderedMap<int, int>& GetCommonResearchToUnlockDict() const { return commonResearchesUnlockDict; }

  // --- Trophies ---
  const Table<TrophyCabnetData>& GetTrophyCabnet() const { return trophyCabnetDict; }
  const Table<TrophyCabnetGoals>& GetTrophyCabnetGoal() const { return trophyCabnetGoalsDict; }

  // --- Silos ---
  std::shared_ptr<SiloData> GetSiloData(int count) const;
  // The count of the last row in file order.
  int GetMaxSiloCount() const;

  // --- Snow: a random float between the row's bounds, both ends included; std::logic_error
  // when no "[SNOW]" row was read ---
  float GetSnowEffectDelay() const;
  float GetSnowEffectLife() const;
  const std::shared_ptr<SnowData>& GetSnowData() const { return snowData; }

  // --- Orb bank ---
  const Table<OrbBankRewardData>& GetOrbBankRewardDict() const { return orbBankRewardDict; }

  Table<LevelData> levelDict;
  Table<HouseData> houseDict;
  Table<VehicleData> vehicleDict;
  Table<SiloData> siloDict;
  Table<ResearchData> commonResearchesDict;
  Table<ResearchData> epicResearchesDict;
  Table<TrophyCabnetData> trophyCabnetDict;
  Table<TrophyCabnetGoals> trophyCabnetGoalsDict;
  Table<HUDInactivityData> HUDInactivityDict;
  OrderedMap<int, int> commonResearchesUnlockDict;
  std::shared_ptr<SnowData> snowData;
  Table<OrbBankRewardData> orbBankRewardDict;

 private:
  const SnowData& Snow() const;
};
