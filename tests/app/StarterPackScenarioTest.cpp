// The timed starter pack through a scripted headless run: a stored running pack counts down
// in play and while away, its HUD button opens the dialog, and the claim goes through the
// store's confirmation to the grant.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

class StarterPackScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("starter-pack");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(StarterPackScenario, ARunningPackCountsDownAndAConfirmedClaimGrantsIt) {
  using engine::DateTime;
  // The same instant as the `--now` flag below, so the stored times are offsets from the launch.
  const DateTime start(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
  // Stores a pack already running with ten minutes to go. The times are converted to local time
  // before storing, while the launch clock is given in UTC.
  scenario::SeedStore(data, [&] {
    // The checks after the claim follow from this text: GoldenWool=2000 adds 2000, and
    // CashAmount=5 adds at least 5,000,000 cash. The dog is reported as 5, not as the 20 written
    // here.
    Configs::SetStarterPackData("Durration=10;GoldenWool=2000;CashAmount=5;DogID=20;MultiplierValue=20");
    DatabaseManager::SetBool(Constants::IsStarterPackRunning, true);
    DatabaseManager::SetInt(Constants::SPInitialTime, 10);
    DatabaseManager::SetTime(Constants::SPStartTime, start.AddMinutes(10).ToLocalTime());
    DatabaseManager::SetTime(Constants::SPNotification, start.AddMinutes(9).ToLocalTime());
    DatabaseManager::SetTime(Constants::SPNotification1, start.AddMinutes(10).ToLocalTime());
  });
  const scenario::ScenarioRun run = scenario::Play("starter_pack.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // An exact count, because the indexes below pick states by position and one extra printed line
  // would shift them.
  ASSERT_EQ(run.states.size(), 5u) << run.out;  // the script's four and the quit's
  auto left = [&](std::size_t i) { return run.states[i]["packs"]["starter"]["secondsLeft"].get<double>(); };

  const auto& first = run.states[0];
  EXPECT_TRUE(first["packs"]["starter"]["running"].get<bool>());
  EXPECT_FALSE(first["packs"]["random"]["running"].get<bool>());
  EXPECT_GT(left(0), 0.0);
  // Differences between states are compared rather than absolute values, so the time taken to
  // reach the first state does not matter. If 590 seconds were left there, about 530 and then 439
  // would follow, each step within half a second.
  EXPECT_NEAR(left(0) - left(1), 60.0, 0.5);
  EXPECT_NEAR(left(1) - left(2), 91.0, 0.5);

  const auto& last = run.states[3];
  EXPECT_FALSE(last["packs"]["starter"]["running"].get<bool>());
  EXPECT_EQ(left(3), 0.0);
  EXPECT_TRUE(last["packs"]["starter"]["claimed"].get<bool>()) << "the dialog was seen";
  // Measured from state 2, the last one before the claim, so earlier earnings stay out of the
  // difference.
  EXPECT_DOUBLE_EQ(last["goldenWool"].get<double>() - run.states[2]["goldenWool"].get<double>(), 2000.0);
  EXPECT_GE(last["cash"].get<double>() - run.states[2]["cash"].get<double>(), 5'000'000.0);
  // Leaves under 100,000 for what the farm earns between the two states, so a pack granted twice,
  // at 10,000,000, would fail here.
  EXPECT_LT(last["cash"].get<double>() - run.states[2]["cash"].get<double>(), 5'100'000.0) << "the pack and the ticks";
  EXPECT_EQ(last["dogs"]["inUse"], 5);
  const auto& owned = last["dogs"]["owned"];
  EXPECT_NE(std::find(owned.begin(), owned.end(), 5), owned.end()) << last["dogs"].dump();
  EXPECT_EQ(last["shop"]["amountPaid"], 5);
}

}  // namespace
