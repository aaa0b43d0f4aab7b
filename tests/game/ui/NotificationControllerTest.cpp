/*
 * Drives a NotificationController through global game events and direct calls, then checks the
 * ordered record list, the calls made on a fake column and the keys stored through
 * DatabaseManager. Building a controller already loads saved entries, so the preferences store,
 * and where needed the record factory, must be set up before Make(). Tests stage the screen by
 * filling the column's inPlace and shown sets, which decide whether a tap opens a view and whether
 * a warning may be replaced. Events, store and factory are shared statics, so the fixture undoes
 * them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/SponsorData.h"
#include "game/ui/DailyBonusNotificationModel.h"
#include "game/ui/GPSignInNotificationModel.h"
#include "game/ui/GeneralNotificationModel.h"
#include "game/ui/NotificationColumn.h"
#include "game/ui/NotificationController.h"
#include "game/ui/PackageNotificationModel.h"
#include "game/ui/PuzzlePieceFoundNotificationModel.h"
#include "game/ui/WarningNotificationModel.h"

namespace {

using NT = NotificationType;

// Records what the controller asks of the column; a test decides which bubbles have
// arrived and which views are open.
class RecordingColumn : public NotificationColumn {
 public:
  // The pointers are not owned and may outlive their records. They serve for counting and for
  // comparing identity, not for dereferencing later.
  void AddNotification(NotificationModel& m) override { calls.push_back("add"), added.push_back(&m); }
  // Removal is only logged: the record's address stays in inPlace and shown until a test clears
  // it.
  void RemoveItemOnAnimationCompletion(NotificationModel& m) override {
    calls.push_back("remove"), removed.push_back(&m);
  }
  void PlayPunchNotificationAnimation(NotificationModel& m) override { calls.push_back("punch"), punched.push_back(&m); }
  // The request is logged even when the bubble has not arrived, but the view counts as shown only
  // for a bubble in place.
  void OpenNotificationView(NotificationModel& m) override {
    calls.push_back("open");
    if (inPlace.count(&m)) shown.insert(&m);
  }
  bool IsBubbleInPlace(const NotificationModel& m) const override { return inPlace.count(&m) > 0; }
  bool IsViewShown(const NotificationModel& m) const override { return shown.count(&m) > 0; }

  std::vector<std::string> calls;
  std::vector<NotificationModel*> added, removed, punched;
  std::set<const NotificationModel*> inPlace, shown;
};

class NotificationControllerTest : public ::testing::Test {
 protected:
  // A fresh in-memory store per test keeps saved entries of one test out of the next controller's
  // load.
  void SetUp() override {
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    EventManager::RemoveNotificationItem.Subscribe(&removedEvents, &Counter::Hear);
  }
  // The controller goes first, while the events and the store it uses are still there. Resetting
  // the events then drops the subscription that points at removedEvents inside this fixture.
  void TearDown() override {
    controller.reset();
    NotificationController::SetSavedModelFactory(nullptr);
    EventManager::ResetAllEvents();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  // The new controller is built before the assignment destroys the old one. Calling this twice
  // without controller.reset() would leave both alive for a moment, so tests that rebuild reset
  // first.
  NotificationController& Make() {
    controller = std::make_unique<NotificationController>(&column);
    return *controller;
  }
  // Keeps list order, so comparing the result checks the order of the records as well as their
  // kinds.
  std::vector<NT> Kinds() const {
    std::vector<NT> kinds;
    for (const auto& m : controller->notificationList()) kinds.push_back(m->type);
    return kinds;
  }
  // The cast is unchecked: the record at i must really be a WarningNotificationModel. An index
  // past the end throws from at().
  float Percent(size_t i) const {
    return static_cast<const WarningNotificationModel&>(*controller->notificationList().at(i)).percentage;
  }

  // Counts raises of RemoveNotificationItem, which tells a removal by model (raises it) from a
  // removal by kind (silent).
  struct Counter {
    void Hear(NotificationModel&) { ++count; }
    int count = 0;
  };
  Counter removedEvents;
  // Declared before the controller, so it is destroyed after it; the controller is handed its raw
  // address.
  RecordingColumn column;
  std::unique_ptr<NotificationController> controller;
};

// Each event, raised three times, leaves as many records as its kind's rule allows.
TEST_F(NotificationControllerTest, EventsAddTheirKindUnderItsRule) {
  SponsorData sponsor{};
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the sponsor comes in as a
    // parameter even where a row ignores it.
    void (*raise)(SponsorData&);
    // The list after three raises. Its length shows the kind's limit: three for package and news,
    // two for the daily bonus, none for virality and puzzle, one for the others.
    std::vector<NT> expected;
  };
  const std::vector<Case> cases = {
      {"package", [](SponsorData&) { EventManager::DoFirePackageDeliveryNotification(RewardType::Cash, 5); },
       {NT::PackageNotification, NT::PackageNotification, NT::PackageNotification}},
      {"news", [](SponsorData&) { EventManager::DoFireNewsNotificationEvent(3); },
       {NT::NewsNotification, NT::NewsNotification, NT::NewsNotification}},
      {"daily bonus", [](SponsorData&) { EventManager::DoFireDailyBonusNotification(2); },
       {NT::DailyBonusNotification, NT::DailyBonusNotification}},
      {"ads", [](SponsorData& s) { EventManager::DoFireAdsNotificationEvent(RewardType::Cash, 1, s); },
       {NT::AdsNotification}},
      {"research", [](SponsorData&) { EventManager::DoFireResearchNotificationEvent(); }, {NT::ResearchNotification}},
      {"prestige", [](SponsorData&) { EventManager::DoFirePrestigeNotification(); },
       {NT::PrestigeAvailableNotification}},
      {"boost", [](SponsorData&) { EventManager::DoFireBoostNotification(); }, {NT::BoostAvailableNotification}},
      {"epic", [](SponsorData&) { EventManager::DoFireEpicReasearchNotification(); }, {NT::EpicResearchNotification}},
      {"platinum", [](SponsorData&) { EventManager::DoFireTrophyCabnetNotificationPlatinum(); },
       {NT::TrophyCabnetNotificationPlatinum}},
      {"gold", [](SponsorData&) { EventManager::DoFireTrophyCabnetNotificationGold(); },
       {NT::TrophyCabnetNotificationGold}},
      {"kennel", [](SponsorData&) { EventManager::DoFireDogKennelNotificationEvent(); }, {NT::DogKennelNotification}},
      {"sign-in", [](SponsorData&) { EventManager::DoFireGPSignInNotificationEvent(); }, {NT::GPSignInNotification}},
      {"virality", [](SponsorData&) { EventManager::DoFireViralityOnBoardingNotification(); }, {}},
      {"puzzle", [](SponsorData&) { EventManager::DoFirePuzzlePieceFound(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The column is shared by all rows while the controller is new in each, so the earlier
    // additions must go before counting.
    column.added.clear();
    Make();
    for (int i = 0; i < 3; ++i) c.raise(sponsor);
    EXPECT_EQ(Kinds(), c.expected);
    // An event refused by its kind's rule must not reach the column either: three daily bonuses
    // give two records and two additions, not three.
    EXPECT_EQ(column.added.size(), c.expected.size());
    controller.reset();
  }
  // A destroyed controller hears nothing more.
  column.added.clear();
  // Research was accepted from a live controller in its row above, so silence here can only come
  // from the destruction.
  EventManager::DoFireResearchNotificationEvent();
  EXPECT_TRUE(column.added.empty());
}

TEST_F(NotificationControllerTest, RecordsCarryKindViewAndColour) {
  // Kind picks the view and percentage picks the colour: 80 gets the ordinary warning colour, 100
  // the red one. HouseWarningRules checks that a house warning at 100 turns red as well.
  WarningNotificationModel house(NT::HouseWarningNotification, 80);
  WarningNotificationModel depotFull(NT::ShipingDepotWarningNotification, 100);
  EXPECT_EQ(house.viewType, NotificationViewType::HouseWarningView);
  EXPECT_EQ(house.bgColor, Constants::WarningNotificationColor);
  EXPECT_EQ(depotFull.viewType, NotificationViewType::ShippingDepotWarningView);
  EXPECT_EQ(depotFull.bgColor, Constants::WarningRedNotificationColor);
  GeneralNotificationModel epic(NT::EpicResearchNotification, NotificationViewType::EpicResearchNotificationView);
  EXPECT_EQ(epic.bgColor, Constants::EpicResearchNotificationColor);
  // This record carries the house warning's kind but no view, so code that looks at type alone
  // sees a house warning.
  PuzzlePieceFoundNotificationModel puzzle;
  EXPECT_EQ(puzzle.type, NT::HouseWarningNotification);
  EXPECT_EQ(puzzle.viewType, NotificationViewType::None);
}

TEST_F(NotificationControllerTest, DirectHandlersAddOnceAndPackagesAlways) {
  auto& c = Make();
  c.HandleDragonDenNotification();
  c.HandleDragonDenNotification();
  c.HandleTapResearchSurveyNotification(RewardType::Cash, 1);
  c.HandleTapResearchSurveyNotification(RewardType::Cash, 1);
  // Packages skip the once-per-kind rule. Each call returns its own record, and b's quantity of 20
  // shows that the second was not merged into the first.
  auto a = c.CreatePackageDeliveryNotification(RewardType::Cash, 10);
  auto b = c.CreatePackageDeliveryNotification(RewardType::Cash, 20);
  EXPECT_EQ(Kinds(), (std::vector<NT>{NT::DragonDenNotification, NT::TapResearchSurveyNotification,
                                      NT::PackageNotification, NT::PackageNotification}));
  EXPECT_DOUBLE_EQ(b->quantity, 20);
}

TEST_F(NotificationControllerTest, RemoveByModelRaisesTheEventAndByKindOnlyTheFirstSilently) {
  auto& c = Make();
  auto a = c.CreatePackageDeliveryNotification(RewardType::Cash, 1);
  auto b = c.CreatePackageDeliveryNotification(RewardType::Cash, 2);
  // By kind, the oldest match goes: a leaves, b stays and the count falls from 2 to 1. The column
  // is told, but the event is not raised.
  c.RemoveNotification(NT::PackageNotification);
  EXPECT_EQ(removedEvents.count, 0);
  ASSERT_EQ(c.NotificationAddedCount(NT::PackageNotification), 1);
  EXPECT_EQ(c.GetNotificationModel(NT::PackageNotification), b.get());
  EXPECT_EQ(column.removed, std::vector<NotificationModel*>{a.get()});

  // The record still exists through a, but membership in the list decides, so neither the event
  // nor the column hears of it.
  c.RemoveNotification(*a);  // no longer listed
  EXPECT_EQ(removedEvents.count, 0);
  c.RemoveNotification(*b);
  EXPECT_EQ(removedEvents.count, 1);
  EXPECT_FALSE(c.IsNotificationAdded(NT::PackageNotification));
  EXPECT_EQ(c.GetNotificationModel(NT::PackageNotification), nullptr);
  c.RemoveNotification(NT::PackageNotification);  // absent kind: nothing
  // Two in total: a by kind and b by model. The calls for an unlisted record and an absent kind
  // added nothing.
  EXPECT_EQ(column.removed.size(), 2u);
}

// A view that closes on the removal event and removes its record again retires it once.
TEST_F(NotificationControllerTest, RemovalFromInsideTheRemovalEventRetiresOnce) {
  auto& c = Make();
  auto gift = c.CreatePackageDeliveryNotification(RewardType::Cash, 1);
  struct Reentrant {
    NotificationController* c;
    // Calls back into the controller for the same record while the outer removal is still running.
    // The nested call has to find nothing left to do, or the removal would recurse or reach the
    // column twice.
    void Hear(NotificationModel& m) { c->RemoveNotification(m); }
  } view{&c};
  EventManager::RemoveNotificationItem.Subscribe(&view, &Reentrant::Hear);
  c.RemoveNotification(*gift);
  // The view is a local, so it must leave the event before it goes out of scope.
  EventManager::RemoveNotificationItem.Unsubscribe(&view, &Reentrant::Hear);
  EXPECT_TRUE(c.notificationList().empty());
  EXPECT_EQ(column.removed.size(), 1u);
}

TEST_F(NotificationControllerTest, TapOpensOnlyABubbleOnScreen) {
  auto& c = Make();
  auto gift = c.CreatePackageDeliveryNotification(RewardType::Cash, 1);
  c.TapNotification(*gift);  // still queued: the column has nothing to press
  EXPECT_FALSE(c.IsViewShown(*gift));
  // Marks the bubble as arrived. The same tap that did nothing above now reaches
  // OpenNotificationView, which adds the record to shown.
  column.inPlace.insert(gift.get());
  c.TapNotification(*gift);
  EXPECT_TRUE(c.IsViewShown(*gift));
  c.RemoveNotification(*gift);
  // Taken over every kind of column call, so the late tap is caught whatever it might ask for.
  const auto calls = column.calls.size();
  c.TapNotification(*gift);  // already removed
  EXPECT_EQ(column.calls.size(), calls);
  // The fake column still holds this record in shown, so the false answer has to come from the
  // controller, which no longer lists it.
  EXPECT_FALSE(c.IsViewShown(*gift));
}

TEST_F(NotificationControllerTest, HouseWarningRules) {
  auto& c = Make();
  EventManager::DoFireHouseWarningNotification(true, 80, false);
  // A raw pointer for identity checks. It is used only up to the replacement below, which takes
  // the record off the list.
  auto* first = c.notificationList().at(0).get();
  EventManager::DoFireHouseWarningNotification(true, 90, true);  // below 100: nothing
  EventManager::DoFireHouseWarningNotification(true, 100, true);  // bubble still flying in
  ASSERT_EQ(c.notificationList().size(), 1u);
  EXPECT_EQ(c.notificationList()[0].get(), first);

  // The bubble lands and the tap opens its view. From here the open view, not the flight, protects
  // the record from being replaced.
  column.inPlace.insert(first);
  c.TapNotification(*first);
  EventManager::DoFireHouseWarningNotification(true, 100, true);  // its view is open
  EXPECT_EQ(c.notificationList()[0].get(), first);

  // Stands for closing the view. The bubble stays in place, so nothing holds the 80 warning back
  // from replacement any longer.
  column.shown.clear();
  EventManager::DoFireHouseWarningNotification(true, 100, false);  // replaced by a red one
  ASSERT_EQ(c.notificationList().size(), 1u);
  EXPECT_EQ(Percent(0), 100.0f);
  EXPECT_EQ(c.notificationList()[0]->bgColor, Constants::WarningRedNotificationColor);
  // Replacing the old warning raises the removal event once; withdrawing the warning at the end of
  // this test leaves the count at 1.
  EXPECT_EQ(removedEvents.count, 1);

  // The listed warning is already at 100, so a repeat with a false last argument neither adds a
  // record nor punches the bubble.
  EventManager::DoFireHouseWarningNotification(true, 100, false);
  EXPECT_TRUE(column.punched.empty());
  EventManager::DoFireHouseWarningNotification(true, 100, true);  // full again: punch, no add
  EXPECT_EQ(column.punched.size(), 1u);
  EXPECT_EQ(c.notificationList().size(), 1u);

  // A false first argument withdraws the warning.
  EventManager::DoFireHouseWarningNotification(false, 0, false);
  EXPECT_TRUE(c.notificationList().empty());
  EXPECT_EQ(removedEvents.count, 1);  // removal by kind raises nothing
}

TEST_F(NotificationControllerTest, DepotWarningBesideAnOpenViewAddsOneRedWarningOnly) {
  auto& c = Make();
  EventManager::DoFireShippingDepotWarningNotification(true, 70);
  // Copies the list's pointer, so the record stays valid for the removal below whatever the
  // controller does with its list.
  auto old = c.notificationList().at(0);
  column.inPlace.insert(old.get());
  c.TapNotification(*old);

  // The first raise adds a red warning next to the open one at 70. The other two find a warning at
  // 100 already listed and add nothing, which leaves two records, not four.
  for (int i = 0; i < 3; ++i) EventManager::DoFireShippingDepotWarningNotification(true, 100);
  ASSERT_EQ(c.NotificationAddedCount(NT::ShipingDepotWarningNotification), 2);
  EXPECT_EQ(Percent(1), 100.0f);

  // With the 70 warning gone, the red one moves from index 1 to index 0.
  c.RemoveNotification(*old);  // the view closes
  ASSERT_EQ(c.notificationList().size(), 1u);
  EXPECT_EQ(Percent(0), 100.0f);

  // Without an open view the old warning is replaced.
  EventManager::DoFireShippingDepotWarningNotification(false, 0);
  // This bubble is never marked in place, yet the 50 warning gives way to the one at 100.
  EventManager::DoFireShippingDepotWarningNotification(true, 50);
  EventManager::DoFireShippingDepotWarningNotification(true, 100);
  ASSERT_EQ(c.notificationList().size(), 1u);
  EXPECT_EQ(Percent(0), 100.0f);
}

TEST_F(NotificationControllerTest, SaveKeepsOnlyFinishedMissions) {
  auto& c = Make();
  c.CreatePackageDeliveryNotification(RewardType::Cash, 1);
  auto mission = std::make_shared<GeneralNotificationModel>(NT::MissionCompletedNotification,
                                                            NotificationViewType::MissionCompletedView);
  c.AddNotification(mission);
  EventManager::DoFireNewsNotificationEvent(1);
  // A copy, so the list holds two separate records of the same kind around the news item.
  c.AddNotification(std::make_shared<GeneralNotificationModel>(*mission));
  c.SaveState();
  // The list is package, mission, news, mission. Only the missions are written, and they are
  // numbered 0 and 1 without gaps rather than by list position. The default of -1 would expose a
  // missing key.
  EXPECT_EQ(DatabaseManager::GetInt("NotificationCount", -1), 2);
  EXPECT_EQ(DatabaseManager::GetInt("NotificationType0", -1), 10);
  EXPECT_EQ(DatabaseManager::GetInt("NotificationType1", -1), 10);

  // A reload brings back the missions only, through their records' factory.
  std::vector<NT> asked;
  // The factory is static and captures asked by reference, so it must not run once this body ends;
  // TearDown clears it.
  NotificationController::SetSavedModelFactory([&](NT kind) -> std::shared_ptr<NotificationModel> {
    asked.push_back(kind);
    return std::make_shared<GeneralNotificationModel>(kind, NotificationViewType::MissionCompletedView);
  });
  controller.reset();
  Make();
  // Two requests in all: the factory is not asked about the package or the news item, since
  // neither was saved.
  EXPECT_EQ(asked, (std::vector<NT>{NT::MissionCompletedNotification, NT::MissionCompletedNotification}));
  EXPECT_EQ(Kinds(), (std::vector<NT>{NT::MissionCompletedNotification, NT::MissionCompletedNotification}));
}

TEST_F(NotificationControllerTest, LoadSkipsOtherKindsAndToleratesMissingKeys) {
  // Four entries are announced: 2, 33, 99 and one without a key. Only 33, the sign-in offer, may
  // come back.
  DatabaseManager::SetInt("NotificationCount", 4);
  DatabaseManager::SetInt("NotificationType0", 2);
  DatabaseManager::SetInt("NotificationType1", 33);
  DatabaseManager::SetInt("NotificationType2", 99);
  // entry 3 has no kind: reads as 0 and is skipped
  NotificationController::SetSavedModelFactory([](NT kind) -> std::shared_ptr<NotificationModel> {
    // Builds a record for whatever kind it is given, so the entries missing from the result were
    // turned away by the controller.
    return std::make_shared<GeneralNotificationModel>(kind, NotificationViewType::GPSignInNotificationView);
  });
  Make();
  EXPECT_EQ(Kinds(), std::vector<NT>{NT::GPSignInNotification});
  controller.reset();
  NotificationController::SetSavedModelFactory(nullptr);
  // The four entries are still stored, so the second load reads them again, now with the factory
  // cleared. The 1 stored here comes back as placement IAP.
  DatabaseManager::SetInt("GPSignInNotification", 1);
  Make();  // the game's own records: the sign-in offer comes back with its stored placement
  EXPECT_EQ(Kinds(), std::vector<NT>{NT::GPSignInNotification});
  // The kind alone would also fit a general record; the cast proves that the proper class was
  // built.
  const auto* offer = dynamic_cast<const GPSignInNotificationModel*>(controller->notificationList().front().get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->placement, GPSignInTriggerPlacement::IAP);
}

TEST_F(NotificationControllerTest, BrokenStoredValuesRestoreWhatIsSound) {
  NotificationController::SetSavedModelFactory([](NT kind) -> std::shared_ptr<NotificationModel> {
    return std::make_shared<GeneralNotificationModel>(kind, NotificationViewType::MissionCompletedView);
  });
  struct Case {
    const char* name;
    // Kept as text so that a row can store a value that does not parse as a number.
    const char* count;
    std::vector<const char*> kinds;
    size_t restored;
  };
  const std::vector<Case> cases = {
      {"count not a number", "many", {"10"}, 0},
      {"entry not a number", "2", {"x", "10"}, 1},
      {"count beyond the entries", "2147483647", {"10", "10"}, 2},
      {"negative count", "-3", {"10"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the writes below, which go to the current store. Otherwise entries of an
    // earlier row would still be there to load.
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    DatabaseManager::SetString("NotificationCount", c.count);
    for (size_t i = 0; i < c.kinds.size(); ++i)
      DatabaseManager::SetString("NotificationType" + std::to_string(i), c.kinds[i]);
    Make();
    // A bad entry costs only itself: with "x" and "10" the second still loads. A count of
    // 2147483647 yields just the two entries that exist, and -3 yields none.
    EXPECT_EQ(controller->notificationList().size(), c.restored);
    controller.reset();
  }
}

TEST_F(NotificationControllerTest, ResetKeepsTheLastingKindsAndWritesMatchingEntries) {
  // An older save with more entries than will survive.
  for (int i = 0; i < 5; ++i) DatabaseManager::SetInt("NotificationType" + std::to_string(i), 33);
  // A count of 0 makes the controller start empty although five old entries of kind 33 are still
  // stored.
  DatabaseManager::SetInt("NotificationCount", 0);
  auto& c = Make();
  EventManager::DoFireResearchNotificationEvent();
  c.AddNotification(std::make_shared<GeneralNotificationModel>(NT::MissionCompletedNotification,
                                                               NotificationViewType::MissionCompletedView));
  EventManager::DoFireDailyBonusNotification(4);
  EventManager::DoFireTrophyCabnetNotificationBronze();
  c.CreatePackageDeliveryNotification(RewardType::Cash, 1);
  EventManager::DoFireHouseWarningNotification(true, 50, false);
  // Six records are listed. Research, package and house warning go, one removal event each, and
  // the other three keep their order and are saved as entries 0 to 2.
  c.ResetState();

  EXPECT_EQ(Kinds(), (std::vector<NT>{NT::MissionCompletedNotification, NT::DailyBonusNotification,
                                      NT::TrophyCabnetNotificationBronze}));
  EXPECT_EQ(removedEvents.count, 3);
  EXPECT_EQ(DatabaseManager::GetInt("NotificationCount", -1), 3);
  // Each counted entry names its survivor, not a stale kind of the older save.
  EXPECT_EQ(DatabaseManager::GetInt("NotificationType0", -1), 10);
  EXPECT_EQ(DatabaseManager::GetInt("NotificationType1", -1), 5);
  EXPECT_EQ(DatabaseManager::GetInt("NotificationType2", -1), 24);
  // The bonus value is stored under the record's new index: the bonus comes second among the
  // survivors, so its 4 sits under the key ending in 1.
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("DailyBonusNotificationType1", -1), 4);
}

}  // namespace
