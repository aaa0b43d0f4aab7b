// The daily gift on a launched farm with a settable wall clock and forced draws: the first
// gift a minute into a new farm, availability after 24 hours, the draw over the table's
// chances, one payment per announcement, and the view's countdown from the announcement.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/offers/DailyRewardController.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/NotificationController.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Checks the daily gift with time and chance both under the test's control. A claim time goes into
// the store with StoreClaim and reaches the controller through LoadTime, a gift is drawn from the
// current table, announced by NotifyForDailyReward and paid by ClaimDailyBonus. Tests may enter
// this chain at any step by writing the reward field themselves.
class DailyRewardControllerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
  }
  void TearDown() override {
    // Forced draws are shared by the whole process, so any left unused would decide the draws of a
    // later test.
    engine::Random::ClearForced();
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
  }

  DailyRewardController& Gift() { return *Game().dailyRewardController; }
  double GoldenWool() { return Game().currencyController->GoldenWool(); }
  int Bubbles() { return Game().notificationController->NotificationAddedCount(NotificationType::DailyBonusNotification); }
  // Writes the store and nothing else. The controller keeps its own copy of the date, so a test
  // must call LoadTime before the new claim time counts.
  void StoreClaim(DateTime at) { DatabaseManager::SetString(DailyRewardController::kClaimTimeKey, std::to_string(at.ToBinary())); }

  // Replaces the gift table by rows of (id, amount, chance).
  void UseTable(const std::vector<std::pair<int, float>>& rows) {
    // A whole new table is built and swapped in, so no row of the game's own table takes part in
    // the draw.
    auto table = std::make_shared<DailyRewardMetaData>();
    int id = 0;
    for (const auto& [amount, chance] : rows) {
      auto row = std::make_shared<DailyRewardData>();
      // The ids follow the order of the rows, starting at 1, which lets a test name the row it
      // expects by its position.
      row->rewardID = ++id;
      row->rewardAmount = amount;
      row->rewardProbability = chance;
      table->AddRewardData(row);
    }
    Game().dailyRewardMetaData = table;
  }

  std::shared_ptr<engine::FakeClockSource> clock;
};

TEST_F(DailyRewardControllerTest, ANewFarmGetsItsFirstGiftAtSixtyPointTwelveSecondsAndTheNextCheckAnnouncesIt) {
  ASSERT_TRUE(LaunchGame());
  ASSERT_TRUE(DatabaseManager::HasKey(DailyRewardController::kClaimTimeKey)) << "a first run stores a claim time";
  // 60110 ms is just short of the 60.12 seconds, and the 20 ms added next make 60130, just past
  // them.
  clock->Advance(TimeSpan::FromMilliseconds(60110));
  EXPECT_FALSE(Gift().IsDailyBonusAvailable());
  clock->Advance(TimeSpan::FromMilliseconds(20));
  EXPECT_TRUE(Gift().IsDailyBonusAvailable());
  ASSERT_TRUE(Gift().CurrentReward());
  // Being available and being announced are separate states: the gift is ready here, but no check
  // has run yet to announce it.
  EXPECT_FALSE(Gift().notified);
  // The clock is already past the wait, so these frames are there to let the next periodic check
  // come round.
  RunSeconds(10.1);
  EXPECT_TRUE(Gift().notified);
  EXPECT_EQ(Bubbles(), 1);
}

TEST_F(DailyRewardControllerTest, TheGiftIsAvailableTwentyFourHoursAfterTheClaimAndNotWithTheClockSetBack) {
  ASSERT_TRUE(LaunchGame());
  const DateTime now = DateTime::Now();
  struct Case {
    TimeSpan sinceClaim;
    bool available;
  };
  // The span of 3 days 5 hours has an hours part of 5, so it would fail if that part were compared
  // in place of the total. The one of minus 49 hours is longer than a day in size, so it would
  // pass as available if the sign were dropped.
  const Case cases[] = {
      {TimeSpan(23, 59, 59), false},
      {TimeSpan(24, 0, 0), true},
      {TimeSpan(3, 5, 0, 0), true},
      {TimeSpan(-1, 0, 0), false},            // the claim lies ahead: the clock went back
      {TimeSpan(-2, -1, 0, 0), false},
  };
  for (const Case& c : cases) {
    StoreClaim(now - c.sinceClaim);
    // Makes the controller take over the claim time just stored.
    Gift().LoadTime();
    EXPECT_EQ(Gift().IsDailyBonusAvailable(), c.available) << c.sinceClaim.TotalHours() << " h";
  }
}

TEST_F(DailyRewardControllerTest, TheDrawTakesTheFirstRowWhoseRunningChanceReachesIt) {
  ASSERT_TRUE(LaunchGame());
  UseTable({{5, 50}, {10, 30}, {25, 20}});
  // The running chances are 50, 80 and 100, and a row is taken when its running chance is at least
  // the draw. So 50 still falls to row 1 and 51 to row 2, 80 to row 2 and 81 to row 3.
  const std::pair<int, int> draws[] = {{0, 1}, {50, 1}, {51, 2}, {80, 2}, {81, 3}, {99, 3}};
  for (const auto& [a, id] : draws) {
    engine::Random::ForceInts({a});
    auto row = Gift().GenerateReward();
    ASSERT_TRUE(row) << a;
    EXPECT_EQ(row->rewardID, id) << a;
  }
}

TEST_F(DailyRewardControllerTest, ADrawOfNoGiftAnnouncesNothingAndTheNextCheckDrawsAgain) {
  ASSERT_TRUE(LaunchGame());
  UseTable({{5, 50}, {10, 40}});  // the chances add up to 90
  // A claim 25 hours old makes the gift available, so the missing reward is the one thing that
  // holds the announcement back.
  StoreClaim(DateTime::Now() - TimeSpan(25, 0, 0));
  Gift().LoadTime();
  // 95 lies above the last running chance of 90, so no row is reached and the draw gives null.
  engine::Random::ForceInts({95});
  Gift().reward = Gift().GenerateReward();
  EXPECT_FALSE(Gift().reward);
  const int before = Bubbles();
  Gift().NotifyForDailyReward();
  EXPECT_FALSE(Gift().notified) << "no gift is announced without a chosen one";
  // 60 is above 50 and not above 90, so the second row, with its amount of 10, is drawn.
  engine::Random::ForceInts({60});
  Gift().CheckForReward();
  ASSERT_TRUE(Gift().reward);
  EXPECT_EQ(Gift().reward->rewardAmount, 10);
  EXPECT_TRUE(Gift().notified);
  EXPECT_EQ(Bubbles(), before + 1);
}

class GiftTableWithoutChances : public DailyRewardControllerTest,
                                public ::testing::WithParamInterface<std::vector<std::pair<int, float>>> {};

TEST_P(GiftTableWithoutChances, AnnouncesNothingAndLogsOneError) {
  ASSERT_TRUE(LaunchGame());
  UseTable(GetParam());
  // Drops a gift already chosen from the game's own table, so that the checks have to draw from
  // the new one.
  Gift().reward = nullptr;
  StoreClaim(DateTime::Now() - TimeSpan(25, 0, 0));
  Gift().LoadTime();
  // Clears what the launch logged, so that the count below covers the three checks alone.
  logged.clear();
  for (int check = 0; check < 3; ++check) Gift().CheckForReward();
  EXPECT_FALSE(Gift().notified);
  int errors = 0;
  for (const Logged& l : logged)
    if (l.type == engine::LogType::Error && l.message.find("daily gift table") != std::string::npos) ++errors;
  // Three checks but one error: the controller reports an unusable table once and doesn't repeat
  // it at each check.
  EXPECT_EQ(errors, 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, GiftTableWithoutChances,
                         ::testing::Values(std::vector<std::pair<int, float>>{},
                                           std::vector<std::pair<int, float>>{{5, 0}, {10, 0}}));

TEST_F(DailyRewardControllerTest, AnAnnouncedGiftIsPaidOnceAndTheNextComesADayAfterTheClaim) {
  ASSERT_TRUE(LaunchGame());
  // A single row with a chance of 100 is reached by any draw, so nothing needs forcing.
  UseTable({{25, 100}});
  Gift().reward = Gift().GenerateReward();
  const double wool = GoldenWool();
  Gift().ClaimDailyBonus();
  EXPECT_EQ(GoldenWool(), wool) << "nothing is paid before the gift is announced";

  Gift().NotifyForDailyReward();
  Gift().ClaimDailyBonus();  // collect
  Gift().ClaimDailyBonus();  // and close, in one opening
  // Claimed twice but paid once: the first claim clears the announcement, and without one a claim
  // pays nothing, as the early call above showed.
  EXPECT_EQ(GoldenWool(), wool + 25);
  EXPECT_FALSE(Gift().notified);
  // The claim moved the stored time to now, so the 24 hours start over.
  EXPECT_FALSE(Gift().IsDailyBonusAvailable());
  const std::string stored = DatabaseManager::GetString(DailyRewardController::kClaimTimeKey, "");
  EXPECT_EQ(stored, std::to_string(DateTime::Now().ToBinary())) << "the claim time is kept as decimal ticks";
  clock->Advance(TimeSpan(24, 0, 0));
  EXPECT_TRUE(Gift().IsDailyBonusAvailable());
}

TEST_F(DailyRewardControllerTest, AnUnreadableClaimTimeReadsAsNowWithAnError) {
  ASSERT_TRUE(LaunchGame());
  DatabaseManager::SetString(DailyRewardController::kClaimTimeKey, "yesterday");
  logged.clear();
  Gift().LoadTime();
  // An exact match is possible because the fake clock stands still between the two readings.
  EXPECT_EQ(Gift().oldDate, DateTime::Now());
  EXPECT_TRUE(LoggedError("DailyBonusClaimTimeKey") || LoggedError("claim time"));
}

TEST_F(DailyRewardControllerTest, TheViewCountsTwentyFourHoursDownFromTheAnnouncement) {
  ASSERT_TRUE(LaunchGame());
  UseTable({{5, 100}});
  Gift().reward = Gift().GenerateReward();
  Gift().NotifyForDailyReward();
  auto* object = engine::GameObject::Create("DailyBonusViewUnderTest");
  auto* view = object->AddComponent<DailyRewardViewController>();
  // The view is put together by hand, without its prefab, so the label and the controller that
  // UpdateTimer uses must be set first.
  view->timerText = engine::GameObject::Create("Timer", object->transform())->AddComponent<engine::ui::Text>();
  view->dailyRewardController = &Gift();
  clock->Advance(TimeSpan(1, 2, 3));
  view->UpdateTimer();
  // 24:00:00 less 1:02:03 is 22:57:57.
  EXPECT_EQ(view->timerText->text(), "22:57:57");
  // A gift left uncollected past a day counts on below zero.
  clock->Advance(TimeSpan(23, 0, 0));
  view->UpdateTimer();
  // 24:02:03 have passed, so -2 minutes and -3 seconds remain. Each part is printed with its own
  // sign, and the hours come to a plain 00.
  EXPECT_EQ(view->timerText->text(), "00:-02:-03");
}

}  // namespace
