// A free spin played by touch through a scripted headless run: the boost tab's spin row, the
// wheel's first prize and weight moves, the kept double-cash boost, and the warning of a
// spin without a credit.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

class FreeSpinScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("free_spin");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(FreeSpinScenario, AStoredCreditSpinsForFourAndTheKeepButtonStartsTheBoost) {
  scenario::SeedStore(data, [] { DatabaseManager::SetInt("SpinWheelCountKey", 1); });
  // Online (the simulated network), with every advert failing to load: the wheel opens
  // without the offline warning, and the spin without a credit finds no video.
  const ScenarioRun run = scenario::Play("free_spin.txt", data, "--now 2030-01-01T00:00:00Z --ads sim --ads-fail 1");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 3u) << run.out;

  const auto& spun = run.states[0];
  EXPECT_EQ(spun["spin"]["credits"], 0);
  EXPECT_EQ(spun["spin"]["lifetime"], 1);
  EXPECT_EQ(spun["spin"]["prize"], 4);
  EXPECT_EQ(spun["spin"]["weights"], nlohmann::ordered_json::parse("[47, 32, 11, 10]"));

  const auto& kept = run.states[1];
  const auto& cash = kept["boosts"][1];
  EXPECT_EQ(cash["type"], 1);
  EXPECT_EQ(cash["active"], true);
  // id 26 hours, less the two seconds waited (and a frame).
  EXPECT_NEAR(cash["remaining"].get<double>(), 4 * 3600 - 2, 1.0);
  EXPECT_EQ(kept["boostEffects"]["cashMultiplier"], 4);

  const auto& refused = run.states[2];
  EXPECT_TRUE(Lists(refused["views"], "DialogView")) << refused["views"];
  EXPECT_EQ(refused["payoutSwitch"], true);
  EXPECT_EQ(refused["spin"]["lifetime"], 1);
}

}  // namespace
