// Both banks played by touch through a scripted headless run, each crack confirmed on the
// store's purchase sheet: filled by two house upgrades, the piggy bank cracked from its bank-level hint
// (content plus the level bonus), the orb bank from the island.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

class BankCrackScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("bank-crack");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
};

TEST_F(BankCrackScenario, UpgradesFillBothBanksAndPaidCracksPayThem) {
  scenario::SeedStore(data, [] {
    DatabaseManager::SetDouble("HouseUtilizationKey1", 20);
    DatabaseManager::SetInt("PiggyBank", 1001);
    DatabaseManager::SetInt("PiggyBankLevel", 2);
    DatabaseManager::SetDouble("TotalCash", 1e6);
    DatabaseManager::SetBool("IsLevelUpgraded", true);
    DatabaseManager::SetBool("IsTutorialCompleted", true);
    // The island's unlock notice was read, so the go-to-base button goes straight there.
    DatabaseManager::SetBool("IsNotificationClicked", true);
  });
  const scenario::ScenarioRun run = scenario::Play("bank_crack.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_GE(run.states.size(), 2u) << run.out;

  // Two upgrades: one golden wool each, and twice level 1's orb addition (1).
  const auto& filled = run.states[0];
  EXPECT_EQ(filled["banks"]["piggy"], 1003);
  EXPECT_EQ(filled["banks"]["orbs"], 2);
  EXPECT_EQ(filled["banks"]["piggyLevel"], 2);
  EXPECT_EQ(filled["banks"]["piggyTotal"], 1003 + 150);

  // The crack pays the content and level 2's bonus (15 %, truncated: 150), and levels up.
  const auto& piggy = run.states[1];
  EXPECT_DOUBLE_EQ(piggy["goldenWool"].get<double>(), filled["goldenWool"].get<double>() + 1003 + 150);
  EXPECT_EQ(piggy["banks"]["piggy"], 0);
  EXPECT_EQ(piggy["banks"]["piggyLevel"], 3);

  // The island's orb bank, opened from the island HUD.
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 3u) << run.out;
  const auto& orbs = run.states[2];
  EXPECT_GE(orbs["builderOrbs"].get<double>(), piggy["builderOrbs"].get<double>() + 2);
  EXPECT_EQ(orbs["banks"]["orbs"], 0);
  EXPECT_EQ(orbs["banks"]["orbLevel"], 2);
}

}  // namespace
