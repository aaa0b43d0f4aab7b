// The cloud user state: its gathering from the contributors, its restore into the local
// keys, and the round trip through the real game.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Culture.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/UserStateGatherer.h"
#include "game/core/UserStateRestore.h"
#include "game/core/Utility.h"
#include "game/offers/OrbBankController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace {

using Map = std::map<std::string, std::string>;
using C = UserStateGatherer::Contributor;

// Wraps the state text as user data, next to a second record that the restore has to leave alone.
UserDataRecords Records(const std::string& userState) { return {{"UserState", {userState}}, {"Other", {"x=1"}}}; }

// Gives each test an empty in-memory preferences store, which the DatabaseManager calls of the
// tests read and write. Culture and store are process-wide, so TearDown clears both before the
// base fixture goes.
class UserStateStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = std::make_shared<engine::MemoryPreferencesStore>();
    engine::PreferencesStore::SetCurrent(store);
  }
  void TearDown() override {
    engine::Culture::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  // Accepts warnings as well as errors: whatever is not a plain Log entry and contains the part.
  bool LoggedError(const std::string& part) const {
    for (const Logged& l : logged)
      if (l.type != engine::LogType::Log && l.message.find(part) != std::string::npos) return true;
    return false;
  }
  std::shared_ptr<engine::MemoryPreferencesStore> store;
};

TEST_F(UserStateStoreTest, ContributorsMergeInOrderAndTheRegistryFlagsComeLast) {
  DatabaseManager::SetBool("isAppRated", true);
  UserStateGatherer gatherer;
  // Filled out of order: the slots, not the calls, give the order.
  gatherer.Fill(C::Virality, [] { return Map{{"ViralitySeenTheStory", "1"}, {"Cash", "99"}}; });
  // Two rules meet here. Among contributors the earlier slot wins, so Cash stays 12.5 and
  // Virality's 99 is dropped. The registry's flags overrule contributors, so IsTestUser becomes 0
  // instead of 7, but it keeps the place where it first appeared.
  gatherer.Fill(C::Currencies, [] { return Map{{"Cash", "12.5"}, {"IsTestUser", "7"}}; });
  gatherer.Fill(C::LevelProgression, [] { return Map{{"WoolLevel", "3"}}; });
  // "a;b" and "x=y" contain the separators of the state text and could not be read back. Both
  // entries are left out and logged, and the valid one beside them is kept.
  gatherer.Fill(C::World, [] { return Map{{"ShearingCenter_1_Level", "2"}, {"bad", "a;b"}, {"x=y", "1"}}; });
  // A slot that was never filled adds nothing and does not stop the gathering.
  EXPECT_FALSE(gatherer.IsFilled(C::TrophyCabinet));

  EXPECT_EQ(gatherer.BackupRecord(),
            (Map{{"UserState",
                  "WoolLevel=3;Cash=12.5;IsTestUser=0;ShearingCenter_1_Level=2;ViralitySeenTheStory=1;"
                  "DebugEnable=0;isAppRated=1"}}));
  EXPECT_TRUE(LoggedError("\"bad\""));
  EXPECT_TRUE(LoggedError("\"x=y\""));
  // With no contributor, the registry's flags alone.
  EXPECT_EQ(UserStateGatherer().BackupRecord().at("UserState"), "IsTestUser=0;DebugEnable=0;isAppRated=1");
}

TEST_F(UserStateStoreTest, TheRestoreWritesTheLocalKeys) {
  // Old local values that the backup does not mention. The restore must clear or reset them, or
  // progress from the device would mix with the restored state.
  DatabaseManager::SetInt("HouseLevelKey3", 4);
  DatabaseManager::SetInt("VehicleLevelKey2", 5);
  DatabaseManager::SetBool("IsUserTakenToKennel", true);
  DatabaseManager::SetInt("CurrentMissionIdKey", 9);
  GameController registry;
  // Many entries land under other local names, for example SheepyBank_Count in PiggyBank and
  // ShearingCenter_1_Level in HouseLevelKey1. The last two pieces are not of the form key=value
  // and are passed over without failing the restore.
  const UserDataRecords records = Records(
      "WoolLevel=4;TrophyCabnetServerKey=Level1q0cLevel2q3;SheepyBank_Count=40;SheepyBank_Level=3;Cash=12.5;"
      "GoldenBiscuitNew=2.5;ShearingCenter_1_Level=2;ShearingCenter_1_Utilization=17.5;Vehicle_1_Level_=6;"
      "Mission_Accomplished_5=1;Mission_Accomplished_6=2;DogPurchased_0=1;OrbBank_Count=3.5;OrbBank_Level=2;"
      "BuilderOrbsKeyNew=8;CastleLevel=3;IsTutorialCompleted=True;IsLevelUpgraded=false;TotalWoolByLevel12=5;"
      "junk;a=b=c");
  registry.SetServerState(&records);

  struct IntCase {
    const char* key;
    int value;
  };
  // The fallback of -1 is no expected value, so a key that was never written fails the check. From
  // CurrentMissionIdKey on, the keys have no entry in the backup and get defaults; the mission id
  // goes from 9 to 1.
  for (const IntCase& c : {IntCase{"WoolLevel", 4}, {"PiggyBank", 40}, {"PiggyBankLevel", 3}, {"HouseLevelKey1", 2},
                           {"VehicleLevelKey1", 6}, {"orbBankLevel", 2}, {"CastleLevel", 3},
                           {"CurrentMissionIdKey", 1}, {"SiloCountKey", 1}, {"ResearchCenterLevelKey", 1},
                           {"DogUseKey", 1}, {"PrestigeDone", 0}, {"CommonResearchLevelKey39", 0}})
    EXPECT_EQ(DatabaseManager::GetInt(c.key, -1), c.value) << c.key;
  struct DoubleCase {
    const char* key;
    double value;
  };
  for (const DoubleCase& c : {DoubleCase{"TotalCash", 12.5}, {"GoldenBiscuitNew", 2.5}, {"HouseUtilizationKey1", 17.5},
                              {"HouseUtilizationKey2", 0}, {"totalOrbs", 3.5}, {"BuilderOrbsKeyNew", 8},
                              {"TotalWoolByLevel12", 5}, {"MissionQuantityCollectedKey1", 0}})
    EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble(c.key, -1), c.value) << c.key;
  struct BoolCase {
    const char* key;
    bool value;
  };
  // The fallback is the opposite of the expected flag, so a missing key cannot pass as false.
  // Mission_Accomplished_6=2 reads as false: the 2 does not count as accomplished.
  for (const BoolCase& c : {BoolCase{"MissionAccomplishedIdKey5", true}, {"MissionAccomplishedIdKey6", false},
                            {"DogPurchasedKey0", true}, {"DogPurchasedKey1", false}, {"IsUserTakenToKennel", false},
                            {"IsTrophyCabnetInitialized", true}, {"IsTutorialCompleted", true},
                            {"IsLevelUpgraded", false}})
    EXPECT_EQ(DatabaseManager::GetBool(c.key, !c.value), c.value) << c.key;
  // In the backup "q" stands for "=" and "c" for ";", since the state text uses those two itself.
  // The restore turns them back.
  EXPECT_EQ(DatabaseManager::GetString("TrophyCabnetServerKey", ""), "Level1=0;Level2=3");
  // Houses and vehicles the backup does not hold go back to their defaults.
  EXPECT_FALSE(DatabaseManager::HasKey("HouseLevelKey3"));
  EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey2"));
  // Present-only entries stay absent.
  EXPECT_FALSE(DatabaseManager::HasKey("TotalSpiritWoolsNew"));
  EXPECT_FALSE(DatabaseManager::HasKey("IsNotificationClicked"));
}

// One entry that does not read stops the whole restore before its first write.
TEST_F(UserStateStoreTest, ABadEntryWritesNothing) {
  struct Case {
    const char* name;
    std::string userState;
    const char* error;
  };
  // Each text starts with a valid Cash=12, so a restore that wrote entries as it read them would
  // leave 12 in TotalCash instead of the old 5.
  const Case cases[] = {
      {"an int with a fraction", "Cash=12;WoolLevel=2.5", "\"WoolLevel\""},
      {"a number that is not one", "Cash=12;Mission_Quantity_Collected_3=lots", "\"Mission_Quantity_Collected_3\""},
      {"a flag of the island", "Cash=12;IsNotificationClicked=maybe", "\"IsNotificationClicked\""},
      {"the orb bank's count", "Cash=12;OrbBank_Count=x", "\"OrbBank_Count\""},
      {"a key given twice", "Cash=12;WoolLevel=2;WoolLevel=3", "\"WoolLevel\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store and one log, so both are emptied; otherwise an error logged by the
    // case before could satisfy this one.
    store->DeleteAll();
    logged.clear();
    DatabaseManager::SetDouble("TotalCash", 5);
    DatabaseManager::SetInt("HouseLevelKey3", 2);
    GameController registry;
    const UserDataRecords records = Records(c.userState);
    registry.SetServerState(&records);
    EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 5.0);
    EXPECT_EQ(DatabaseManager::GetInt("HouseLevelKey3", 0), 2);
    // A completed restore writes this key even when the backup lacks it, so its absence shows that
    // the defaults were not written either.
    EXPECT_FALSE(DatabaseManager::HasKey("CurrentMissionIdKey"));
    EXPECT_TRUE(LoggedError(c.error));
  }
  // No user data, or none holding the state: nothing at all.
  GameController registry;
  // Null user data is allowed. The second call passes a record that does hold Cash=1, but under
  // another name, so it must not be taken for the state. TotalCash is still the 5 from the last
  // case.
  registry.SetServerState(nullptr);
  const UserDataRecords other{{"Transactions", {"Cash=1"}}};
  registry.SetServerState(&other);
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 5.0);
  EXPECT_FALSE(DatabaseManager::HasKey("CurrentMissionIdKey"));
}

TEST_F(UserStateStoreTest, TheStaticRestoresWriteOnlyTheirOwnPresentEntries) {
  // One state goes to all three restores, each of which must pick out its own entries. The flag
  // also shows that blanks and capitals are tolerated.
  const Map state{{"OrbBank_Count", "1.5"}, {"Cash", "3"}, {"StatueLevel", "2"}, {"IsNotificationClicked", " TRUE "}};
  OrbBankController::SetServerState(state);
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("totalOrbs", 0), 1.5);
  EXPECT_FALSE(DatabaseManager::HasKey("orbBankLevel"));
  // Has to be checked before the currencies are restored, because that call does write TotalCash
  // from the same state.
  EXPECT_FALSE(DatabaseManager::HasKey("TotalCash"));
  CurrencyController::SetServerState(state);
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 3.0);
  EXPECT_FALSE(DatabaseManager::HasKey("GoldenWoolNew"));
  IsoMapExpansionController::SetServerState(state);
  EXPECT_EQ(DatabaseManager::GetInt("StatueLevel", 0), 2);
  EXPECT_TRUE(DatabaseManager::GetBool("IsNotificationClicked", false));
  EXPECT_FALSE(DatabaseManager::HasKey("CastleLevel"));
}

class UserStateGameTest : public GameSceneFixture {
 protected:
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Culture::SetCurrent(nullptr);
  }
  // Seeds the farm that the first launch loads. The amounts 1234.5 and 7.25 have fractions so that
  // the decimal comma shows up in the gathered text.
  void SeedFarm() {
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    DatabaseManager::SetDouble("TotalCash", 1234.5);
    DatabaseManager::SetDouble("GoldenWoolNew", 30);
    DatabaseManager::SetInt("HouseLevelKey1", 3);
    DatabaseManager::SetInt("HouseLevelKey2", 1);
    DatabaseManager::SetInt("VehicleLevelKey1", 2);
    DatabaseManager::SetDouble("TotalWoolByLevel2", 7.25);
    DatabaseManager::SetBool("isAppRated", true);
  }
};

// Gathered from the running game, restored into an empty store before the next start, and
// gathered again from the game that loads from it: the same text, in a culture that writes
// a decimal comma.
TEST_F(UserStateGameTest, GatherRestoreGatherGivesTheSameText) {
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  SeedFarm();
  ASSERT_TRUE(LaunchGame());
  const std::string first = Game().GetUserState().at("UserState");
  for (const char* part : {"WoolLevel=1", "Cash=1234,5", "GoldenWoolNew=30", "TotalWoolByLevel2=7,25",
                           "ShearingCenter_1_Level=3", "ShearingCenter_2_Level=1", "Vehicle_1_Level_=2",
                           "isAppRated=1"})
    EXPECT_NE(first.find(part), std::string::npos) << part << " in " << first;
  // Gathering order: the level, the currencies, the world; the registry's flags last.
  EXPECT_EQ(first.rfind("WoolLevel=1;", 0), 0u) << first;
  EXPECT_LT(first.find("Cash="), first.find("ShearingCenter_1_Level="));
  EXPECT_EQ(first.substr(first.size() - std::string("isAppRated=1").size()), "isAppRated=1");

  // Restarting the fixture in mid-test gives the second half an empty store, so whatever the
  // second game reports must come from the restore.
  TearDown();
  SetUp();
  // TearDown cleared the culture. Without setting it again, "1234,5" would be read by other rules
  // than those it was written with.
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);  // not part of the backup
  const UserDataRecords records = Records(first);
  GameController::SharedInstance().SetServerState(&records);
  GameController::SharedInstance().Destroy();  // the restore runs on the registry before the load
  // Checked before the launch, so a misread decimal comma shows here and not only as a difference
  // between two long texts.
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalCash", 0), 1234.5);
  ASSERT_TRUE(LaunchGame());
  // Comparing the whole text covers order, number format and the set of entries at once.
  EXPECT_EQ(Game().GetUserState().at("UserState"), first);
}

}  // namespace
