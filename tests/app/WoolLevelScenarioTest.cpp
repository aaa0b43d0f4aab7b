// A wool-level move as outside checks see it: a scripted headless run on a farm whose
// tutorial is done and which holds a large store of spirit wool, played by touch from the
// next-level bubble to the celebration's close, then the farm played again and relaunched.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;
using Json = nlohmann::ordered_json;

class WoolLevelScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("woollevel");
  void SetUp() override {
    fs::remove_all(data);
    scenario::SeedStore(data, [] { DatabaseManager::SetDouble("TotalSpiritWoolsNew", 1e6); });
  }
  void TearDown() override { fs::remove_all(data); }

  std::map<std::pair<std::string, bool>, int> AnalyticsLines(const std::string& name) const {
    return scenario::AnalyticsLines(data, name);
  }
};

void ExpectRatio(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected)) << what;
}

TEST_F(WoolLevelScenario, TheMoveResetsTheFarmUnderTheNextLevelAndTheLevelSurvivesARelaunch) {
  const ScenarioRun run = scenario::Play("wool_level_move.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 5u) << run.out;  // the script's four, then the run's own
  const Json& a = run.states[0];
  const Json& shown = run.states[1];
  const Json& b = run.states[2];
  const Json& c = run.states[3];

  // A: the farm has earned level 2; the page then shows level 2.
  ASSERT_TRUE(a["progression"]["nextUnlock"].is_number()) << a.dump();
  EXPECT_GE(a["progression"]["farmValue"].get<double>(), a["progression"]["nextUnlock"].get<double>());
  EXPECT_TRUE(a["progression"]["shownLevel"].is_null());
  EXPECT_EQ(shown["progression"]["shownLevel"], 2) << shown["progression"].dump();

  // B: level 2, the celebration on, the farm as fresh, the currencies that survive kept.
  EXPECT_EQ(b["woolLevel"], 2);
  EXPECT_EQ(b["progression"]["celebration"], true);
  EXPECT_TRUE(b["progression"]["shownLevel"].is_null());
  EXPECT_EQ(b["cash"], 0.0);
  EXPECT_EQ(b["houseLevels"], a["houseLevels"]);
  for (const auto& held : b["houseSheep"]) EXPECT_EQ(held, 0.0) << b["houseSheep"].dump();
  EXPECT_EQ(b["vehicles"], a["vehicles"]);
  EXPECT_EQ(b["goldenWool"], a["goldenWool"]);
  EXPECT_EQ(b["spiritWool"], a["spiritWool"]);
  EXPECT_EQ(b["progression"]["woolSackValue"], 12.0);
  // Common research starts again; epic research stays.
  for (const auto& level : b["research"]["common"]) EXPECT_EQ(level, 0) << b["research"].dump();
  EXPECT_EQ(b["research"]["epic"], a["research"]["epic"]);
  EXPECT_EQ(b["research"]["tier"], 1);
  EXPECT_EQ(b["research"]["building"], 1);
  const std::map<std::pair<std::string, bool>, int> once = {
      {{"engine", true}, 1}, {{"firebase", false}, 1}, {{"firebase", true}, 1}};
  EXPECT_EQ(AnalyticsLines("Wool_Level"), once);
  EXPECT_EQ(b["exceptions"], 0);

  // C: the new farm earns by the new wool-sack value.
  EXPECT_EQ(c["progression"]["celebration"], false);
  ASSERT_GT(a["cashPerSecond"].get<double>(), 0.0);
  ExpectRatio(c["cashPerSecond"].get<double>() / c["progression"]["woolSackValue"].get<double>(),
              a["cashPerSecond"].get<double>() / a["progression"]["woolSackValue"].get<double>(), "cash per sack");
  EXPECT_EQ(c["exceptions"], 0);

  // A relaunch at the run's last wall clock loads level 2.
  const std::string flags = "--now " + run.states.back()["wallClock"].get<std::string>();
  const ScenarioRun again = scenario::Play("wool_level_relaunch.txt", data, flags);
  ASSERT_EQ(again.exitCode, 0) << again.out;
  ASSERT_GE(again.states.size(), 1u) << again.out;
  EXPECT_EQ(again.states[0]["woolLevel"], 2);
  EXPECT_EQ(again.states[0]["progression"]["woolSackValue"], 12.0);
  // The monument, placed at load now that the farm has left level 1, stands at its top level
  // for the spirit wool held.
  EXPECT_EQ(again.states[0]["prestige"]["monument"], 8) << again.states[0]["prestige"].dump();

  // Two runs of the same script print the same.
  fs::remove_all(data);
  SetUp();
  const ScenarioRun twice = scenario::Play("wool_level_move.txt", data, "--now 2030-01-01T00:00:00Z");
  EXPECT_EQ(twice.out, run.out);
}

}  // namespace
