/*
 * Fills a GameMetaData by hand with small records and checks what its lookups return: the rows
 * above a level, the largest or last entry, a cost by index, and the error for a key that is not
 * there. Records go in as shared pointers and the lookups hand back those same objects. Tables
 * that refuse a repeated key stand beside the single snow record, where a later one replaces the
 * earlier. The last tests cover text: missions printed under two cultures, and enumeration values
 * turned into names and back. Forced random fractions and the current culture are shared by the
 * whole process, so the tests that set them clear them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "game/core/AdPlacement.h"
#include "game/core/BaseBuildingType.h"
#include "game/core/GameMetaData.h"
#include "game/core/MissionData.h"
#include "game/core/MissionType.h"
#include "game/core/Platforms.h"
#include "game/core/RewardType.h"
#include "game/core/TrophyCabnetEnum.h"

namespace {

// Each cost equals its own number, so a cost lookup shows which field it read. Capacity is 100
// times the level, so level 2 holds 200.
std::shared_ptr<HouseData> House(int level) {
  auto house = std::make_shared<HouseData>();
  house->Level = level;
  house->Capacity = 100.0 * level;
  house->UpgradeCost1 = 1;
  house->UpgradeCost2 = 2;
  house->UpgradeCost3 = 3;
  house->UpgradeCost4 = 4;
  return house;
}

// Without costs the vehicle has an empty list, which is enough where just the level matters.
// Capacity is ten times the level, so level 10 holds 100.
std::shared_ptr<VehicleData> Vehicle(int level, std::vector<double> costs = {}) {
  auto vehicle = std::make_shared<VehicleData>();
  vehicle->Level = level;
  vehicle->Capacity = 10 * level;
  vehicle->UpgradeCost = std::move(costs);
  return vehicle;
}

// Reduces the rows to their levels in the order given, so one comparison checks both content and
// order.
std::vector<int> Levels(const std::vector<std::shared_ptr<HouseData>>& rows) {
  std::vector<int> levels;
  for (const auto& row : rows) levels.push_back(row->Level);
  return levels;
}

TEST(GameMetaData, HouseLookups) {
  GameMetaData meta;
  for (int level = 1; level <= 5; ++level) meta.AddHouseUpgradeModel(House(level));
  // The level asked for is left out: above 3 come 4 and 5, and above 5 there is nothing, which is
  // an empty list and no error.
  EXPECT_EQ(Levels(meta.GetHouseUpgradeModelsForLevel(3)), (std::vector<int>{4, 5}));
  EXPECT_TRUE(meta.GetHouseUpgradeModelsForLevel(5).empty());
  EXPECT_EQ(meta.GetHouseMaxLevel(), 5);
  EXPECT_EQ(meta.GetHouseMaxCapacity(2), 200);
  // Indexes 2 to 4 pick their cost; any other index is the first house's.
  const std::pair<int, double> costs[] = {{1, 1}, {0, 1}, {7, 1}, {-1, 1}, {2, 2}, {3, 3}, {4, 4}};
  for (const auto& [index, cost] : costs) EXPECT_EQ(meta.GetHouseUpdateCost(1, index), cost) << index;
  // The cost index falls back to the first cost, but the level does not fall back: level 9 has no
  // row, so it throws.
  EXPECT_THROW(meta.GetHouseUpdateCost(9, 1), KeyNotFoundError);
  // Records are shared, not copied.
  EXPECT_EQ(meta.GetHouseUpgradeModel(3), meta.GetHouseUpgradeModelsForLevel(2).front());
}

TEST(GameMetaData, VehicleLookupsTakeTheLargestAndTheLastRow) {
  GameMetaData meta;
  // Level 4 is added after 10, so the largest level and the last row differ and the two lookups
  // cannot be confused.
  for (int level : {1, 2, 3, 10, 4}) meta.AddVehicleUpgradeModel(Vehicle(level, {5, 6, 7}));
  EXPECT_EQ(meta.GetVehicleMaxLevel(), 10);
  EXPECT_EQ(meta.GetHoveingVehicleLevel(), 4);
  EXPECT_EQ(meta.GetVehicleDataList(2).size(), 3u);  // 3, 10 and 4, in file order
  // The list keeps the order of adding and is not sorted; sorted by level, position 1 would hold
  // 4.
  EXPECT_EQ(meta.GetVehicleDataList(2)[1]->Level, 10);
  EXPECT_EQ(meta.GetVehicleMaxCapacity(10), 100.0);
  // Vehicle costs count from zero: index 2 of {5, 6, 7} is 7. An index past either end throws,
  // where a house falls back to its first cost.
  EXPECT_EQ(meta.GetVehicleUgradeCost(1, 2), 7);
  EXPECT_THROW(meta.GetVehicleUgradeCost(1, 3), std::out_of_range);
  EXPECT_THROW(meta.GetVehicleUgradeCost(1, -1), std::out_of_range);
  // Level 3 is already filed, and a second row for it is refused instead of replacing the first.
  EXPECT_THROW(meta.AddVehicleUpgradeModel(Vehicle(3)), DuplicateKeyError);
}

// Three answers to nothing found: keyed lookups and maximums throw, research by id gives null, and
// the list of house levels is empty. Callers of the research lookups therefore have to test for
// null.
TEST(GameMetaData, EmptyTablesAndMissingKeys) {
  GameMetaData meta;
  EXPECT_THROW(meta.GetHouseMaxLevel(), KeyNotFoundError);
  EXPECT_THROW(meta.GetVehicleMaxLevel(), KeyNotFoundError);
  EXPECT_THROW(meta.GetHoveingVehicleLevel(), KeyNotFoundError);
  EXPECT_THROW(meta.GetMaxSiloCount(), KeyNotFoundError);
  EXPECT_THROW(meta.GetSnowEffectDelay(), std::logic_error);
  EXPECT_THROW(meta.GetSiloData(1), KeyNotFoundError);
  EXPECT_THROW(meta.GetLevelUpgradeModel(1), KeyNotFoundError);
  EXPECT_THROW(meta.GetHUDInactivityModel(1), KeyNotFoundError);
  EXPECT_THROW(meta.GetCommonResearchToUnlockTier(1), KeyNotFoundError);
  EXPECT_EQ(meta.GetCommonResearchById(3), nullptr);
  EXPECT_EQ(meta.GetEpicResearchById(3), nullptr);
  EXPECT_TRUE(meta.GetHouseUpgradeModelsForLevel(0).empty());
}

TEST(GameMetaData, SilosResearchTiersAndTheRest) {
  GameMetaData meta;
  for (int count : {1, 2, 3}) {
    auto silo = std::make_shared<SiloData>();
    silo->count = count;
    meta.AddSiloPurchaseModel(silo);
  }
  EXPECT_EQ(meta.GetMaxSiloCount(), 3);
  EXPECT_THROW(meta.GetSiloData(4), KeyNotFoundError);

  auto research = std::make_shared<ResearchData>();
  research->id = 7;
  meta.AddCommonResearch(research);
  EXPECT_EQ(meta.GetCommonResearchById(7), research);
  // Common and epic research are separate tables, so an id filed in one is not found in the other.
  EXPECT_EQ(meta.GetEpicResearchById(7), nullptr);

  meta.AddCommonResearchToUnlockTier(2, 5);
  EXPECT_EQ(meta.GetCommonResearchToUnlockTier(2), 5);
  EXPECT_THROW(meta.AddCommonResearchToUnlockTier(2, 6), DuplicateKeyError);

  auto hud = std::make_shared<HUDInactivityData>();
  // A new record starts with button -1; the id must be set before adding, because it is the key
  // the record is found under.
  EXPECT_EQ(hud->ButtonId, -1);
  hud->ButtonId = 1;
  meta.AddHUDInactivityData(hud);
  EXPECT_EQ(meta.GetHUDInactivityModel(1), hud);
}

TEST(GameMetaData, SnowDrawsBetweenItsBoundsAndTheLastRowWins) {
  GameMetaData meta;
  auto first = std::make_shared<SnowData>(SnowData{1, 2, 3, 4});
  meta.SetSnowData(first);
  meta.SetSnowData(std::make_shared<SnowData>(SnowData{5, 5, 10, 20}));
  EXPECT_EQ(meta.GetSnowEffectDelay(), 5);  // equal bounds give that value
  // The forced fractions are used up in order: 0 gives the lower bound 10 and 1 gives the upper
  // bound 20. The delay above is drawn before this, from 5 to 5, so it needs no forcing.
  engine::Random::ForceFractions({0.0f, 1.0f});
  EXPECT_EQ(meta.GetSnowEffectLife(), 10);
  EXPECT_EQ(meta.GetSnowEffectLife(), 20);  // both ends included
  // Left in place, forced fractions could reach draws made by later tests.
  engine::Random::ClearForced();
}

TEST(GameMetaData, MissionDataText) {
  MissionData mission;
  mission.Id = 12;
  mission.TargetValue = 1500000.5;
  mission.Passive = true;
  mission.Description = "Clone sheep";
  mission.RewardType = RewardType::builderOrbs;
  mission.RewardQuantity = 25;
  mission.Type = MissionType::XAmountInBank;
  EXPECT_EQ(mission.ToString(),
            "MissionData[Id=12,TargetValue=1500000.5,Passive=True,Description=Clone sheep,RewardType=builderOrbs,"
            "RewardQuantity=25,Type=XAmountInBank]");
  mission.Passive = false;
  // A value without a name is printed as its number and does not fail.
  mission.RewardType = RewardType(9);  // a table number without a name
  mission.Type = MissionType::ProduceXSheep;
  // German writes the decimal sign as a comma, so the target becomes 1500000,5 while the rest of
  // the text keeps its form.
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  EXPECT_EQ(mission.ToString(),
            "MissionData[Id=12,TargetValue=1500000,5,Passive=False,Description=Clone sheep,RewardType=9,"
            "RewardQuantity=25,Type=ProduceXSheep]");
  // The culture is set for the whole process, so it is put back before another test formats a
  // number.
  engine::Culture::SetCurrent(nullptr);
}

TEST(GameMetaData, EnumerationNames) {
  EXPECT_EQ(ToString(RewardType::Cash), "Cash");
  EXPECT_EQ(ToString(RewardType::builderOrbs), "builderOrbs");
  EXPECT_EQ(ToString(AdPlacement::AdsOnWelcomeBack), "AdsOnWelcomeBack");
  EXPECT_EQ(ToString(MissionType::XWoolSackValue), "XWoolSackValue");
  EXPECT_EQ(ToString(MissionType(0)), "0");
  EXPECT_EQ(ToString(TrophyCabnetEnum::SpiritWool), "SpiritWool");
  EXPECT_EQ(ToString(BaseBuildingType::Nest), "Nest");
  EXPECT_EQ(ToString(Platforms::iOS), "iOS");
  EXPECT_EQ(ParseTrophyCabnetEnum("GoldenWool"), TrophyCabnetEnum::GoldenWool);
  EXPECT_EQ(ParseTrophyCabnetEnum("1"), TrophyCabnetEnum::SpiritWool);
  // A number parses when it belongs to a member, so 1 is accepted and 2 is not. Names must match
  // in case as well.
  EXPECT_EQ(ParseTrophyCabnetEnum("2"), std::nullopt);
  EXPECT_EQ(ParseTrophyCabnetEnum("goldenwool"), std::nullopt);
}

}  // namespace
