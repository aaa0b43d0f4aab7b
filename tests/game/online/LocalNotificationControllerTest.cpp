// The reminders the game schedules when it goes to the background, in the launched game
// scene over a clock that stands still, on the recording notification service.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/image/Png.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloIsoController.h"
#include "game/offers/BoostsController.h"
#include "game/offers/EasterController.h"
#include "game/offers/StarterPack.h"
#include "game/online/LocalNotificationController.h"
#include "game/progression/MissionController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/Language.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Delays = std::map<int, double>;  // id -> seconds from the pause

// Fixes the clock, so that a reminder's delay can be compared with an exact number of seconds.
// Launching is left to the tests, because one of them has to set the starter pack's data first.
class LocalNotificationControllerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
  }
  void TearDown() override {
    // The scene goes down while the fixed clock is still installed. Forced random numbers are
    // cleared, so one left unused cannot reach the next test.
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
    engine::Random::ClearForced();
  }
  void Launch() {
    ASSERT_TRUE(LaunchGame());
    RunSeconds(1.0);  // the launch's resume step
  }

  // Measures against the same clock the scheduling used, so 0 means due now. Two reminders with
  // one id would show as a single entry.
  Delays Scheduled() const {
    Delays delays;
    for (const auto& n : notifications->Scheduled()) delays[n.id] = (n.fireTime - DateTime::UtcNow()).TotalSeconds();
    return delays;
  }
  // The set a pause schedules, then back again (which cancels it).
  Delays Pause() {
    // The set has to be read between the two calls, since coming back cancels it.
    Frames().SetApplicationPaused(true);
    Delays set = Scheduled();
    Frames().SetApplicationPaused(false);
    RunSeconds(1.0);
    return set;
  }

  SiloIsoController& Silos() { return *Game().isoController->siloIsoController; }
  std::shared_ptr<engine::FakeClockSource> clock;
};

// Runs one pause per row and compares every id and delay with the three day reminders plus the
// row's extras. The rows share one launched game, so each sets all its conditions anew.
TEST_F(LocalNotificationControllerTest, APauseSchedulesTheSetItsConditionsAllow) {
  Launch();
  GameController& game = Game();
  HouseIsoController& houses = *game.isoController->houseIsoController;
  TrophyCabnetController& cabinet = *game.isoController->trophyCabnet;
  MissionController& missions = *game.missionController;
  EasterController& easter = *game.easterController;
  const double cap = Silos().GetAwayTimeCap() * 60.0;
  ASSERT_GT(cap, 0.0);
  // Room for any goal below, so a house clones a whole minute at any rate.
  for (const auto& house : houses.HouseModelList()) {
    house->MaxCapacityAfterResearch = 100'000.0;
    house->CurrentUtilization = 0.0;
  }
  // Read after the maximum is raised, because the goals below are set to exactly this capacity or
  // to one above it.
  const double capacity = houses.GetTotalCapacity();
  const int missionsAtLoad = missions.currentMissionId;
  // One, three and seven days in seconds, expected at every pause.
  const Delays days = {{3, 86'400.0}, {4, 259'200.0}, {5, 604'800.0}};

  struct Case {
    const char* name;
    float countedMinutes;  // away time earlier pauses left uncollected
    bool chainDone, cabinetReady;
    float clonesPerHouse;      // sheep a minute, 0: no cloning
    // The herd is put this many minutes of cloning short of the goal.
    double minutesToGoal;      // at the cloning rate
    bool goalAboveCapacity;
    bool easterOn;
    double saleHoursLeft;
    Delays extra;  // beside the days: the silos' and any other
  };
  const double trophy = 30.0 * 60.0;
  // Id 1 is due after what is left of the cap: 20 minutes already counted bring it 1200 seconds
  // forward, and past the cap it stays at 0 instead of turning negative. Id 7 needs the mission
  // chain done, the cabinet started, cloning under way and a goal that the houses can hold and
  // that is reached within the cap; 30 minutes to go give 1800 seconds. Id 6 needs both the event
  // switched on and sale time left.
  const Case cases[] = {
      {"a plain pause", 0, false, false, 0, 0, false, false, 0, {{1, cap}}},
      {"silos part counted", 20, false, false, 0, 0, false, false, 0, {{1, cap - 20 * 60.0}}},
      {"silos already at their cap: due at once", float(cap / 60.0) + 5, false, false, 0, 0, false, false, 0, {{1, 0.0}}},
      {"the goal within the silos' cap", 0, true, true, 2, 30, false, false, 0, {{1, cap}, {7, trophy}}},
      {"the goal beyond the silos' cap", 0, true, true, 2, cap / 60.0 + 1, false, false, 0, {{1, cap}}},
      {"no cloning: no date for the goal", 0, true, true, 0, 30, false, false, 0, {{1, cap}}},
      {"a goal the houses cannot hold", 0, true, true, 2, 30, true, false, 0, {{1, cap}}},
      {"missions still to do", 0, false, true, 2, 30, false, false, 0, {{1, cap}}},
      {"the cabinet not started", 0, true, false, 2, 30, false, false, 0, {{1, cap}}},
      {"the Easter sale", 0, false, false, 0, 0, false, true, 5, {{1, cap}, {6, 5 * 3600.0}}},
      {"the Easter sale over", 0, false, false, 0, 0, false, true, -1, {{1, cap}}},
      {"the Easter event off during a sale", 0, false, false, 0, 0, false, false, 5, {{1, cap}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseManager::SetFloat(SiloIsoController::kPauseIntervalKey, c.countedMinutes);
    // An id equal to the list's size is one past the last mission, which stands for a finished
    // chain.
    missions.currentMissionId = c.chainDone ? int(missions.missionList.size()) : missionsAtLoad;
    cabinet.isTrophyCabnetInitialized = c.cabinetReady;
    houses.sheepProduceInternaly = c.clonesPerHouse;
    // Taken after the houses' rate is set, because the gap to the goal is worked out from it.
    const double rate = BoostsController::GetSheepPerMinute(1.0f);
    cabinet.currentGoal = float(c.goalAboveCapacity ? capacity + 1.0 : capacity);
    // At a rate of 10 with 30 minutes to go, the count starts 300 below the goal. Without cloning
    // the 2.0 still leaves a gap of 60; a rate of 0 would put the count at the goal.
    cabinet.currentSheepCount = cabinet.currentGoal - (rate > 0 ? rate : 2.0) * c.minutesToGoal;
    Configs::kEasterEnabled = c.easterOn;
    // With 5 hours left the sale began SaleHours - 5 hours ago; with -1 it ended an hour ago.
    easter.easterStartTime = DateTime::Now() - TimeSpan::FromHours(easter.SaleHours - c.saleHoursLeft);
    Delays expected = days;
    expected.insert(c.extra.begin(), c.extra.end());
    const Delays got = Pause();
    // Equal sizes and every expected id found together mean that no other reminder was scheduled.
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (const auto& [id, seconds] : expected) {
      ASSERT_TRUE(got.count(id)) << id;
      EXPECT_NEAR(got.at(id), seconds, 0.002) << id;
    }
  }
}

TEST_F(LocalNotificationControllerTest, TheSetCarriesTheStarterPacksRemindersAndTheChannelsLook) {
  // The duration of 10 is in minutes: the delays below are 540 seconds, a minute before the end,
  // and 600, the end itself.
  Configs::SetStarterPackData("Durration=10;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20");
  Launch();
  Game().starterPack->CreateStarterPack();
  // Forced after the launch, so that the launch cannot use it up. The 3 picks the silos' third
  // text, checked below.
  engine::Random::ForceInts({3});
  // The game stays paused, since coming back would cancel the set that the loop reads.
  Frames().SetApplicationPaused(true);
  const Delays set = Scheduled();
  EXPECT_NEAR(set.at(10), 9 * 60.0, 0.002);
  EXPECT_NEAR(set.at(11), 10 * 60.0, 0.002);
  const Language& language = *Language::Instance();
  for (const auto& n : notifications->Scheduled()) {
    EXPECT_EQ(n.channelId, "CustomNotificationChannel") << n.id;
    EXPECT_EQ(n.smallIcon, "ic_stat_sheep") << n.id;
    EXPECT_EQ(n.largeIcon, "ic_launcher") << n.id;
    EXPECT_TRUE(n.autoCancel) << n.id;
    if (n.id == 1) {
      EXPECT_EQ(n.title, language.GetText("TitleTextLocalNotification"));
      EXPECT_EQ(n.text, LocalNotificationController::EscapeMarkup(language.GetText("SilosLocalNotification3")));
    }
  }
}

// Each row schedules id 10 again and the list still holds one entry, so a new reminder replaces
// the one with its id. An ampersand that already begins an entity is escaped too, so the text
// shows as it was written.
TEST_F(LocalNotificationControllerTest, TextsReachTheServiceWithTheirMarkupEscapedAndTitlesAsTheyCome) {
  Launch();
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {{"plain", "plain"},
               {"Fish & <b>chips</b>", "Fish &amp; &lt;b&gt;chips&lt;/b&gt;"},
               {"&amp; stays text", "&amp;amp; stays text"},
               {"", ""}};
  for (const Case& c : cases) {
    Game().localNotificationController->CreateStarterPackNotification(10, 5.0f, c.text, "A & <B>");
    const auto scheduled = notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].text, c.escaped) << c.text;
    EXPECT_EQ(scheduled[0].title, "A & <B>");
  }
}

TEST_F(LocalNotificationControllerTest, RemindersDueWhileTheGameIsInFrontAreDropped) {
  Launch();
  // A pack grant schedules the set during play; the silos are at their cap, so theirs is due now.
  DatabaseManager::SetFloat(SiloIsoController::kPauseIntervalKey, Silos().GetAwayTimeCap() + 1.0f);
  // No pause comes before this call in the test, so the pause time is stamped by hand.
  SiloIsoController::StampPauseTime();
  Game().localNotificationController->CreateNotifications();
  RunSeconds(0.1);
  EXPECT_EQ(notifications->Deliveries(),
            (std::vector<engine::NotificationDelivery>{{1, engine::NotificationOutcome::Dropped}}));
  ASSERT_FALSE(notifications->Scheduled().empty());
  EXPECT_EQ(notifications->Scheduled().front().id, 3);
  // In the background, the same reminder is delivered.
  Frames().SetApplicationPaused(true);
  // Pausing alone settles nothing: the last outcome is still the earlier drop. The delivery is
  // seen once the game comes back.
  EXPECT_EQ(notifications->Deliveries().back(),
            (engine::NotificationDelivery{1, engine::NotificationOutcome::Dropped}));
  Frames().SetApplicationPaused(false);
  EXPECT_EQ(notifications->Deliveries().back(),
            (engine::NotificationDelivery{1, engine::NotificationOutcome::Recorded}));
}

// The constructor writes the icons, so the test makes controllers by hand and launches no game.
TEST_F(LocalNotificationControllerTest, TheIconsAreWrittenOnceAsPicturesInTheDataFolder) {
  const auto small = engine::Paths::DataFolder() / "ic_stat_sheep.png";
  const auto large = engine::Paths::DataFolder() / "ic_launcher.png";
  // Files left by earlier runs would hide a constructor that writes nothing. Removing a file that
  // is not there is no error.
  std::filesystem::remove(small);
  std::filesystem::remove(large);
  LocalNotificationController first;
  struct Case {
    std::filesystem::path file;
    int side;
  } cases[] = {{small, 96}, {large, 192}};
  for (const Case& c : cases) {
    const auto bytes = engine::Files::Current().TryReadBytes(c.file);
    ASSERT_TRUE(bytes) << c.file;
    engine::Texture picture;
    ASSERT_TRUE(engine::Png::Decode(*bytes, picture)) << c.file;
    EXPECT_EQ(picture.width(), c.side);
    EXPECT_EQ(picture.height(), c.side);
  }
  // A file already there is left as it is; a missing one is written again.
  engine::Files::Current().WriteText(small, "kept");
  std::filesystem::remove(large);
  LocalNotificationController second;
  EXPECT_EQ(engine::Files::Current().ReadText(small), "kept");
  EXPECT_TRUE(std::filesystem::is_regular_file(large));
  // This file now holds text, not a picture; with it gone, the next controller writes a proper
  // icon.
  std::filesystem::remove(small);
}

}  // namespace
