// The trophy cabinet in the whole game: its unlock, the goals and one award per count, the
// pending trophies per tier and their claims, the farm reset, the record's text forms and the
// tolerant read of a damaged record.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameMetaData.h"
#include "game/core/LevelData.h"
#include "game/core/UserDataRecord.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/LevelProgressionViewController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/InfoViewModel.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TrophyNotificationModel.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

using Cabinet = TrophyCabnetController;

class TrophyCabnetTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    // Gives the launched scene a second to run before a test acts on it.
    RunSeconds(1.0);
  }

  // Looked up anew at every call, so it also finds the new controller after a test has destroyed
  // and relaunched the game. A reference kept across a relaunch would dangle.
  Cabinet& Live() { return *Game().isoController->trophyCabnet; }
  NotificationController& Notes() { return *Game().notificationController; }
  LevelProgressionController& Levels() { return *Game().levelProgressionController; }
  // Tiers count from 0: bronze, silver, gold, platinum.
  int Goal(int tier) { return Game().gameMetaData->GetTrophyCabnetGoal().At(tier)->Goal; }

  // The chain is finished: the tab bar raises this when it hears the chain's end.
  static void FinishChain() { TrophyCabnetEvents::StartTrophyCabnet.Raise(); }

  // Clears what is stored, not the running cabinet nor the notifications already listed. The best
  // sheep counts have keys of their own and stay as well, so a test that depends on them removes
  // them itself.
  static void ForgetCabinet() {
    for (const char* key : {"IsTrophyCabnetInitialized", "TrophyCabnetServerKey"}) DatabaseManager::RemoveKey(key);
    for (int tier = 0; tier < Cabinet::kTierCount; ++tier) {
      DatabaseManager::RemoveKey("trophyCabnetNotification" + std::to_string(tier));
      DatabaseManager::RemoveKey("trophyCabnetNotificationLevels" + std::to_string(tier));
    }
  }

  TrophyNotificationModel* Listed(int tier) {
    // Null when the tier has nothing listed, or when the listed model is of another kind.
    return dynamic_cast<TrophyNotificationModel*>(Notes().GetNotificationModel(Cabinet::TierNotification(tier)));
  }

  static int Recorded(const char* call) {
    const auto& calls = AnalyticsController::RecordedCalls();
    return int(std::count(calls.begin(), calls.end(), call));
  }

  // A wool-level move through the wool-level page, as the player makes it (to level 3).
  void MoveWoolLevel() {
    // Full houses give the farm a value above zero; the unlock threshold below is derived from it,
    // so this has to come first.
    for (const auto& house : Game().isoController->houseIsoController->hModelList)
      house->CurrentUtilization = house->MaxCapacityAfterResearch;
    // Half the current farm value, so that level 3 is certainly within reach whatever the built-in
    // table asks.
    Game().gameMetaData->GetLevelUpgradeDict().At(3)->UnlockValue = Levels().GetFarmValue() / 2;
    Game().viewController->tabViewController->OpenSubTab(HudView::LevelProgressionNewView, HUDTabButtons::Menu);
    RunSeconds(0.5);
    LevelProgressionViewController* view = Levels().View();
    ASSERT_NE(view, nullptr);
    // Two steps to the right, from level 1 past level 2 to level 3, so the move skips a level.
    view->RightWoolBtnClicked();
    view->RightWoolBtnClicked();
    Levels().UpgradeBtnClicked();
    ASSERT_EQ(Levels().woolLevel, 3);
  }
};

TEST_F(TrophyCabnetTest, FinishingTheChainInPlayUnlocksAtOnceAndShowsTheUnlockViewTwoSecondsLater) {
  EXPECT_FALSE(Live().isTrophyCabnetInitialized);
  // Ten times the bronze goal would surely earn a trophy if the cabinet were listening.
  Live().UpdateTrophyCabnet(Goal(0) * 10.0);  // heard while locked: nothing is earned
  FinishChain();
  EXPECT_TRUE(DatabaseManager::GetBool("IsTrophyCabnetInitialized", false));
  EXPECT_EQ(DatabaseManager::GetString("TrophyCabnetServerKey", ""), Cabinet::FreshRecordText());
  EXPECT_EQ(Live().currentGoal, Goal(0));
  // The checks at 1.8 and 2.2 seconds bracket the two-second delay with room for frame rounding.
  RunSeconds(1.8);
  EXPECT_FALSE(Game().viewController->ViewShown(View::TrophyCabnetUnlocked));
  RunSeconds(0.4);
  EXPECT_TRUE(Game().viewController->ViewShown(View::TrophyCabnetUnlocked));
  // The chain's end heard again (the tab bar hears it at every load) subscribes nothing twice.
  FinishChain();
  Live().UpdateTrophyCabnet(Goal(0));
  // Exactly one trophy also shows that the large count heard while locked was not credited later.
  EXPECT_EQ(Live().LevelTrophy(1), 1);
}

TEST_F(TrophyCabnetTest, AFinishedChainFoundAtLoadUnlocksThenAndWaitsForTheGameToBeLoaded) {
  // Must be cleared before the cabinet starts, since it is this flag that holds the view back.
  Game().gameLoaded = false;
  auto cabinet = std::make_shared<Cabinet>();
  cabinet->StartTrophyCabnet();
  EXPECT_TRUE(cabinet->isTrophyCabnetInitialized);
  // Longer than the usual delay, so the view is held back by the flag and not merely late.
  RunSeconds(3.0);
  EXPECT_FALSE(Game().viewController->ViewShown(View::TrophyCabnetUnlocked));
  Game().gameLoaded = true;
  // The view has to appear between 2.5 and 3.1 seconds after the flag is set; the delay does not
  // run while the game is still loading.
  RunSeconds(2.5);
  EXPECT_FALSE(Game().viewController->ViewShown(View::TrophyCabnetUnlocked)) << "two seconds after the load";
  RunSeconds(0.6);
  EXPECT_TRUE(Game().viewController->ViewShown(View::TrophyCabnetUnlocked));
}

TEST_F(TrophyCabnetTest, AGoalIsEarnedAtItsCountAndOneTierPerUpdate) {
  struct Case {
    const char* what;
    std::vector<double> counts;  // heard one after the other, as goal multiples
    int trophies;
    double best;  // stored best count of level 1, as a goal multiple
  };
  // An award sets the stored best count back to 0, which is why "exactly bronze" expects 0 and not
  // 1. A count that earns nothing is kept, as 0.9998 and the later 0.5 show. Once all four tiers
  // are won, further counts are not stored either: the six-fold case still ends at 0.
  const std::vector<Case> cases = {
      {"one below bronze", {0.9998}, 0, 0.9998},
      {"exactly bronze", {1.0}, 1, 0},
      {"far above every goal, once", {5000.0}, 1, 0},
      {"far above every goal, twice", {5000.0, 5000.0}, 2, 0},
      {"far above, six times: all four and no more", {5000, 5000, 5000, 5000, 5000, 5000}, 4, 0},
      {"a lower count after bronze", {1.0, 0.5}, 1, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetCabinet();
    // Not covered by ForgetCabinet; a best count left by the previous case would spoil the check
    // of this one.
    DatabaseManager::RemoveKey("TrophyCabnetSheepCountLevel1");
    // Stored before the cabinet is built, so it starts unlocked and without trophies.
    DatabaseManager::SetBool("IsTrophyCabnetInitialized", true);
    auto cabinet = std::make_shared<Cabinet>();
    cabinet->StartTrophyCabnet();
    for (const double count : c.counts) cabinet->UpdateTrophyCabnet(count * Goal(0));
    EXPECT_EQ(cabinet->LevelTrophy(1), c.trophies);
    EXPECT_EQ(cabinet->currentLevelTrophy, c.trophies);
    // The goal is that of the next tier to win. After the fourth trophy there is none, so it stays
    // at platinum, index 3.
    EXPECT_EQ(cabinet->currentGoal, Goal(std::min(c.trophies, 3)));
    EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TrophyCabnetSheepCountLevel1", 0), c.best * Goal(0));
    // A level is pending on every tier it has won: with two trophies, tiers 0 and 1 list level 1,
    // and tiers 2 and 3 are empty.
    for (int tier = 0; tier < 4; ++tier)
      EXPECT_EQ(cabinet->PendingLevels(tier), tier < c.trophies ? std::vector<int>{1} : std::vector<int>{});
  }
}

TEST_F(TrophyCabnetTest, EachTierListsItsOwnNotificationAndPaysItsOwnColumn) {
  FinishChain();
  // Cleared after the unlock, so that the count of four below covers the awards alone.
  AnalyticsController::ClearRecordedCalls();
  const char* names[] = {"TrophyBronze", "TrophySilver", "TrophyGold", "TrophyPlatinum"};
  // The game is at wool level 1, so the rewards come from that row.
  const TrophyCabnetData& row = *Game().gameMetaData->GetTrophyCabnet().At(1);
  const double rewards[] = {row.Bronze, row.Silver, row.Gold, row.Platinum};
  for (int tier = 0; tier < 4; ++tier) {
    SCOPED_TRACE(names[tier]);
    // The count is exactly this tier's goal, and the tiers below were won in earlier rounds, so
    // each round adds one trophy.
    Live().UpdateTrophyCabnet(Goal(tier));
    TrophyNotificationModel* model = Listed(tier);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->trophyType, std::to_string(tier));
    EXPECT_EQ(model->woolLevel, 1);
    EXPECT_TRUE(model->isTrophyCabnet);
    // The way back from notification kind to tier must agree with the way from tier to kind that
    // Listed uses.
    EXPECT_EQ(Cabinet::NotificationTier(model->type), tier);
    Live().SetTrophyHistory(model->trophyType, model->woolLevel);
    EXPECT_EQ(Live().openedTrophy, tier);
    EXPECT_EQ(Live().openedTrophyReward, rewards[tier]);
  }
  EXPECT_EQ(Recorded("TrophyCabnetTrophyAchieved"), 4);
  // Platinum is kind 26 and gold 27: the tier, not the kind, picks the column.
  EXPECT_EQ(Listed(3)->type, NotificationType::TrophyCabnetNotificationPlatinum);
  const double golden = Game().currencyController->GoldenWool();
  // Gold is claimed while bronze and silver are still waiting, so claims need not follow the tier
  // order.
  EXPECT_EQ(Live().ClaimTrophy(*Listed(2)), row.Gold);
  EXPECT_EQ(Game().currencyController->GoldenWool(), golden + row.Gold);
  EXPECT_EQ(Listed(2), nullptr);
  // The default is the opposite of the expected value, here and in the next check, so a missing
  // key fails the test instead of passing for a stored one.
  EXPECT_FALSE(DatabaseManager::GetBool("trophyCabnetNotification2", true));
  EXPECT_TRUE(DatabaseManager::GetBool("trophyCabnetNotification3", false));
}

TEST_F(TrophyCabnetTest, AFarmResetKeepsTheOldLevelAndItsUnclaimedTrophyAndStartsTheNewLevelAtBronze) {
  FinishChain();
  Live().UpdateTrophyCabnet(Goal(0));
  Live().UpdateTrophyCabnet(Goal(1));
  // An odd amount above the goal, so that this very count can be recognised once the reset has
  // moved it.
  Live().currentSheepCount = Goal(1) + 7.0;
  // An old value is planted so that the check after the move proves it was overwritten.
  DatabaseManager::SetDouble("TrophyCabnetSheepCountLevel1Prev", 3.0);
  MoveWoolLevel();  // the move resets the farm and then gives the cabinet its forced reward
  EXPECT_EQ(DatabaseManager::GetDouble("TrophyCabnetSheepCountLevel1Prev", 0), Goal(1) + 7.0);
  EXPECT_EQ(Live().currentSheepCount, 0.0);
  EXPECT_EQ(Live().currentWoolID, 3);
  EXPECT_EQ(Live().initialWoolId, 3);
  EXPECT_EQ(Live().currentLevelTrophy, 0);
  EXPECT_EQ(Live().currentGoal, Goal(0));
  // Trophies are kept per wool level: level 1 still has its two while the new level starts with
  // none.
  EXPECT_EQ(Live().LevelTrophy(1), 2);
  EXPECT_EQ(Live().LevelTrophy(3), 0);
  EXPECT_EQ(Live().PendingLevels(0), std::vector<int>{1});
  ASSERT_NE(Listed(0), nullptr) << "the reset keeps trophy notifications";
  EXPECT_EQ(Listed(0)->woolLevel, 1);
  // Before the cabinet is unlocked a reset touches nothing.
  ForgetCabinet();
  auto locked = std::make_shared<Cabinet>();
  locked->currentSheepCount = 99;
  locked->GiveForcedReward();
  EXPECT_EQ(locked->currentSheepCount, 99);
}

TEST_F(TrophyCabnetTest, TwoLevelsPendingOnOneTierComeBackOldestFirstAfterARelaunchAndPayEachItsOwnLevel) {
  FinishChain();
  Live().UpdateTrophyCabnet(Goal(0));
  // Puts level 3 behind the still unclaimed level 1 on the same tier.
  MoveWoolLevel();
  Live().UpdateTrophyCabnet(Goal(0));
  EXPECT_EQ(Live().PendingLevels(0), (std::vector<int>{1, 3}));
  // Two pending levels share one notification; the second waits in the list until the first is
  // claimed.
  EXPECT_EQ(Notes().NotificationAddedCount(NotificationType::TrophyCabnetNotificationBronze), 1);
  EXPECT_EQ(DatabaseManager::GetString("trophyCabnetNotificationLevels0", ""), "1,3");

  // Only stored data outlives this, so what is found afterwards was read back from the store.
  Game().Destroy();
  ASSERT_TRUE(LaunchGame());
  FinishChain();
  EXPECT_EQ(Live().PendingLevels(0), (std::vector<int>{1, 3}));
  ASSERT_NE(Listed(0), nullptr);
  EXPECT_EQ(Listed(0)->woolLevel, 1);

  const auto& rows = Game().gameMetaData->GetTrophyCabnet();
  // The balance check below adds up golden wool, so both levels have to pay in that currency.
  ASSERT_EQ(rows.At(1)->Type, TrophyCabnetEnum::GoldenWool);
  ASSERT_EQ(rows.At(3)->Type, TrophyCabnetEnum::GoldenWool);
  const double golden = Game().currencyController->GoldenWool();
  EXPECT_EQ(Live().ClaimTrophy(*Listed(0)), rows.At(1)->Bronze);
  ASSERT_NE(Listed(0), nullptr) << "the claim lists the next";
  EXPECT_EQ(Listed(0)->woolLevel, 3);
  // The flag stays set as long as any level waits on the tier, and is cleared by the last claim.
  EXPECT_TRUE(DatabaseManager::GetBool("trophyCabnetNotification0", false));
  EXPECT_EQ(Live().ClaimTrophy(*Listed(0)), rows.At(3)->Bronze);
  EXPECT_EQ(Listed(0), nullptr);
  EXPECT_FALSE(DatabaseManager::GetBool("trophyCabnetNotification0", true));
  EXPECT_EQ(Game().currencyController->GoldenWool(), golden + rows.At(1)->Bronze + rows.At(3)->Bronze);
}

TEST_F(TrophyCabnetTest, StoredPendingTrophiesAreReadFromTheListOrAnOlderStoresFlag) {
  const int level = Levels().woolLevel;
  struct Case {
    const char* what;
    bool flag;
    const char* list;  // null: no list stored
    std::vector<int> pending;
    bool listed;
  };
  // A stored list outranks the flag, even when it is empty; the flag counts only when there is no
  // list. Order is kept as stored, not sorted, so "2,1" lists level 2 first. In "1,x,99,,3" a
  // word, a number beyond the levels and an empty entry are skipped without losing the 3 behind
  // them.
  const std::vector<Case> cases = {
      {"nothing stored", false, nullptr, {}, false},
      {"an older store: the flag alone is one at the current level", true, nullptr, {level}, true},
      {"a list, oldest first", true, "2,1", {2, 1}, true},
      {"entries that are no wool level are dropped", true, "1,x,99,,3", {1, 3}, true},
      {"an empty list clears a stale flag", true, "", {}, false},
      {"a list without its flag still counts", false, "4", {4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetCabinet();
    // The notification controller is shared by the cases, so an entry from the previous one has to
    // be taken off first.
    Notes().RemoveNotification(NotificationType::TrophyCabnetNotificationSilver);
    DatabaseManager::SetBool("IsTrophyCabnetInitialized", true);
    DatabaseManager::SetBool("trophyCabnetNotification1", c.flag);
    // With null the key stays absent, which is a different case from storing an empty list.
    if (c.list) DatabaseManager::SetString("trophyCabnetNotificationLevels1", c.list);
    auto cabinet = std::make_shared<Cabinet>();
    cabinet->StartTrophyCabnet();
    EXPECT_EQ(cabinet->PendingLevels(1), c.pending);
    EXPECT_EQ(cabinet->PendingLevels(0), std::vector<int>{});
    // Whatever flag was stored, afterwards it must agree with the list. The default is the wrong
    // answer, so a missing key fails.
    EXPECT_EQ(DatabaseManager::GetBool("trophyCabnetNotification1", !c.listed), c.listed);
    ASSERT_EQ(Listed(1) != nullptr, c.listed);
    if (c.listed) {
      EXPECT_EQ(Listed(1)->woolLevel, c.pending.front());
    }
    EXPECT_EQ(Listed(0), nullptr);
  }
}

TEST_F(TrophyCabnetTest, TheRecordIsStoredAtEveryAwardAndTravelsInTheCloudEntry) {
  EXPECT_EQ(Cabinet::FreshRecordText(),
            "Level1=0;Level2=0;Level3=0;Level4=0;Level5=0;Level6=0;Level7=0;Level8=0;Level9=0;Level10=0;Level11=0;"
            "Level12=0;Level13=0;Level14=0;Level15=0");
  // Even a locked cabinet hands out a full record. The cloud form writes q for the equals sign and
  // c for the semicolon, because the surrounding entry uses the equals sign itself between key and
  // value.
  const std::string fresh = Live().GetUserState().at("TrophyCabnetServerKey");
  EXPECT_TRUE(fresh.starts_with("Level1q0cLevel2q0c")) << fresh;
  EXPECT_TRUE(fresh.ends_with("Level15q0")) << fresh;

  FinishChain();
  Live().UpdateTrophyCabnet(Goal(0));
  const std::string stored = DatabaseManager::GetString("TrophyCabnetServerKey", "");
  EXPECT_TRUE(stored.starts_with("Level1=1;Level2=0;")) << stored;
  const auto backup = Game().GetUserState();
  const std::string entry = backup.at("UserState");
  EXPECT_NE(entry.find("TrophyCabnetServerKey=Level1q1cLevel2q0c"), std::string::npos) << entry;

  // The local record is wiped, so what is read afterwards can only come from the cloud entry.
  ForgetCabinet();
  const UserDataRecords records = {{"UserState", UserDataRecord{entry}}};
  Game().SetServerState(&records);
  // The q and c form has been turned back into the local text, character for character, and the
  // unlock returns along with it.
  EXPECT_EQ(DatabaseManager::GetString("TrophyCabnetServerKey", ""), stored);
  EXPECT_TRUE(DatabaseManager::GetBool("IsTrophyCabnetInitialized", false));
}

TEST_F(TrophyCabnetTest, ADamagedRecordIsReadTolerantlyRepairedAndStoredAtOnce) {
  const std::string fresh = Cabinet::FreshRecordText();
  auto with = [&](const std::string& from, const std::string& to) {
    std::string out = fresh;
    // Only the first match is replaced, and the text has to occur in the fresh record or replace
    // throws. The equals sign in "Level1=0" keeps it from matching "Level11=0".
    out.replace(out.find(from), from.size(), to);
    return out;
  };
  struct Case {
    const char* what;
    std::string stored;
    std::string read;
    bool repaired;
  };
  // Values out of range are dropped to 0, not clamped: 9 trophies read as 0, not 4. In the junk
  // record only Level6=3 is a known level with a whole count in range, so it alone survives. A
  // record cut off in the middle keeps the complete entries before the cut.
  const std::vector<Case> cases = {
      {"a sound record", with("Level4=0", "Level4=3"), with("Level4=0", "Level4=3"), false},
      {"a repeated key: the first wins", with("Level1=0", "Level1=2;Level1=4"), with("Level1=0", "Level1=2"), true},
      {"a missing level", with("Level7=0;", ""), fresh, true},
      {"a count beyond the tiers", with("Level3=0", "Level3=9"), fresh, true},
      {"junk", "x;;=;Level=1;Level16=2;Level2=1.5;Level5=-1;Level6=3;Level0=1;banana=1", with("Level6=0", "Level6=3"),
       true},
      {"empty", "", fresh, true},
      {"truncated", "Level1=1;Level2=2;Lev", with("Level1=0;Level2=0", "Level1=1;Level2=2"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetCabinet();
    DatabaseManager::SetBool("IsTrophyCabnetInitialized", true);
    DatabaseManager::SetString("TrophyCabnetServerKey", c.stored);
    logged.clear();
    auto cabinet = std::make_shared<Cabinet>();
    ASSERT_NO_THROW(cabinet->StartTrophyCabnet());
    EXPECT_EQ(Cabinet::RecordText(cabinet->serverTrophyCabnet), c.read);
    // The repaired text is already stored when the start returns, without waiting for an award.
    EXPECT_EQ(DatabaseManager::GetString("TrophyCabnetServerKey", ""), c.read);
    EXPECT_EQ(LoggedError("trophy record"), c.repaired);
    int errors = 0;
    // A damaged record is reported once, however many of its entries are bad; adding the
    // comparison counts each matching line as one.
    for (const auto& l : logged) errors += l.message.find("trophy record") != std::string::npos;
    EXPECT_EQ(errors, c.repaired ? 1 : 0);
    EXPECT_EQ(cabinet->GetUserState().at("TrophyCabnetServerKey"), Cabinet::CloudText(c.read));
  }
}

TEST_F(TrophyCabnetTest, TheLookupsClampTheirTiersAndFollowEachLevelsRow) {
  FinishChain();
  const int last = Live().Totaltrophies() - 1;
  ASSERT_EQ(last, 3);
  struct Case {
    int tier;
    int levelGoal;
    int selectedGoal;
  };
  // Tiers 4 and 9 lie beyond the last one and give the platinum goal, so callers may pass a trophy
  // count straight in, even when all four are won.
  for (const Case& c : std::vector<Case>{{0, Goal(0), Goal(0)}, {3, Goal(3), Goal(3)}, {4, Goal(3), Goal(3)},
                                         {9, Goal(3), Goal(3)}}) {
    SCOPED_TRACE(c.tier);
    EXPECT_EQ(Live().GetLevelGoal(c.tier), c.levelGoal);
    EXPECT_EQ(Live().GetTrophyWoolSelectedGoal(c.tier), c.selectedGoal);
  }
  for (const auto& [level, row] : Game().gameMetaData->GetTrophyCabnet()) {
    EXPECT_EQ(Live().GetSelectedRewardType(level), row->Type);
    EXPECT_EQ(Live().IsRewardTypeGoldenWoolForWool(level), row->Type == TrophyCabnetEnum::GoldenWool);
  }
  // Unlike the tiers, wool levels are not clamped: 16 lies past the fifteen levels of the record
  // and throws.
  EXPECT_THROW(Live().LevelTrophy(16), std::out_of_range);
}

}  // namespace

namespace {

TEST_F(TrophyCabnetTest, ThePanelsButtonsCloseItsTabAndOpenTheInfoDialog) {
  FinishChain();
  // Long enough for the delayed unlock view to appear, so that it can be removed and does not come
  // up later over the panel.
  RunSeconds(3.0);
  Game().viewController->RemoveViewWithId(View::TrophyCabnetUnlocked);
  Game().viewController->tabViewController->OpenSubTab(HudView::TrophyCabnet, HUDTabButtons::TrophyCabnet);
  Live().OpenHudUI(false);
  RunSeconds(0.5);
  EXPECT_TRUE(Live().isTrophyCabnetOpen);
  ASSERT_TRUE(Game().viewController->tabViewController->IsTabPanelOpen());
  // The buttons' component is put on an object of its own, and its handlers are called directly in
  // place of real presses.
  auto* buttons = engine::GameObject::Create("TrophyCabnetPanel")->AddComponent<TrophyCabnetEvents>();
  buttons->Close();
  // Gives the panel time to finish closing before its state is read.
  RunSeconds(1.0);
  EXPECT_FALSE(Live().isTrophyCabnetOpen);
  EXPECT_FALSE(Game().viewController->tabViewController->IsTabPanelOpen());
  buttons->OpenInfo();
  EXPECT_TRUE(Game().infoController->IsDialogOpen());
  EXPECT_EQ(Game().infoController->infoViewModel->type, InfoMessageType::Warning);
}

}  // namespace
