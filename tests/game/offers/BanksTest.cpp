// The piggy and orb banks: the level bonus by table, the crack's payment, the live-ops
// multiplier, the bank-level hint at launch, the cloud backup and restore, the orb bank's
// old key and its additions by wool level.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/UserStateRestore.h"
#include "game/core/Utility.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"
#include "support/GameSceneFixture.h"

namespace {

// Checks the piggy and orb banks from their level tables to their stored values. The percent table
// is tried on a bare PiggyBankController with rows built by hand; the other tests launch the game.
// Those that need a filled bank write its stored values before LaunchGame, because the banks read
// them at launch. After that the tests compare both the live bank and the store, so a change that
// was never saved shows up.
std::shared_ptr<BankLevelData> Row(int level, float percent, float increment) {
  auto row = std::make_shared<BankLevelData>();
  row->level = level;
  row->rewardPercentage = percent;
  row->incrementFactor = increment;
  return row;
}

TEST(PiggyBankLevels, TheBonusPercentComesFromTheRowOrGrowsBeyondTheLast) {
  PiggyBankController bank;
  bank.AddBankLevelData(Row(1, 10, 5));
  bank.AddBankLevelData(Row(2, 15, 5));
  // Levels 1 and 2 have rows. Beyond the last row each level adds its increment of 5 to its 15
  // percent, so level 3 gives 20 and level 4 gives 25. Level 0 has a fixed 2 percent.
  const std::map<int, int> percents = {{1, 10}, {2, 15}, {3, 20}, {4, 25}, {0, 2}};
  for (const auto& [level, percent] : percents) EXPECT_EQ(bank.GetPiggyBankLevelPercentRewardForLevel(level), percent) << level;
  bank.piggyBank = 199;
  bank.piggyBankLevel = 2;
  EXPECT_EQ(bank.GetPiggyBankLevelGoldenWoolReward(), 29) << "15 % of 199 is 29.85, truncated";
  EXPECT_EQ(bank.PiggyBankTotal(), 228);
}

class BanksTest : public GameSceneFixture {
 protected:
  // These helpers go through the running game, so they may only be used after LaunchGame.
  PiggyBankController& Piggy() { return *Game().piggyBankController; }
  OrbBankController& Orbs() { return *Game().orbBankController; }
  double GoldenWool() { return Game().currencyController->GoldenWool(); }
  int LevelHints() { return Game().notificationController->NotificationAddedCount(NotificationType::BankLevelNotification); }
};

TEST_F(BanksTest, AnEmptyLevelTableGivesNoBonusWithAnErrorButTwoPercentAtLevelZero) {
  ASSERT_TRUE(LaunchGame());
  Piggy().LevelDataDict = {};
  // Drops whatever the launch logged, so only errors from the calls below count.
  logged.clear();
  // Level 0 is answered without the table, so it gives its 2 percent and logs no error.
  EXPECT_EQ(Piggy().GetPiggyBankLevelPercentRewardForLevel(0), 2);
  EXPECT_FALSE(LoggedError("bank level table"));
  EXPECT_EQ(Piggy().GetPiggyBankLevelPercentRewardForLevel(3), 0);
  EXPECT_TRUE(LoggedError("bank level table"));
}

TEST_F(BanksTest, ACrackPaysContentAndLevelBonusEmptiesTheBankAndRaisesItsLevel) {
  DatabaseManager::SetInt("PiggyBank", 199);
  DatabaseManager::SetInt("PiggyBankLevel", 2);
  ASSERT_TRUE(LaunchGame());
  const double wool = GoldenWool();
  // The content of 199 plus 15 percent of it, cut to 29, makes 228.
  EXPECT_EQ(Piggy().GivePiggyCrackReward(1), 228);
  EXPECT_DOUBLE_EQ(GoldenWool(), wool + 228);
  EXPECT_EQ(Piggy().PiggyBank(), 0);
  EXPECT_EQ(Piggy().PiggyBankLevel(), 3);
  // The default of -1 tells a stored zero from a missing key.
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBank", -1), 0);
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBankLevel", -1), 3);
}

TEST_F(BanksTest, ALiveOpsMultiplierOfTwoPointSevenAddsTwoPerUpgrade) {
  ASSERT_TRUE(LaunchGame());
  Game().liveOpsContoller->currentMultiplier = 2.7f;
  // The bank takes up a new multiplier through this event. The factor is then cut to a whole
  // number, 2.7 to 2, so adding 1 puts 2 into the bank.
  LiveOpsContoller::PiggyBankMultiplierEvent.Raise();
  Piggy().AddPiggyBank(1);
  EXPECT_EQ(Piggy().PiggyBank(), 2);
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBank", -1), 2);
}

TEST_F(BanksTest, AReloadLeavesNoDeadListenerOnTheMultiplierChannel) {
  ASSERT_TRUE(LaunchGame());
  // The channel is static and outlives the game, so a bank that failed to unsubscribe would leave
  // a listener pointing at a destroyed object.
  EXPECT_EQ(LiveOpsContoller::PiggyBankMultiplierEvent.SubscriberCount(), 1u);
  Game().Destroy();
  EXPECT_EQ(LiveOpsContoller::PiggyBankMultiplierEvent.SubscriberCount(), 0u);
  LiveOpsContoller::PiggyBankMultiplierEvent.Raise();  // reaches nobody
}

struct HintCase {
  int content;
  bool hintOpen;
  int hints;
};

class BankLevelHint : public BanksTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(BankLevelHint, ComesAtLaunchOnlyOverAThousandWhileNotClosed) {
  // Both values are written before the launch, since the hint is decided there.
  DatabaseManager::SetInt("PiggyBank", GetParam().content);
  DatabaseManager::SetBool("PiggyBankLevelNotificationKey", GetParam().hintOpen);
  ASSERT_TRUE(LaunchGame());
  EXPECT_EQ(LevelHints(), GetParam().hints);
}

// The limit is exclusive: 1000 gives no hint, 1001 gives one. With the hint closed even 5000 gives
// none.
INSTANTIATE_TEST_SUITE_P(Contents, BankLevelHint,
                         ::testing::Values(HintCase{1000, true, 0}, HintCase{1001, true, 1}, HintCase{5000, false, 0}),
                         [](const ::testing::TestParamInfo<HintCase>& info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores, as in 1000HintOpen.
                           return std::to_string(info.param.content) + (info.param.hintOpen ? "HintOpen" : "HintClosed");
                         });

TEST_F(BanksTest, TheBackupHoldsBothBanksAndARestoreBringsThemBack) {
  DatabaseManager::SetInt("PiggyBank", 40);
  DatabaseManager::SetInt("PiggyBankLevel", 3);
  DatabaseManager::SetDouble("totalOrbs", 2.5);
  DatabaseManager::SetInt("orbBankLevel", 4);
  ASSERT_TRUE(LaunchGame());
  const auto piggy = Piggy().GetUserState();
  const auto orbs = Orbs().GetUserState();
  EXPECT_EQ(piggy.at("SheepyBank_Count"), "40");
  EXPECT_EQ(piggy.at("SheepyBank_Level"), "3");
  EXPECT_EQ(orbs.at("OrbBank_Count"), "2.5");
  EXPECT_EQ(orbs.at("OrbBank_Level"), "4");
  // The whole backup, restored by the central restore, brings the level back.
  std::map<std::string, std::string> gathered;
  // The game's backup packs its entries into one string under UserState, which has to be unpacked
  // before the restore can take it.
  for (const auto& [key, value] : Utility::CustomStringtoDictionary(Game().GetUserState().at("UserState")))
    gathered[key] = value;
  EXPECT_EQ(gathered.at("SheepyBank_Level"), "3");
  // Removed first, so a value found afterwards can only come from the restore.
  for (const char* key : {"PiggyBank", "PiggyBankLevel", "totalOrbs", "orbBankLevel"}) DatabaseManager::RemoveKey(key);
  ASSERT_TRUE(UserStateRestore::Restore(gathered));
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBankLevel", -1), 3);

  // Each bank's own restore of its part.
  for (const char* key : {"PiggyBank", "PiggyBankLevel", "totalOrbs", "orbBankLevel"}) DatabaseManager::RemoveKey(key);
  PiggyBankController::SetServerState(piggy);
  OrbBankController::SetServerState(orbs);
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBank", -1), 40);
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBankLevel", -1), 3);
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("totalOrbs", -1), 2.5);
  EXPECT_EQ(DatabaseManager::GetInt("orbBankLevel", -1), 4);

  // A broken entry restores neither of the piggy bank's pair.
  logged.clear();
  // The count 7 is readable and the level is not. The bank staying at 40 shows that both are
  // parsed before either is written.
  PiggyBankController::SetServerState({{"SheepyBank_Count", "7"}, {"SheepyBank_Level", "three"}});
  EXPECT_EQ(DatabaseManager::GetInt("PiggyBank", -1), 40);
  EXPECT_TRUE(LoggedError("piggy bank"));
}

TEST_F(BanksTest, TheOrbBankReadsTheOldWholeNumberKeyWhenItHasNoContent) {
  DatabaseManager::SetInt("orbBankValue", 7);
  ASSERT_TRUE(LaunchGame());
  EXPECT_DOUBLE_EQ(Orbs().OrbBank(), 7);
  // The 7 from the old key plus 1 is saved under the new key as 8.
  Orbs().AddOrbBank();  // wool level 1 adds 1
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("totalOrbs", -1), 8);
}

TEST_F(BanksTest, AWoolLevelWithoutAnOrbRowAddsNothingWithAnError) {
  ASSERT_TRUE(LaunchGame());
  // A level with no row in the orb table, so there is no amount to add.
  Game().levelProgressionController->woolLevel = 99;
  logged.clear();
  Orbs().AddOrbBank();
  EXPECT_DOUBLE_EQ(Orbs().OrbBank(), 0);
  EXPECT_TRUE(LoggedError("wool level 99"));
}

TEST_F(BanksTest, AnOrbCrackPaysTheContentAsBuilderOrbsAndRaisesTheLevel) {
  DatabaseManager::SetDouble("totalOrbs", 49.5);
  ASSERT_TRUE(LaunchGame());
  const double before = Game().currencyController->BuilderOrbs();
  EXPECT_DOUBLE_EQ(Orbs().GiveOrbCrackReward(), 49.5);
  // Compared with a tolerance, since adding a fraction to the balance may round.
  EXPECT_NEAR(Game().currencyController->BuilderOrbs(), before + 49.5, 1e-9);
  EXPECT_DOUBLE_EQ(Orbs().OrbBank(), 0);
  // Nothing was stored for the level, so the bank began at 1 and the crack raised it to 2.
  EXPECT_EQ(Orbs().OrbBankLevel(), 2);
}

}  // namespace
