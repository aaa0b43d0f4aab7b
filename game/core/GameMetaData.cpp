/*
 * Turns table rows into keyed lookups. Each filing method takes the key from the row itself and
 * hands the pointer to that table's map, so filling has to come before the getters are used.
 * Single-row getters ask the map for one key, while the list and maximum getters walk a whole
 * table through shared templates. Row getters hand out shared, writable pointers: a change made
 * through one shows to later readers, and changing a row's key field does not refile it.
 */
#include "game/core/GameMetaData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"

namespace {

// Hands back the pointer it was given, so a filing method can check and dereference in one
// expression; a null row throws before a table is touched.
template <class T>
std::shared_ptr<T> Checked(std::shared_ptr<T> data) {
  if (!data) throw std::invalid_argument("a table row must not be null");
  return data;
}

template <class T>
std::vector<std::shared_ptr<T>> RowsAbove(const GameMetaData::Table<T>& table, int level) {
  std::vector<std::shared_ptr<T>> rows;
  // The comparison is strict, and the level itself need not be in the table: with levels 1, 2, 3
  // and 4, asking for 2 gives the rows of 3 and 4, and asking for 4 gives an empty list.
  for (const auto& [key, row] : table)
    if (key > level) rows.push_back(row);
  return rows;
}

template <class T>
int LargestKey(const GameMetaData::Table<T>& table, const char* what) {
  // Has to come first, because the scan below starts from the front entry.
  if (table.Empty()) throw KeyNotFoundError(std::string("the ") + what + " table is empty");
  int largest = table.Front().first;
  // Looks at every entry instead of relying on row order: keys 1, 5, 3 give 5, where the last row
  // would give 3.
  for (const auto& entry : table) largest = std::max(largest, entry.first);
  return largest;
}

}  // namespace

void GameMetaData::AddHUDInactivityData(std::shared_ptr<HUDInactivityData> data) {
  // Checked receives a copy of the pointer, so data still owns the row for the move below. Reading
  // the key in its own statement keeps it ahead of that move; the other adds that take a row work
  // the same way.
  const int key = Checked(data)->ButtonId;
  HUDInactivityDict.Add(key, std::move(data));
}
void GameMetaData::AddLevelUpgradeModel(std::shared_ptr<LevelData> data) {
  const int key = Checked(data)->Level;
  levelDict.Add(key, std::move(data));
}
void GameMetaData::AddHouseUpgradeModel(std::shared_ptr<HouseData> data) {
  const int key = Checked(data)->Level;
  houseDict.Add(key, std::move(data));
}
void GameMetaData::AddVehicleUpgradeModel(std::shared_ptr<VehicleData> data) {
  const int key = Checked(data)->Level;
  vehicleDict.Add(key, std::move(data));
}
void GameMetaData::AddCommonResearch(std::shared_ptr<ResearchData> data) {
  const int key = Checked(data)->id;
  commonResearchesDict.Add(key, std::move(data));
}
void GameMetaData::AddEpicResearch(std::shared_ptr<ResearchData> data) {
  const int key = Checked(data)->id;
  epicResearchesDict.Add(key, std::move(data));
}
void GameMetaData::AddTrophyCabnet(std::shared_ptr<TrophyCabnetData> data) {
  const int key = Checked(data)->WoolID;
  trophyCabnetDict.Add(key, std::move(data));
}
void GameMetaData::AddTrophyCabnetGoal(std::shared_ptr<TrophyCabnetGoals> data) {
  const int key = Checked(data)->TrophyID;
  trophyCabnetGoalsDict.Add(key, std::move(data));
}
void GameMetaData::AddSiloPurchaseModel(std::shared_ptr<SiloData> data) {
  const int key = Checked(data)->count;
  siloDict.Add(key, std::move(data));
}
void GameMetaData::AddOrbBankReward(std::shared_ptr<OrbBankRewardData> data) {
  const int key = Checked(data)->WoolID;
  orbBankRewardDict.Add(key, std::move(data));
}
void GameMetaData::AddCommonResearchToUnlockTier(int tier, int count) { commonResearchesUnlockDict.Add(tier, count); }
// No key is read here, so the pointer itself moves through the check. A null throws before the
// assignment and leaves the earlier record in place.
void GameMetaData::SetSnowData(std::shared_ptr<SnowData> data) { snowData = Checked(std::move(data)); }

std::shared_ptr<HUDInactivityData> GameMetaData::GetHUDInactivityModel(int buttonId) const {
  return HUDInactivityDict.At(buttonId);
}
std::shared_ptr<LevelData> GameMetaData::GetLevelUpgradeModel(int level) const { return levelDict.At(level); }

std::shared_ptr<HouseData> GameMetaData::GetHouseUpgradeModel(int level) const { return houseDict.At(level); }
std::vector<std::shared_ptr<HouseData>> GameMetaData::GetHouseUpgradeModelsForLevel(int level) const {
  return RowsAbove(houseDict, level);
}
int GameMetaData::GetHouseMaxLevel() const { return LargestKey(houseDict, "house upgrade"); }
double GameMetaData::GetHouseMaxCapacity(int level) const { return houseDict.At(level)->Capacity; }
double GameMetaData::GetHouseUpdateCost(int level, int costIndex) const {
  const HouseData& house = *houseDict.At(level);
  switch (costIndex) {
    case 2:
      return house.UpgradeCost2;
    case 3:
      return house.UpgradeCost3;
    case 4:
      return house.UpgradeCost4;
    // Index 1 lands here along with 0, negatives and anything above 4, so index 7 is answered with
    // the first cost. A missing level has already thrown at the lookup.
    default:
      return house.UpgradeCost1;
  }
}

std::shared_ptr<VehicleData> GameMetaData::GetVehicleUpgradeModel(int level) const { return vehicleDict.At(level); }
std::vector<std::shared_ptr<VehicleData>> GameMetaData::GetVehicleDataList(int level) const {
  return RowsAbove(vehicleDict, level);
}
double GameMetaData::GetVehicleMaxCapacity(int level) const { return vehicleDict.At(level)->Capacity; }
int GameMetaData::GetVehicleMaxLevel() const { return LargestKey(vehicleDict, "vehicle upgrade"); }
// Agrees with GetVehicleMaxLevel only while the last row also has the largest level.
int GameMetaData::GetHoveingVehicleLevel() const { return vehicleDict.Back().first; }
double GameMetaData::GetVehicleUgradeCost(int level, int costIndex) const {
  const std::vector<double>& costs = vehicleDict.At(level)->UpgradeCost;
  // The sign is tested before the cast to an unsigned size. With three costs, indexes 0 to 2 pass
  // and 3 throws.
  if (costIndex < 0 || std::size_t(costIndex) >= costs.size())
    throw std::out_of_range("vehicle level " + std::to_string(level) + " has " + std::to_string(costs.size()) +
                            " costs; index " + std::to_string(costIndex) + " is outside them");
  return costs[std::size_t(costIndex)];
}

std::shared_ptr<ResearchData> GameMetaData::GetCommonResearchById(int id) const {
  // Find gives a pointer to the stored entry or null, so an unknown id is an ordinary answer here,
  // unlike the lookups through At.
  const auto* found = commonResearchesDict.Find(id);
  return found ? *found : nullptr;
}
std::shared_ptr<ResearchData> GameMetaData::GetEpicResearchById(int id) const {
  const auto* found = epicResearchesDict.Find(id);
  return found ? *found : nullptr;
}
int GameMetaData::GetCommonResearchToUnlockTier(int tier) const { return commonResearchesUnlockDict.At(tier); }

std::shared_ptr<SiloData> GameMetaData::GetSiloData(int count) const { return siloDict.At(count); }
int GameMetaData::GetMaxSiloCount() const { return siloDict.Back().second->count; }

const SnowData& GameMetaData::Snow() const {
  // Both random getters come through here, so neither dereferences an unset record.
  if (!snowData) throw std::logic_error("no snow data was loaded");
  return *snowData;
}
float GameMetaData::GetSnowEffectDelay() const {
  const SnowData& snow = Snow();
  // Drawn afresh on each call, so a caller that needs one delay throughout must keep the result.
  return engine::Random::Range(snow.minimumDelayInterval, snow.maximumDelayInterval);
}
float GameMetaData::GetSnowEffectLife() const {
  const SnowData& snow = Snow();
  return engine::Random::Range(snow.minimumLifeInterval, snow.maximumLifeInterval);
}
