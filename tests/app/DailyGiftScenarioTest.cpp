// The daily gift played by touch through a scripted headless run: the first gift a minute
// into a new farm, paid once through its view, no second bubble the same day, and the next
// gift a day later.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

// The folder is emptied on both sides of each test, so a claim left in the store by an aborted run
// cannot hold back the first gift here.
class DailyGiftScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("daily-gift");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(DailyGiftScenario, TheGiftComesAMinuteInIsPaidOnceAndComesAgainADayLater) {
  // The store has to be written before Play, which runs on the same folder.
  scenario::SeedStore(data, [] { DatabaseManager::SetDouble("HouseUtilizationKey1", 20); });
  const scenario::ScenarioRun run = scenario::Play("daily_gift.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 4u) << run.out;

  const auto& start = run.states[0];
  ASSERT_TRUE(start["dailyGift"]["amount"].is_number()) << start["dailyGift"].dump();
  EXPECT_FALSE(start["dailyGift"]["available"]) << "a new farm waits about a minute for its first gift";
  // Kept from before the claim, because the claim replaces the amount: with 50 wool and a gift of
  // 5 here, the next state must show 55.
  const double first = start["dailyGift"]["amount"].get<double>();

  const auto& claimed = run.states[1];
  EXPECT_DOUBLE_EQ(claimed["goldenWool"].get<double>(), start["goldenWool"].get<double>() + first);
  EXPECT_FALSE(claimed["dailyGift"]["announced"]);
  EXPECT_FALSE(claimed["dailyGift"]["available"]);
  EXPECT_LT(claimed["dailyGift"]["sinceClaim"].get<double>(), 2.0);
  ASSERT_TRUE(claimed["dailyGift"]["amount"].is_number());
  // After the claim the amount already belongs to the next gift, so it is read here for the sum
  // checked a day later.
  const double second = claimed["dailyGift"]["amount"].get<double>();

  const auto& sameDay = run.states[2];
  // Compared with the state after the claim rather than with zero, so bubbles of other kinds may
  // be up as long as nothing changes.
  EXPECT_EQ(sameDay["ui"]["bubbles"], claimed["ui"]["bubbles"]) << "no new bubble the same day";
  EXPECT_FALSE(sameDay["dailyGift"]["announced"]);
  EXPECT_DOUBLE_EQ(sameDay["goldenWool"].get<double>(), claimed["goldenWool"].get<double>());

  const auto& nextDay = run.states[3];
  EXPECT_DOUBLE_EQ(nextDay["goldenWool"].get<double>(), sameDay["goldenWool"].get<double>() + second);
  EXPECT_FALSE(nextDay["dailyGift"]["announced"]);
  EXPECT_LT(nextDay["dailyGift"]["sinceClaim"].get<double>(), 2.0);
}

}  // namespace
