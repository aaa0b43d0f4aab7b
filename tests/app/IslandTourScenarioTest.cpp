// The island's first visit played by touch in a headless run: the unlock notice, the tour
// through the statue's purchase and back to the farm, two balloon levels and the castle's
// refusal, on a farm with no sheep (so no orbs are earned on the way).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

// The statue's first cost and the balloon's first two, plus five left over.
constexpr double kStatue = 50, kBalloon1 = 120, kBalloon2 = 120000;
constexpr double kOrbs = kStatue + kBalloon1 + kBalloon2 + 5;

class IslandTourScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("island-tour");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

nlohmann::ordered_json Levels(std::initializer_list<int> levels) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int level : levels) list.push_back(level);
  return list;
}

TEST_F(IslandTourScenario, TheTourBuysTheStatueAndTheCastleWaitsForTheOthers) {
  scenario::SeedStore(data, [] {
    DatabaseManager::SetBool("IsLevelUpgraded", true);
    DatabaseManager::SetDouble("BuilderOrbsKeyNew", kOrbs);
  });
  const ScenarioRun run = scenario::Play("island_tour.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 5u) << run.out;

  // On arrival: the guide speaks, nothing is allowed yet and the farm's touches are off.
  const auto& arrival = run.states[0];
  EXPECT_EQ(arrival["island"]["shown"], true);
  EXPECT_EQ(arrival["island"]["tutorialCompleted"], false);
  EXPECT_EQ(arrival["island"]["guide"]["hand"], 0);
  for (const char* flag : {"build", "statue", "buy", "back"}) EXPECT_EQ(arrival["island"]["guide"][flag], false) << flag;
  EXPECT_EQ(arrival["island"]["guide"]["up"], true);
  EXPECT_EQ(arrival["touch"]["camera"], false);
  EXPECT_EQ(arrival["touch"]["world"], false);

  // After the statue: the tour is completed and waits for the way back.
  const auto& statue = run.states[1];
  EXPECT_EQ(statue["island"]["levels"], Levels({1, 0, 0, 1, 0}));
  EXPECT_EQ(statue["island"]["tutorialCompleted"], true);
  EXPECT_EQ(statue["island"]["guide"]["hand"], 3);
  EXPECT_EQ(statue["island"]["guide"]["buy"], true);
  EXPECT_EQ(statue["island"]["guide"]["back"], true);
  EXPECT_EQ(statue["builderOrbs"], kOrbs - kStatue);

  // Back on the farm: the island HUD gone, the tour over, touches on again.
  const auto& farm = run.states[2];
  EXPECT_EQ(farm["island"]["shown"], false);
  EXPECT_EQ(farm["island"]["guide"]["back"], false);
  EXPECT_EQ(farm["island"]["guide"]["up"], false);
  EXPECT_EQ(farm["touch"]["camera"], true);
  EXPECT_EQ(farm["touch"]["world"], true);

  // The castle above the temple and the nest: refused with its message.
  const auto& castle = run.states[3];
  EXPECT_EQ(castle["ui"]["views"], nlohmann::ordered_json::array({"CastleNotUpdgradeableView"}));
  EXPECT_EQ(castle["island"]["levels"], Levels({1, 0, 2, 1, 0}));

  const auto& last = run.states[4];
  EXPECT_TRUE(last["ui"]["views"].empty()) << last["ui"]["views"];
  EXPECT_EQ(last["builderOrbs"], 5);

  const auto engagement = scenario::EventsPerSink(data, "UI_Base_Engagement");
  EXPECT_FALSE(engagement.empty());
  for (const auto& [sink, count] : engagement) EXPECT_EQ(count, 1) << sink;
  for (const auto& [sink, count] : scenario::EventsPerSink(data, "Base_Tutorial_Complete")) EXPECT_EQ(count, 1) << sink;
  auto built = [&](const char* building, const char* level) {
    return scenario::EventsPerSink(data, "Orb_Building_Constructed", [&](const nlohmann::json& params) {
      return params.contains(building) && params[building] == level;
    });
  };
  for (const auto& [building, level] :
       {std::pair{"Statue", "A"}, std::pair{"Baloon", "A"}, std::pair{"Baloon", "B"}}) {
    const auto counts = built(building, level);
    EXPECT_FALSE(counts.empty()) << building << " " << level;
    for (const auto& [sink, count] : counts) EXPECT_EQ(count, 1) << building << " " << level << " " << sink;
  }
}

}  // namespace
