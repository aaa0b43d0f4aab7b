// The mission chain in a whole game: missions found done while the game loads are listed as
// bubbles once the bubbles exist, each once, and reported to analytics in chain order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

class MissionChainScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("missions");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  std::vector<std::string> Completed() const {
    std::vector<std::string> sent;
    for (const auto& e : scenario::AnalyticsEvents(data))
      if (e.value("sink", "") == "engine" && e.value("name", "") == "Missions")
        sent.push_back(e["params"].value("MissionCompleted", ""));
    return sent;
  }
};

TEST_F(MissionChainScenario, MissionsDoneAtLoadWaitForTheBubbles) {
  // Mission 1's sheep were counted before the last quit; the cash held meets mission 2.
  scenario::SeedStore(data, [] {
    DatabaseManager::SetDouble("MissionQuantityCollectedKey1", 10);
    DatabaseManager::SetDouble("TotalCash", 600);
  });
  const scenario::ScenarioRun run = scenario::Play("missions_at_load.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_FALSE(run.states.empty()) << run.out;
  EXPECT_EQ(run.states[0]["ui"]["bubbles"], 2);
  EXPECT_EQ(Completed(), (std::vector<std::string>{"ProduceXSheep10", "XAmountInBank500"}));

  // The next launch finds both done and stored: nothing is listed again.
  const scenario::ScenarioRun again = scenario::Play("missions_at_load.txt", data, "--now 2030-01-01T00:10:00Z");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_EQ(Completed().size(), 2u);
}

}  // namespace
