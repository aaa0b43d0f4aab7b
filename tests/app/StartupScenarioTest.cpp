// The start-up path as outside checks see it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

TEST(StartupScenario, AStalledBackEndIsAbandonedAndTheGameStillLoads) {
  const fs::path data = scenario::ScratchFolder("stall");
  fs::remove_all(data);
  scenario::SeedTutorialDone(data);
  const scenario::ScenarioRun run = scenario::Play("stalled_backend.txt", data, "--backend stall");
  fs::remove_all(data);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_FALSE(run.states.empty());
  const auto& loaded = run.states.front();
  // The loading scene waited its 30 s of real time for the back end before the intro ran.
  EXPECT_GT(loaded["gameTime"].get<double>(), 30.0);
  EXPECT_EQ(loaded["scene"], "GameEnvironment");
  EXPECT_EQ(loaded["exceptions"], 0);
}

}  // namespace
