// The controllers that keep the data-table rows (stand-ins of later features): which file by
// key, which let the last row win, and the ones that do more than file the row.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/MetaLoader.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DroneMetaData.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/offers/PermitShopController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/SpinWheelController.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/NewsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeMonumentController.h"
#include "support/MetaTablesEnvironment.h"

namespace {

// Adds nothing of its own; the shared setup comes from the base class.
class DataReceiversTest : public MetaTablesEnvironment {};

// Puts ten tables through one sequence: rows 1 and 2, then key 1 again with another value. The
// value read back afterwards shows which of the two rows with key 1 survived.
TEST_F(DataReceiversTest, KeyedReceiversRefuseARepeatLastWinsReceiversReplaceInPlace) {
  // The row types differ from table to table, so each case hides its own behind lambdas that take
  // a plain key and a float value.
  struct Case {
    const char* name;
    // Files rows with keys 1, 2, then 1 again; tells whether the repeat was taken.
    std::function<void(int key, float value)> add;
    std::function<float(int key)> read;
    std::function<std::size_t()> size;
    // True where a repeated key must throw DuplicateKeyError and leave the first row in place;
    // false where the later row replaces it.
    bool keyed;
  };
  // The lambdas capture this registry by reference, so what one adds stays in its controller for
  // the later read and size calls.
  GameController& gc = Game();
  const Case cases[] = {
      {"missions",
       [&](int k, float v) {
         auto d = std::make_shared<MissionData>();
         d->Id = k;
         d->TargetValue = v;
         gc.missionMetaData->AddMissionData(d);
       },
       [&](int k) { return float(gc.missionMetaData->GetMission(k)->TargetValue); },
       [&] { return gc.missionMetaData->GetAllMissions().size(); }, true},
      {"daily gifts",
       [&](int k, float v) {
         gc.dailyRewardMetaData->AddRewardData(std::make_shared<DailyRewardData>(DailyRewardData{k, 0, v}));
       },
       [&](int k) { return gc.dailyRewardMetaData->GetDailyRewardData().At(k)->rewardProbability; },
       [&] { return gc.dailyRewardMetaData->GetDailyRewardData().Size(); }, true},
      {"spin wheel",
       [&](int k, float v) {
         gc.spinWheelController->AddSpinData(std::make_shared<SpinWheelData>(SpinWheelData{k, v, 0}));
       },
       [&](int k) { return gc.spinWheelController->spinWheelDataDict.At(k)->spinReward; },
       [&] { return gc.spinWheelController->spinWheelDataDict.Size(); }, true},
      {"news",
       [&](int k, float v) {
         gc.newsController->SetNewsFrequencyData(std::make_shared<NewsFrequencyData>(NewsFrequencyData{k, v}));
       },
       [&](int k) { return gc.newsController->newsFrequencyData.At(k)->percentageFarmValueNeeded; },
       [&] { return gc.newsController->newsFrequencyData.Size(); }, true},
      {"birds",
       [&](int k, float v) {
         auto d = std::make_shared<DroneData>();
         d->Level = k;
         d->SpawnTimeMin = v;
         gc.droneMetaData->AddDroneData(d);
       },
       [&](int k) { return gc.droneMetaData->GetDroneDataForLevel(k)->SpawnTimeMin; },
       [&] { return gc.droneMetaData->droneDict.Size(); }, true},
      {"gift packages",
       [&](int k, float v) {
         auto d = std::make_shared<DeliveryPackageData>();
         d->level = k;
         d->minimunInterval = v;
         gc.deliveryPackageController->SetDeliveryPackageData(d);
       },
       [&](int k) { return gc.deliveryPackageController->deliveryPackageData.At(k)->minimunInterval; },
       [&] { return gc.deliveryPackageController->deliveryPackageData.Size(); }, true},
      {"prestige",
       [&](int k, float v) {
         // Rows go in through the prestige controller but are read from the monument controller it
         // holds, so this case also covers the hand-over between the two.
         gc.prestigeController->AddMonumentData(std::make_shared<PrestigeData>(PrestigeData{k, v}));
       },
       [&](int k) { return gc.prestigeController->prestigeMonumentController.Get()->prestigeDataDict.At(k)->spiritWoolCount; },
       [&] { return gc.prestigeController->prestigeMonumentController.Get()->prestigeDataDict.Size(); }, false},
      {"bank levels",
       [&](int k, float v) {
         gc.piggyBankController->AddBankLevelData(std::make_shared<BankLevelData>(BankLevelData{k, v, 0}));
       },
       [&](int k) { return gc.piggyBankController->LevelDataDict.At(k)->rewardPercentage; },
       [&] { return gc.piggyBankController->LevelDataDict.Size(); }, false},
      {"base buildings",
       [&](int k, float v) {
         // The building type itself is the key, and the test value travels as the single upgrade
         // cost, which read finds at index 0.
         gc.isoMapExpansionController->AddBuildingsData(
             std::make_shared<BaseExpansionBuildingData>(BaseExpansionBuildingData{BaseBuildingType(k), 1, {v}}));
       },
       [&](int k) {
         return float(gc.isoMapExpansionController->GetBuildingData(BaseBuildingType(k))->upgradeCosts[0]);
       },
       [&] {
         // The building slots exist whether or not a row has arrived, so the container's own size
         // would not tell; the filled slots are counted instead.
         std::size_t n = 0;
         for (const auto& d : gc.isoMapExpansionController->baseBuildingData) n += d != nullptr;
         return n;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.add(1, 10);
    c.add(2, 20);
    if (c.keyed) {
      // The refusal must also leave the table untouched: key 1 still reads 10, not 30.
      EXPECT_THROW(c.add(1, 30), DuplicateKeyError);
      EXPECT_EQ(c.read(1), 10);
    } else {
      c.add(1, 30);
      EXPECT_EQ(c.read(1), 30);
    }
    // Holds for both kinds: a refused repeat adds no row, and a replacing one takes the place of
    // the old.
    EXPECT_EQ(c.size(), 2u);
  }
}

// The factor is one value for the whole bank, although each level row carries its own, so the
// order in which rows arrive decides it.
TEST_F(DataReceiversTest, ThePiggyBankKeepsTheLastRowsIncrementFactor) {
  PiggyBankController bank;
  // The value the bank has before a row arrives.
  EXPECT_EQ(bank.incrementFactor, 10);
  // The higher level with the larger factor comes first on purpose: ending at 15 shows that the
  // latest row counts, not the highest level or the biggest factor.
  bank.AddBankLevelData(std::make_shared<BankLevelData>(BankLevelData{2, 0, 25}));
  bank.AddBankLevelData(std::make_shared<BankLevelData>(BankLevelData{1, 0, 15}));
  EXPECT_EQ(bank.incrementFactor, 15);
  // Keys come back in the order they were added, not sorted.
  EXPECT_EQ(bank.LevelDataDict.Keys(), (std::vector<int>{2, 1}));
}

// Rows with these types are ignored without an error, unlike a repeated key in the keyed tables.
TEST_F(DataReceiversTest, BaseBuildingsOfOtherTypesAreDropped) {
  IsoMapExpansionController island;
  for (int type : {0, 6, 9, -1})
    island.AddBuildingsData(
        std::make_shared<BaseExpansionBuildingData>(BaseExpansionBuildingData{BaseBuildingType(type), 0, {}}));
  for (const auto& building : island.baseBuildingData) EXPECT_EQ(building, nullptr);
  // Looking up a type that was dropped gives null, so callers have to check the result before
  // using it.
  EXPECT_EQ(island.GetBuildingData(BaseBuildingType(9)), nullptr);
}

// Sets just the two ids that the storage keys are built from. The tests use different numbers for
// them, so that mixing them up would show.
std::shared_ptr<PermitData> Permit(int id, int epicId) {
  auto permit = std::make_shared<PermitData>();
  permit->permitID = id;
  permit->permitEpicID = epicId;
  return permit;
}

// The purchase is looked up by permit id and the research level by epic id. For permit 2 with epic
// 9 that means PermitPurchasedKey2, while the level 6 goes from EpicResearchesCountKey9 to
// EpicResearchLevelKey9.
TEST_F(DataReceiversTest, APermitMovesItsEpicResearchLevelToTheCurrentKey) {
  // These values have to be stored before the permits are added, because adding a permit is what
  // reads the purchase and moves the level.
  DatabaseManager::SetBool("PermitPurchasedKey2", true);
  DatabaseManager::SetInt("EpicResearchesCountKey9", 6);
  DatabaseManager::SetInt("EpicResearchLevelKey7", 3);
  PermitShopController shop;
  shop.Initialize();

  shop.AddPermitData(Permit(1, 7));  // nothing under the old key: the level stays
  EXPECT_FALSE(shop.permitsDict.At(1)->purchased);
  EXPECT_FALSE(shop.boughtAnyPermit);
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey7", -1), 3);

  shop.AddPermitData(Permit(2, 9));
  EXPECT_TRUE(shop.permitsDict.At(2)->purchased);
  EXPECT_TRUE(shop.boughtAnyPermit);
  // The old entry is set to 0 rather than removed; a removed key would give the default -1 here.
  // That 0 is what keeps a later load from overwriting the moved level.
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchesCountKey9", -1), 0);
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey9", -1), 6);

  // The permit id alone decides what is a repeat; the different epic id 8 does not help.
  EXPECT_THROW(shop.AddPermitData(Permit(2, 8)), DuplicateKeyError);
  // Initialize empties the permits, which is why id 2 can be added again below without throwing.
  shop.Initialize();
  EXPECT_TRUE(shop.permitsDict.Empty());
  shop.AddPermitData(Permit(2, 9));  // a second load finds the level already moved
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey9", -1), 6);
}

// The cost decides whether a dog counts as free, so each call states it.
std::shared_ptr<DogData> Dog(int id, int cost) {
  auto dog = std::make_shared<DogData>();
  dog->ID = id;
  dog->cost = cost;
  dog->orderID = id;
  return dog;
}

// Ownership and the flag follow different rules: a cost of 0 or a stored 1 makes a dog owned, but
// the flag needs a stored 1 on a dog that costs something.
TEST_F(DataReceiversTest, DogsAreOwnedWhenFreeOrBoughtAndOnlyPaidPurchasesSetTheFlag) {
  // Has to be stored before Initialize, which reads the selected dog from it.
  DatabaseManager::SetInt("DogUseKey", 3);
  DatabaseManager::SetInt("DogPurchasedKey1", 1);  // a free dog marked bought
  DogHouseController house;
  house.Initialize();
  EXPECT_EQ(house.selectedIndex, 3);

  house.AddDogData(Dog(1, 0));
  house.AddDogData(Dog(2, 100));
  EXPECT_TRUE(house.dogsDict.At(1)->purchased);
  EXPECT_FALSE(house.dogsDict.At(2)->purchased);
  // Still false: dog 1 has a stored purchase but is free, and dog 2 has a price but no stored
  // purchase.
  EXPECT_FALSE(house.isAnyDogPurchased);

  DatabaseManager::SetInt("DogPurchasedKey3", 1);
  DatabaseManager::SetInt("DogPurchasedKey4", 2);  // only 1 means bought
  house.AddDogData(Dog(3, 250));
  house.AddDogData(Dog(4, 250));
  EXPECT_TRUE(house.dogsDict.At(3)->purchased);
  EXPECT_FALSE(house.dogsDict.At(4)->purchased);
  // Dog 3 is the first with both a price and a stored 1; dog 4 stays unowned after it and does not
  // clear the flag.
  EXPECT_TRUE(house.isAnyDogPurchased);
  EXPECT_THROW(house.AddDogData(Dog(3, 0)), DuplicateKeyError);

  DogHouseController fresh;
  fresh.Initialize();
  EXPECT_EQ(fresh.selectedIndex, 3);
  // With the store emptied, Initialize on the same object must drop the 3 it held and fall back to
  // dog 1.
  store->DeleteAll();
  fresh.Initialize();
  EXPECT_EQ(fresh.selectedIndex, 1);
}

// A sponsor needs both the enabled flag and the value All. The value 7 is refused like Android and
// iOS, so the rule is a match with All, not a list of excluded platforms.
TEST_F(DataReceiversTest, OnlyEnabledSponsorsForAllPlatformsAreKeptOnTheDesktop) {
  VideoAdsController ads;
  struct Case {
    bool enabled;
    Platforms platform;
    bool kept;
  } cases[] = {{true, Platforms::All, true},
               {true, Platforms::Android, false},
               {true, Platforms::iOS, false},
               {true, Platforms(7), false},
               {false, Platforms::All, false}};
  int id = 0;
  for (const Case& c : cases) {
    auto sponsor = std::make_shared<SponsorData>();
    sponsor->id = ++id;
    sponsor->enabled = c.enabled;
    sponsor->platform = c.platform;
    // The list keeps growing across the cases, so each one is judged by the change in size: the
    // first adds one, the other four add none.
    const std::size_t before = ads.sponsorsList.size();
    ads.AddSponsordData(sponsor);
    EXPECT_EQ(ads.sponsorsList.size() - before, c.kept ? 1u : 0u) << "sponsor " << id;
  }
}

// The common ad gift is one record in the video offers' and the surveys' lists.
TEST_F(DataReceiversTest, TheCommonAdGiftIsSharedByTwoLists) {
  // The tables must be in place before LoadData.
  SetBuiltIn(metatest::ValidTables().Render());
  ASSERT_TRUE(MetaLoader::LoadData(false));
  const auto& video = Game().videoAdsController->commonDeliveryReward;
  const auto& survey = Game().tapjoySurveyController->commonDeliveryReward;
  // Asserted rather than expected, because the lines below index both lists at 0 and 1.
  ASSERT_EQ(video.size(), 2u);
  ASSERT_EQ(survey.size(), 2u);
  EXPECT_EQ(video[0], survey[0]);
  // A write through one list that shows up in the other proves the rows are shared and not equal
  // copies.
  video[1]->Probability = 41;
  EXPECT_EQ(survey[1]->Probability, 41);
}

// Covers both halves of a restart: the registry object is replaced, and event subscriptions made
// before it no longer fire.
TEST_F(DataReceiversTest, DestroyMakesTheNextRegistryNew) {
  GameController* old = &GameController::SharedInstance();
  old->gameLoaded = true;
  int heard = 0;
  EventManager::UpdateSilo.Subscribe([&] { ++heard; });
  old->Destroy();
  EXPECT_FALSE(old->gameLoaded);  // the dropped registry is still there to read
  GameController& fresh = GameController::SharedInstance();
  // The old object still exists at this point, so a different address really means a second object
  // and not reused memory.
  EXPECT_NE(&fresh, old);
  EXPECT_EQ(fresh.gameMetaData, nullptr);
  // The handler was subscribed before Destroy; a count of 0 shows that it is gone.
  EventManager::DoUpdateSilo();
  EXPECT_EQ(heard, 0);
}

}  // namespace
