// The newspaper as outside checks see it: a scripted headless run on a farm seeded past the
// first news item's share of the next level's value, from the bubble to the closed paper.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;
using Json = nlohmann::ordered_json;

bool Holds(const Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

class NewsScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("news");
  void SetUp() override {
    fs::remove_all(data);
    // Sheep in the first house and spirit wool for a third of level 2's value.
    scenario::SeedStore(data, [] {
      DatabaseManager::SetDouble("HouseUtilizationKey1", 20);
      DatabaseManager::SetDouble("TotalSpiritWoolsNew", 60);
    });
  }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(NewsScenario, TheBubbleOpensThePaperAndTheBackKeyTakesItOff) {
  const ScenarioRun run = scenario::Play("news_bubble.txt", data, "--now 2030-01-01T10:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 3u) << run.out;  // the script's two, then the run's own
  const Json& open = run.states[0];
  const Json& closed = run.states[1];

  // Past the first item's 25 %, short of the second's 50 %.
  const double share = open["progression"]["farmValue"].get<double>() / open["progression"]["nextUnlock"].get<double>();
  EXPECT_GE(share, 0.25) << open["progression"].dump();
  EXPECT_LT(share, 0.5) << open["progression"].dump();

  EXPECT_TRUE(Holds(open["ui"]["views"], "NewsView")) << open["ui"].dump();
  EXPECT_EQ(open["news"], Json({{"next", 2}, {"listed", true}}));
  EXPECT_FALSE(Holds(closed["ui"]["views"], "NewsView")) << closed["ui"].dump();
  EXPECT_EQ(closed["news"], Json({{"next", 2}, {"listed", false}}));
  EXPECT_EQ(closed["exceptions"], 0);
}

}  // namespace
