// The mission chain on small tables: counting, completion, the walk past missions done
// ahead, the end of the chain, live values, the store and the cloud entries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionMetaData.h"
#include "tests/game/progression/LevelProgressionFixture.h"

namespace {

// Plays small mission tables through a MissionController and checks what it counts, announces,
// stores and restores. A test builds rows with Table, writes any stored values the controller
// should find, then calls Load, which makes a controller from both. Raises on the MissionEvents
// channels drive the progress, and the fixture's subscriptions collect completed and updated ids
// in the order they arrive. The preferences store outlives a controller, so a second Load within a
// test acts as a restart of the game.
struct MissionRow {
  MissionType type;
  double target;
  // Left out, the mission counts only while it is current; with true it also takes raises while it
  // waits.
  bool passive = false;
};

class MissionControllerTest : public LevelProgressionFixture {
 protected:
  void SetUp() override {
    LevelProgressionFixture::SetUp();
    AnalyticsController::ResetForTests();
    AnalyticsController::SetSink(sink);
    // The channels are static, so they are emptied before the fixture subscribes; a reset after
    // that would drop its own handlers.
    MissionEvents::ResetAllChannels();
    EventManager::ResetAllEvents();
    completedKey = EventManager::MissionCompletionNotification.Subscribe(
        [this](MissionModel& m) { completed.push_back(m.Data.Id); });
    updatedKey = EventManager::CurrentMissionUpdateNotification.Subscribe(
        [this](MissionModel& m) { updated.push_back(m.Data.Id); });
    MissionEvents::AllMissionCompleted.Subscribe([this] { ++chainEnds; });
  }
  void TearDown() override {
    missions.reset();
    // The handlers capture this fixture, so they must be gone from the static channels before it
    // is destroyed.
    MissionEvents::ResetAllChannels();
    EventManager::ResetAllEvents();
    AnalyticsController::ResetForTests();
    LevelProgressionFixture::TearDown();
  }

  // Rows with ids from 1 in the given order.
  void Table(const std::vector<MissionRow>& rows) {
    meta = std::make_shared<MissionMetaData>();
    int id = 0;
    for (const MissionRow& r : rows) {
      auto d = std::make_shared<MissionData>();
      d->Id = ++id;
      d->Type = r.type;
      d->TargetValue = r.target;
      d->Passive = r.passive;
      meta->AddMissionData(d);
    }
  }
  // A new controller on the table, loaded from the store (as a new game load makes it).
  MissionController& Load() {
    // Two controllers never exist side by side, and a reference from an earlier Load dangles from
    // here on. The store is kept, which is how progress carries over.
    missions.reset();
    missions = std::make_unique<MissionController>(meta);
    missions->Initialize();
    missions->RaiseHeldCompletions();
    return *missions;
  }
  std::vector<std::string> MissionAnalytics() const {
    std::vector<std::string> sent;
    for (const auto& e : sink->events)
      if (e.sink == "engine" && e.params.contains("MissionCompleted")) sent.push_back(e.params["MissionCompleted"].get<std::string>());
    return sent;
  }

  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<MissionMetaData> meta;
  std::unique_ptr<MissionController> missions;
  std::vector<int> completed, updated;
  int chainEnds = 0;
  engine::EventHandlerKey completedKey{}, updatedKey{};
};

using MT = MissionType;

// Sheep raises add up, 4 + 3 = 7 of 10, a share of 0.7, while a bank raise replaces the amount.
// Missions 2 and 3 share a type, so one raise shows the waiting row skipped and the passive one
// counting.
TEST_F(MissionControllerTest, OnlyTheCurrentAndPassiveMissionsCountAddingOrReplacing) {
  Table({{MT::ProduceXSheep, 10}, {MT::XAmountInBank, 500}, {MT::XAmountInBank, 900, true}, {MT::GetXDrones, 3}});
  MissionController& m = Load();
  EXPECT_EQ(m.currentMissionId, 1);
  EXPECT_EQ(m.GetCurrentMission()->CurrentValue, 0);
  MissionEvents::ProduceXSheepEvent.Raise(4);
  MissionEvents::ProduceXSheepEvent.Raise(3);
  MissionEvents::XAmountInBankEvent.Raise(300);
  MissionEvents::GetXDronesEvent.Raise(1);
  EXPECT_EQ(m.GetMissionById(1)->CurrentValue, 7);
  EXPECT_FLOAT_EQ(m.GetMissionById(1)->PercentageAchived, 0.7f);
  EXPECT_EQ(m.GetMissionById(2)->CurrentValue, 0);    // waiting, not passive
  EXPECT_EQ(m.GetMissionById(3)->CurrentValue, 300);  // passive: counts while waiting
  EXPECT_EQ(m.GetMissionById(4)->CurrentValue, 0);
  // Replacing follows the cash down as well as up.
  MissionEvents::XAmountInBankEvent.Raise(100);
  EXPECT_EQ(m.GetMissionById(3)->CurrentValue, 100);
  EXPECT_TRUE(completed.empty());
  // Past the target: the current one completes; progress above it is kept, the share is 1.
  MissionEvents::ProduceXSheepEvent.Raise(5);
  EXPECT_EQ(completed, std::vector<int>{1});
  EXPECT_EQ(m.GetMissionById(1)->CurrentValue, 12);
  EXPECT_FLOAT_EQ(m.GetMissionById(1)->PercentageAchived, 1.0f);
  EXPECT_EQ(m.currentMissionId, 2);
  EXPECT_EQ(MissionAnalytics(), std::vector<std::string>{"ProduceXSheep10"});
}

// Drone raises add up: the first completes mission 2, the second brings mission 3 to 2 of 2. Once
// mission 1 reaches 500, the advance announces both after it in id order and stops at 4. The fifth
// row is needed because the last row only closes the chain.
TEST_F(MissionControllerTest, MissionsDoneAheadArePassedOverWithTheirNotificationsInOneAdvance) {
  Table({{MT::ProduceXSheep, 500}, {MT::GetXDrones, 1, true}, {MT::GetXDrones, 2, true}, {MT::XResearches, 4},
         {MT::ProduceXSheep, 1000}});
  MissionController& m = Load();
  MissionEvents::GetXDronesEvent.Raise(1);
  MissionEvents::GetXDronesEvent.Raise(1);
  // Both passive ones are done and stored at once, without a notification yet.
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(DatabaseManager::ReadBool("MissionAccomplishedIdKey2", false));
  EXPECT_TRUE(DatabaseManager::ReadBool("MissionAccomplishedIdKey3", false));
  EXPECT_EQ(m.currentMissionId, 1);
  MissionEvents::ProduceXSheepEvent.Raise(500);
  EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.currentMissionId, 4);
  EXPECT_EQ(m.GetCurrentMission()->Data.Id, 4);
  EXPECT_EQ(DatabaseManager::ReadInt("CurrentMissionIdKey", 0), 4);
  EXPECT_EQ(MissionAnalytics(), (std::vector<std::string>{"ProduceXSheep500", "GetXDrones1", "GetXDrones2"}));
  EXPECT_EQ(updated.back(), 4);
}

TEST_F(MissionControllerTest, TheChainEndsAtTheRowBeforeTheLastAndSaysSoAgainAtLoad) {
  Table({{MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 2}, {MT::ProduceXSheep, 3}});
  MissionController& m = Load();
  MissionEvents::ProduceXSheepEvent.Raise(1);
  EXPECT_FALSE(m.AllMissionCompleted());
  // Mission 2 starts from 0, since the earlier raise went to mission 1 alone, so 2 meets its
  // target and ends the chain of three rows.
  MissionEvents::ProduceXSheepEvent.Raise(2);
  EXPECT_TRUE(m.AllMissionCompleted());
  EXPECT_EQ(chainEnds, 1);
  EXPECT_EQ(m.GetCurrentMission()->Data.Id, 3);
  EXPECT_EQ(updated.back(), 3);
  // The last row is made current but never counts nor completes.
  MissionEvents::ProduceXSheepEvent.Raise(10);
  EXPECT_EQ(m.GetMissionById(3)->CurrentValue, 0);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  Load();
  EXPECT_EQ(chainEnds, 2);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
}

// Finishing mission 1 makes mission 2 current, and its value is then taken from the game, with no
// raise of its own. The targets lie above the live values, because reaching one would complete
// mission 2 and move the chain on.
TEST_F(MissionControllerTest, ANewCurrentMissionReadsItsLiveValue) {
  SetHouse(0, 40);
  currencies->totalCash = 250;
  currencies->cashOverLifeTime = 7000;
  research->totalEpicResearchesCap = 3;
  struct Case {
    MT type;
    double target;
    double stored;
    double expected;
  };
  // Epic research works from what is left: with target 5, progress 0 and 3 left, the 5 still
  // needed exceed 3, so progress becomes 5 - 3 = 2. With target 3 and progress 1 only 2 are
  // needed, so 1 stands. Make() runs while this array is built, after the cash and the house are
  // set, and leaves its level controller installed for the loop.
  const Case cases[] = {
      {MT::XAmountInBank, 1000, 0, 250},
      {MT::XLifetimeEarnings, 1e6, 0, 7000},
      {MT::FarmXSheepCapacity, 100, 0, 40},
      {MT::XEpicResearches, 5, 0, 2},   // 3 left: exactly enough for the rest
      {MT::XEpicResearches, 3, 1, 1},   // enough left: the progress stays
      {MT::ReachXWoolLevel, 4, 0, 0},   // no live value
      {MT::XWoolSackValue, 1e9, 0, Make().WoolSackValue()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    // The previous case's store holds a later mission id and a completion; loading them would keep
    // mission 1 from being current.
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    Table({{MT::ProduceXSheep, 1}, {c.type, c.target}, {MT::ProduceXSheep, 2}});
    DatabaseManager::SetDouble("MissionQuantityCollectedKey2", c.stored);
    MissionController& m = Load();
    MissionEvents::ProduceXSheepEvent.Raise(1);
    ASSERT_EQ(m.currentMissionId, 2);
    EXPECT_DOUBLE_EQ(m.GetCurrentMission()->CurrentValue, c.expected);
  }
}

// The capacity of 60 equals the target, so mission 2 completes in the same advance without a
// capacity raise. The fourth row keeps mission 3 from being the closing one.
TEST_F(MissionControllerTest, ALiveValueAlreadyAtTheTargetCompletesAtOnce) {
  SetHouse(0, 60);
  Table({{MT::ProduceXSheep, 1}, {MT::FarmXSheepCapacity, 60}, {MT::ProduceXSheep, 5}, {MT::ProduceXSheep, 9}});
  MissionController& m = Load();
  MissionEvents::ProduceXSheepEvent.Raise(1);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(m.currentMissionId, 3);
}

TEST_F(MissionControllerTest, AThrowingLiveValueIsReportedAndLeavesTheModel) {
  Table({{MT::ProduceXSheep, 1}, {MT::XAmountInBank, 100}, {MT::ProduceXSheep, 2}});
  DatabaseManager::SetDouble("MissionQuantityCollectedKey2", 30);
  // Without the currency controller the bank amount cannot be read when mission 2 becomes current.
  // The advance still goes through, and the 30 loaded from the store stands.
  GameController::SharedInstance().currencyController = nullptr;
  MissionController& m = Load();
  MissionEvents::ProduceXSheepEvent.Raise(1);
  EXPECT_EQ(m.currentMissionId, 2);
  EXPECT_EQ(m.GetCurrentMission()->CurrentValue, 30);
  bool reported = false;
  for (const auto& l : logged)
    reported |= l.type == engine::LogType::Error && l.message.starts_with("Stack Trace: ") &&
                l.message.ends_with(" Mission ID:1");
  EXPECT_TRUE(reported);
}

// The arguments are the count, then the tier. The counts 4, 2 and 1 overwrite each other; added up
// they would be 7 and pass the target of 5.
TEST_F(MissionControllerTest, PerTierRaisesReplaceWhateverTheTier) {
  Table({{MT::XResearchPerTier, 5}, {MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 2}});
  MissionController& m = Load();
  MissionEvents::XResearchPerTierEvent.Raise(4, 1);
  MissionEvents::XResearchPerTierEvent.Raise(2, 2);
  MissionEvents::XResearchPerTierEvent.Raise(1, 5);
  EXPECT_EQ(m.GetMissionById(1)->CurrentValue, 1);  // shows the last tier's count
  EXPECT_TRUE(completed.empty());
  MissionEvents::XResearchPerTierEvent.Raise(5, 1);  // any tier reaching the target does it
  EXPECT_EQ(completed, std::vector<int>{1});
}

TEST_F(MissionControllerTest, ProgressIsStoredBySaveStateOnlyAndRunningSheepLoadAtZeroPercent) {
  Table({{MT::XRuningSheeps, 10}, {MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 2}});
  MissionController& m = Load();
  MissionEvents::XRuningSheepsEvent.Raise(6);
  EXPECT_FALSE(DatabaseManager::HasKey("MissionQuantityCollectedKey1"));
  m.SaveState();
  EXPECT_EQ(DatabaseManager::ReadDouble("MissionQuantityCollectedKey1", 0), 6);
  MissionController& again = Load();
  EXPECT_EQ(again.GetMissionById(1)->CurrentValue, 6);
  EXPECT_EQ(again.GetMissionById(1)->PercentageAchived, 0.0f);
  // Running sheep replace the count, so 5 of 10 gives 0.5; added to the loaded 6 it would be 11
  // and complete the mission.
  MissionEvents::XRuningSheepsEvent.Raise(5);
  EXPECT_FLOAT_EQ(again.GetMissionById(1)->PercentageAchived, 0.5f);
}

// Missions 1 to 3 are done during the load for three reasons: stored progress of 10 out of 10, a
// stored accomplished flag, and 150 in the bank against 100.
TEST_F(MissionControllerTest, CompletionsMadeWhileLoadingWaitForTheBubbles) {
  Table({{MT::ProduceXSheep, 10}, {MT::GetXDrones, 1, true}, {MT::XAmountInBank, 100}, {MT::ProduceXSheep, 99},
         {MT::ProduceXSheep, 100}});
  DatabaseManager::SetDouble("MissionQuantityCollectedKey1", 10);
  DatabaseManager::SetBool("MissionAccomplishedIdKey2", true);
  currencies->totalCash = 150;
  // Load would also release the held completions, so the controller is built by hand here to look
  // in between.
  missions = std::make_unique<MissionController>(meta);
  missions->Initialize();
  EXPECT_EQ(missions->currentMissionId, 4);
  EXPECT_TRUE(completed.empty());
  missions->RaiseHeldCompletions();
  EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));
  // The first call used up the held list, and the raise after this one only brings mission 4 to 1
  // of 99.
  missions->RaiseHeldCompletions();
  MissionEvents::ProduceXSheepEvent.Raise(1);
  EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));  // each listed once
}

TEST_F(MissionControllerTest, BadStoredIdsAndTypesWithoutRowsAreSafe) {
  Table({{MT::ProduceXSheep, 10}, {MT::ProduceXSheep, 20}});
  // An id below 1 is logged as an error, and the chain starts from mission 1 instead.
  DatabaseManager::SetInt("CurrentMissionIdKey", -3);
  MissionController& m = Load();
  EXPECT_EQ(m.currentMissionId, 1);
  EXPECT_EQ(m.GetCurrentMission()->Data.Id, 1);
  bool logged1 = false;
  for (const auto& l : logged) logged1 |= l.type == engine::LogType::Error && l.message.find("below 1") != std::string::npos;
  EXPECT_TRUE(logged1);
  MissionEvents::XAmountInBankEvent.Raise(1e9);  // no row of that kind: nothing to do
  MissionEvents::XResearchPerTierEvent.Raise(3, 2);
  EXPECT_EQ(m.GetMissionByType(MT::XAmountInBank), nullptr);
  EXPECT_TRUE(completed.empty());
  m.UpdateMissions(nullptr);  // reported, nothing else
  EXPECT_EQ(m.currentMissionId, 1);
}

TEST_F(MissionControllerTest, TheCloudEntriesGoOutAndComeBack) {
  Table({{MT::ProduceXSheep, 10}, {MT::XSpiritWools, 100}, {MT::ProduceXSheep, 20}});
  MissionController& m = Load();
  // The 12 completes mission 1 and is kept in full, not cut to the target of 10; the 42.5 raised
  // next is under 100, so mission 2 stays current.
  MissionEvents::ProduceXSheepEvent.Raise(12);
  MissionEvents::GetXSpiritWoolsEvent.Raise(42.5);  // no live value: the restore shows
  const std::map<std::string, std::string> expected = {
      {"Mission_Accomplished_1", "1"},      {"Mission_Quantity_Collected_1", "12"},
      {"Mission_Accomplished_2", "0"},      {"Mission_Quantity_Collected_2", "42.5"},
      {"Mission_Accomplished_3", "0"},      {"Mission_Quantity_Collected_3", "0"},
      {"Current_Mission_Id_", "2"}};
  EXPECT_EQ(m.GetUserState(), expected);
  Table({{MT::ProduceXSheep, 10}, {MT::XSpiritWools, 100}, {MT::ProduceXSheep, 20}});
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  MissionController& fresh = Load();
  fresh.SetServerState(expected);
  // Another controller is loaded to show that the entries reached the store, not just the memory
  // of the one that received them.
  MissionController& restored = Load();
  EXPECT_EQ(restored.GetUserState(), expected);
}

// Nothing here comes near 1e12, so the skip alone completes mission 1; the usual announcement and
// advance follow.
TEST_F(MissionControllerTest, SkipMissionCompletesTheCurrentOne) {
  Table({{MT::XAmountInBank, 1e12}, {MT::ProduceXSheep, 20}, {MT::ProduceXSheep, 30}});
  MissionController& m = Load();
  m.SkipMission();
  EXPECT_EQ(completed, std::vector<int>{1});
  EXPECT_EQ(m.currentMissionId, 2);
  EXPECT_NE(m.GetCurrentMission()->ToString().find("Accomplished=False"), std::string::npos);
}

}  // namespace
