// The first-run tutorial as outside checks see it: a fresh farm played through the tutorial
// by scripted taps, and a launch that quits half-way and plays it again from the start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

constexpr const char* kNow = "--now 2030-01-01T00:00:00Z";

class TutorialScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("tutorial");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  // The tutorial's analytics names in the order each sink recorded them.
  std::map<std::string, std::vector<std::string>> TutorialEvents() const {
    std::map<std::string, std::vector<std::string>> bySink;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_object()) continue;
      const std::string name = event.value("name", "");
      if (name.rfind("Tutorial_", 0) == 0) bySink[event.value("sink", "")].push_back(name);
    }
    return bySink;
  }

  static void ExpectTouches(const nlohmann::ordered_json& state, bool on) {
    EXPECT_EQ(state["touch"]["camera"], on);
    EXPECT_EQ(state["touch"]["world"], on);
  }
};

TEST_F(TutorialScenario, AFreshFarmPlaysTheTutorialToItsEnd) {
  const ScenarioRun run = scenario::Play("tutorial_full.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 3u) << run.out;  // the script's two, then the end of the run

  const auto& intro = run.states[0];
  // The tutorial's keys come right after those of the start-up, in their order.
  auto key = intro.find("wipedOut");
  ASSERT_NE(key, intro.end());
  for (const char* expected : {"tutorialStep", "hudShown", "touch"}) {
    ++key;
    ASSERT_NE(key, intro.end()) << expected;
    EXPECT_EQ(key.key(), expected);
  }
  EXPECT_TRUE(intro["tutorial"].get<bool>());
  EXPECT_EQ(intro["tutorialStep"], "Intro");
  EXPECT_FALSE(intro["hudShown"].get<bool>());
  ExpectTouches(intro, false);

  // The last step: tutorial mode is over, yet the HUD and touches wait for six more sheep.
  const auto& last = run.states[1];
  EXPECT_FALSE(last["tutorial"].get<bool>());
  EXPECT_EQ(last["tutorialStep"], "LastStep");
  EXPECT_FALSE(last["hudShown"].get<bool>());
  ExpectTouches(last, false);
  EXPECT_DOUBLE_EQ(last["houseSheep"][0].get<double>(), 4.0);

  const auto& done = run.states[2];
  EXPECT_EQ(done["tutorialStep"], "Done");
  EXPECT_TRUE(done["hudShown"].get<bool>());
  ExpectTouches(done, true);
  EXPECT_EQ(done["exceptions"], 0);

  const std::vector<std::string> steps = {"Tutorial_Clone_Sheep_GP",       "Tutorial_Shepherd_Sheep_GP",
                                          "Tutorial_Shearing_Center_GP",   "Tutorial_Forklifter_SpeedUp_GP",
                                          "Tutorial_Shipping_Depot_GP",    "Tutorial_Complete_GP"};
  const auto events = TutorialEvents();
  ASSERT_FALSE(events.empty());
  for (const auto& [sink, names] : events) EXPECT_EQ(names, steps) << sink;

  // The next launch is outside tutorial mode.
  const ScenarioRun again = scenario::Play("tutorial_after.txt", data, kNow);
  ASSERT_EQ(again.exitCode, 0) << again.out;
  ASSERT_FALSE(again.states.empty()) << again.out;
  EXPECT_FALSE(again.states[0]["tutorial"].get<bool>());
  EXPECT_EQ(again.states[0]["tutorialStep"], "None");
  EXPECT_TRUE(again.states[0]["hudShown"].get<bool>());
  ExpectTouches(again.states[0], true);
}

TEST_F(TutorialScenario, AQuitMidwayReplaysTheTutorialFromTheStart) {
  const ScenarioRun first = scenario::Play("tutorial_restart.txt", data, kNow);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_EQ(first.states.size(), 2u) << first.out;  // the script's one, then the end of the run
  const auto& end = first.states.back();
  EXPECT_EQ(end["tutorialStep"], "MineCart");
  ASSERT_TRUE(end.contains("wallClock") && end["wallClock"].is_string()) << end;
  const std::string wallClock = end["wallClock"].get<std::string>();

  const ScenarioRun second = scenario::Play("tutorial_full.txt", data, "--now " + wallClock);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  ASSERT_EQ(second.states.size(), 3u) << second.out;
  EXPECT_TRUE(second.states[0]["tutorial"].get<bool>());
  EXPECT_EQ(second.states[0]["tutorialStep"], "Intro");
  EXPECT_DOUBLE_EQ(second.states[0]["houseSheep"][0].get<double>(), 4.0);
  EXPECT_EQ(second.states[2]["tutorialStep"], "Done");
  EXPECT_TRUE(second.states[2]["hudShown"].get<bool>());
}

}  // namespace
