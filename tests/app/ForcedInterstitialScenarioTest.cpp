// Forced interstitials through a scripted headless run on the simulated ads network: a
// second-session player who has paid nothing sees them no sooner than three minutes after
// the ads started, then one every three minutes or a little more (the next 40-second
// attempt after the spacing has passed); the rewarded icon never shows for a player who is
// not yet activated.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

class ForcedInterstitialScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("forced-interstitial");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(ForcedInterstitialScenario, ComesAfterTheSpacingAndThenOnItsCadence) {
  scenario::SeedStore(data, [] {
    // The launch counts one more session: this one is the second.
    DatabaseManager::SetInt("SessionNumber", 1);
    DatabaseManager::SetBool("ActivatedUser", false);
  });
  const scenario::ScenarioRun run =
      scenario::Play("forced_interstitial.txt", data, "--ads sim --now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 3u) << run.out;

  const auto& first = run.states[0]["ads"];
  ASSERT_EQ(first["interstitialAt"].size(), 1u) << run.states[0].dump();
  EXPECT_EQ(first["showing"], "interstitial");
  const double startedAt = first["startedAt"].get<double>();
  const double shownAt = first["interstitialAt"][0].get<double>();
  EXPECT_GE(shownAt - startedAt, 180.0);

  // Closed, then 150 s later still the one show.
  EXPECT_EQ(run.states[1]["ads"]["interstitialAt"].size(), 1u) << run.states[1].dump();
  EXPECT_TRUE(run.states[1]["ads"]["showing"].is_null());

  const auto& last = run.states[2]["ads"];
  ASSERT_EQ(last["interstitialAt"].size(), 2u) << run.states[2].dump();
  const double apart = last["interstitialAt"][1].get<double>() - shownAt;
  EXPECT_GE(apart, 180.0);
  EXPECT_LE(apart, 220.0);

  for (const auto& state : run.states) {
    EXPECT_EQ(state["interstitialRules"]["icon"], false);
    EXPECT_EQ(state["interstitialRules"]["multiplier"], 1);
  }
}

}  // namespace
