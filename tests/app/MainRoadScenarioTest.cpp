// The farm's main road as outside checks see it: scripted headless runs of the game.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

// The farm's runs, the first-run tutorial done.
ScenarioRun Play(const std::string& script, const fs::path& data) {
  scenario::SeedTutorialDone(data);
  return scenario::Play(script, data, "--now 2026-03-01T09:00:00");
}

class MainRoadScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("road");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(MainRoadScenario, ClonesBecomeShearedWoolAndCashThatResumesNextLaunch) {
  const ScenarioRun first = Play("main_road.txt", data);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  // The script's four states, then the end-of-run report.
  ASSERT_EQ(first.states.size(), 5u) << first.out;
  const auto& arrived = first.states[0];
  const std::vector<std::string> keys = {"frames", "gameTime", "loadedTime", "tutorial", "cash", "cashPerSecond",
                                         "goldenWool", "spiritWool", "builderOrbs", "woolLevel", "houseLevels",
                                         "houseSheep", "houseCapacity", "runningSheep", "vehicles", "woolPerMinute",
                                         "shippingCap"};
  auto key = arrived.begin();
  for (const auto& expected : keys) {
    ASSERT_NE(key, arrived.end()) << expected;
    EXPECT_EQ(key.key(), expected);
    ++key;
  }
  EXPECT_FALSE(arrived["tutorial"].get<bool>());
  EXPECT_EQ(arrived["houseLevels"][0], 1);
  EXPECT_DOUBLE_EQ(arrived["houseSheep"][0].get<double>(), 5.0);
  EXPECT_EQ(arrived["runningSheep"], 0);
  const double rate = arrived["woolPerMinute"].get<double>() / 5.0;
  EXPECT_GT(rate, 0.0);
  EXPECT_DOUBLE_EQ(arrived["woolPerMinute"].get<double>(), 5.0 * rate);

  // Between states the cash grows by cash per second times the time, within one tick.
  for (std::size_t i = 1; i < 3; ++i) {
    const auto& a = first.states[i - 1];
    const auto& b = first.states[i];
    const double perSecond = b["cashPerSecond"].get<double>();
    ASSERT_GT(perSecond, 0.0);
    const double elapsed = b["gameTime"].get<double>() - a["gameTime"].get<double>();
    const double gained = b["cash"].get<double>() - a["cash"].get<double>();
    EXPECT_NEAR(gained, perSecond * elapsed, perSecond * 1.1) << i;
  }

  // Time away stands the game still.
  const auto& before = first.states[2];
  const auto& after = first.states[3];
  EXPECT_EQ(after["gameTime"], before["gameTime"]);
  EXPECT_EQ(after["cash"], before["cash"]);

  // The next launch on the same folder resumes the farm.
  const ScenarioRun second = Play("resume.txt", data);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  ASSERT_FALSE(second.states.empty());
  const auto& resumed = second.states[0];
  EXPECT_EQ(resumed["houseLevels"], after["houseLevels"]);
  EXPECT_DOUBLE_EQ(resumed["houseSheep"][0].get<double>(), 5.0);
  EXPECT_GE(resumed["cash"].get<double>(), after["cash"].get<double>());
}

TEST_F(MainRoadScenario, TheSameRunGivesTheSameOutput) {
  const ScenarioRun a = Play("main_road.txt", data);
  fs::remove_all(data);
  const ScenarioRun b = Play("main_road.txt", data);
  ASSERT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.out, b.out);
}

}  // namespace
