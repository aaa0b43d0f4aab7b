// The trophy cabinet in a whole game: a finished chain unlocks it at launch, its unlock view
// opens the cabinet's tab, a bronze earned by the sheep held is listed, claimed and paid.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBronzeGoal = 5000;  // "[TROPHY CABNET GOALS]" tier 0
constexpr double kLevelOneBronze = 5;  // "[TROPHY CABNET]" level 1, bronze

bool Holds(const nlohmann::ordered_json& list, const std::string& name) {
  for (const auto& entry : list)
    if (entry == name) return true;
  return false;
}

TEST(TrophyCollectScenario, AFinishedChainUnlocksTheCabinetAndABronzeIsEarnedClaimedAndPaid) {
  const fs::path data = scenario::ScratchFolder("trophy-collect");
  fs::remove_all(data);
  // The chain's end, and house 1 at the first level to hold the bronze goal and some over,
  // two sheep short of it. Rated already: a farm this full would ask for a rating over the
  // bubble the script taps.
  scenario::SeedStore(data, [] {
    DatabaseManager::SetBool("isAppRated", true);
    DatabaseManager::SetInt("CurrentMissionIdKey", 61);
    DatabaseManager::SetInt("HouseLevelKey1", 9);
    DatabaseManager::SetDouble("HouseUtilizationKey1", kBronzeGoal - 2);
  });
  const scenario::ScenarioRun run = scenario::Play("trophy_collect.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 4u) << run.out;  // the four `state` lines, then the run's closing figures

  const auto& unlocked = run.states[0];
  EXPECT_EQ(unlocked["trophies"]["unlocked"], true);
  EXPECT_EQ(unlocked["trophies"]["record"], nlohmann::ordered_json(std::vector<int>(15, 0)));
  EXPECT_TRUE(Holds(unlocked["ui"]["views"], "TrophyCabnetUnlocked")) << unlocked["ui"].dump();
  const double woolBefore = unlocked["goldenWool"].get<double>();

  EXPECT_EQ(run.states[1]["ui"]["tab"], 6) << run.states[1]["ui"].dump();

  const auto& earned = run.states[2]["trophies"];
  std::vector<int> record(15, 0);
  record[0] = 1;
  EXPECT_EQ(earned["record"], nlohmann::ordered_json(record));
  EXPECT_EQ(earned["pending"], nlohmann::ordered_json::parse("[[1], [], [], []]"));
  EXPECT_TRUE(earned["collected"].empty());

  const auto& paid = run.states[3];
  EXPECT_EQ(paid["trophies"]["pending"], nlohmann::ordered_json::parse("[[], [], [], []]"));
  EXPECT_EQ(paid["trophies"]["collected"],
            nlohmann::ordered_json::parse(R"([{"tier": 0, "level": 1, "type": "GoldenWool", "amount": 5.0}])"));
  EXPECT_DOUBLE_EQ(paid["goldenWool"].get<double>(), woolBefore + kLevelOneBronze);

  // One analytics event of the trophy on each sink.
  const auto bronze = scenario::EventsPerSink(data, "Trophy_Unlocked",
                                              [](const nlohmann::json& params) { return params.contains("TrophyBronze"); });
  EXPECT_FALSE(bronze.empty());
  for (const auto& [sink, count] : bronze) EXPECT_EQ(count, 1) << sink;
  fs::remove_all(data);
}

}  // namespace
