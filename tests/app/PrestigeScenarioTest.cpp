// A prestige played by touch through a scripted headless run: the spirit wool the lifetime
// earnings convert into, the farm reset under it, the cash-per-second bonus it gives, and the
// monument's view after it.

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

constexpr const char* kScript = "prestige_bonus.txt";

class PrestigeScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("prestige");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  void Seed(double lifetimeEarnings) {
    scenario::SeedStore(data, [&] { DatabaseManager::SetDouble("TotalPrestigeEarning", lifetimeEarnings); });
  }

  // Per sink, the events of that name that carry their parameters (firebase also gets each
  // one bare first).
  std::map<std::string, int> EventsPerSink(const std::string& name) const { return scenario::EventsPerSink(data, name); }
};

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

TEST_F(PrestigeScenario, APrestigePaysSpiritWoolResetsTheFarmAndRaisesCashPerSecond) {
  Seed(1e14);
  const ScenarioRun run = scenario::Play(kScript, data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 4u) << run.out;
  const auto& before = run.states[0];
  EXPECT_EQ(before["prestige"]["toGain"], 13);
  EXPECT_EQ(before["prestige"]["monument"], nullptr) << "no monument at wool level 1 before a prestige";

  const auto& after = run.states[1];
  EXPECT_EQ(after["spiritWool"], 13);
  EXPECT_EQ(after["prestige"]["count"], 1);
  EXPECT_EQ(after["prestige"]["done"], true);
  EXPECT_EQ(after["prestige"]["toGain"], 0);
  EXPECT_EQ(after["prestige"]["earnings"], 0);
  EXPECT_EQ(after["woolLevel"], 1);
  EXPECT_EQ(after["prestige"]["monument"], 1);

  // The same farm played again earns more by the bonus of each spirit wool held.
  const auto& again = run.states[2];
  const double bonus = again["prestige"]["bonus"].get<double>();
  ASSERT_GT(before["cashPerSecond"].get<double>(), 0);
  const double ratio = again["cashPerSecond"].get<double>() / before["cashPerSecond"].get<double>();
  EXPECT_NEAR(ratio, 1.0 + 13.0 * bonus / 100.0, 1e-6 * ratio);

  // The monument's view stays open: its prestige button has nothing to pay.
  const auto& monument = run.states[3];
  EXPECT_TRUE(Lists(monument["views"], "PrestigeMonumentView")) << monument["views"].dump();
  EXPECT_EQ(monument["spiritWool"], again["spiritWool"]);
  EXPECT_EQ(monument["prestige"]["count"], again["prestige"]["count"]);

  const std::map<std::string, int> once = {{"engine", 1}, {"firebase", 1}};
  EXPECT_EQ(EventsPerSink("Prestige"), once);
  EXPECT_EQ(EventsPerSink("Monument_Level_Up "), once);
  EXPECT_EQ(EventsPerSink("Monument_Building_Clicked"), once);

  // A second run from the same start prints the same.
  fs::remove_all(data);
  Seed(1e14);
  const ScenarioRun second = scenario::Play(kScript, data, "--now 2030-01-01T00:00:00Z");
  EXPECT_EQ(second.out, run.out);
}

}  // namespace
