// Research played by touch through scripted headless runs: a common level bought with cash
// from the research tab, and epic levels bought (and refused) with golden wool.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

constexpr const char* kNow = "--now 2030-01-01T00:00:00Z";

class ResearchScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("research");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  void Seed(const char* key, double value) {
    scenario::SeedStore(data, [&] { DatabaseManager::SetDouble(key, value); });
  }

  // Per sink, the events of that name whose parameters hold `param` = `value` (the engine's
  // sink keeps numbers, firebase's their texts).
  std::map<std::string, int> EventsPerSink(const std::string& name, const std::string& param, int value) const {
    return scenario::EventsPerSink(data, name, [&](const nlohmann::json& params) {
      return params.contains(param) && (params[param] == value || params[param] == std::to_string(value));
    });
  }
};

void ExpectRatio(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual / expected, 1.0, 1e-6) << what << ": " << actual << " against " << expected;
}

TEST_F(ResearchScenario, ACommonLevelBoughtFromItsRowRaisesTheShearingAndChargesTheRoundedPrice) {
  Seed("TotalCash", 1e6);
  const ScenarioRun run = scenario::Play("research_common.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  const auto& before = run.states[0];
  const auto& after = run.states[1];
  EXPECT_EQ(before["research"]["common"][1], 0);
  EXPECT_EQ(after["research"]["common"][1], 1);
  EXPECT_EQ(after["research"]["total"], 1);
  EXPECT_EQ(after["research"]["tier"], 1);
  EXPECT_EQ(after["houseSheep"], before["houseSheep"]);
  ExpectRatio(after["woolPerMinute"].get<double>(), before["woolPerMinute"].get<double>() * 1.05, "wool per minute");
  // 33.8 is charged as 34; the farm earned between the two lines at most the later rate.
  const double seconds = after["gameTime"].get<double>() - before["gameTime"].get<double>();
  const double spent = before["cash"].get<double>() - after["cash"].get<double>();
  const double earnedAtMost = std::ceil(seconds + 1) * after["cashPerSecond"].get<double>();
  EXPECT_LE(spent, 34.0 + 1e-9);
  EXPECT_GE(spent, 34.0 - earnedAtMost - 1e-9);
  EXPECT_EQ(after["exceptions"], 0);
  const std::map<std::string, int> once = {{"engine", 1}, {"firebase", 1}};
  EXPECT_EQ(EventsPerSink("Researches", "Common_Count", 1), once);
}

TEST_F(ResearchScenario, EpicLevelsAreBoughtWithGoldenWoolUntilItRunsShort) {
  Seed("GoldenWoolNew", 25);
  const ScenarioRun run = scenario::Play("research_epic.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 4u) << run.out;
  const auto& shown = run.states[0];
  const auto& bought = run.states[1];
  const auto& refused = run.states[2];
  const auto& last = run.states[3];
  EXPECT_EQ(shown["goldenWool"], 25);
  EXPECT_EQ(bought["goldenWool"], 10);
  EXPECT_EQ(bought["research"]["epic"][14], 1);
  // Each vehicle carries 20 % more, its factor taken in single precision and rounded up as
  // the depot does (a vehicle of 50 carries 61).
  double raised = 0;
  for (const auto& vehicle : shown["vehicles"])
    raised += std::ceil(vehicle["capacity"].get<double>() * double(1.0f + 20.0f / 100.0f));
  EXPECT_EQ(bought["shippingCap"].get<double>(), raised);
  EXPECT_GT(bought["shippingCap"].get<double>(), shown["shippingCap"].get<double>() * 1.2 - 1e-9);
  // The second level costs 30: refused, nothing changes.
  EXPECT_EQ(refused["goldenWool"], 10);
  EXPECT_EQ(refused["research"]["epic"][14], 1);
  EXPECT_EQ(refused["shippingCap"], bought["shippingCap"]);
  EXPECT_EQ(last["goldenWool"], 0);
  EXPECT_EQ(last["research"]["epic"][4], 1);
  // The running-bonus indicator shows once the bonus is above 1; its tap opens its info.
  EXPECT_NE(last["views"].dump().find("DialogView"), std::string::npos) << last["views"].dump();
  EXPECT_EQ(last["exceptions"], 0);
}

TEST_F(ResearchScenario, AScrollOfAnUnknownListOrRowFailsItsLine) {
  Seed("TotalCash", 0);
  const ScenarioRun unknown = scenario::Play("research_scroll_unknown.txt", data, kNow);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.states.empty());
  const ScenarioRun past = scenario::Play("research_scroll_past.txt", data, kNow);
  EXPECT_EQ(past.exitCode, 2);
  EXPECT_EQ(past.states.size(), 1u) << "the last row scrolls; the one after it fails";
}

TEST_F(ResearchScenario, TwoRunsPrintTheSame) {
  Seed("TotalCash", 1e6);
  const ScenarioRun first = scenario::Play("research_common.txt", data, kNow);
  fs::remove_all(data);
  Seed("TotalCash", 1e6);
  const ScenarioRun second = scenario::Play("research_common.txt", data, kNow);
  EXPECT_EQ(first.out, second.out);
}

}  // namespace
