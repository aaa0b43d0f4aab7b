// The wool level in the whole game: the move's order, its refusals, the wool-level page's
// refill and arrows, the next-level pop-up and the celebration's gate and end.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/GameMetaData.h"
#include "game/core/LevelData.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/online/ThirdPartyController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/LevelProgressionRefs.h"
#include "game/progression/LevelProgressionViewController.h"
#include "game/progression/LevelUpgradeAnimation.h"
#include "game/progression/LevelUpgradeNotificationView.h"
#include "game/progression/MissionEvents.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ScrollRectSnapStatic.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"
#include "support/FakeBackendSession.h"

namespace {

// Plays wool-level moves through a launched game and checks both what is stored and what the page,
// pop-up and celebration show. Most tests adjust the game's own level rows relative to the current
// farm value, open the page, then call the button handlers directly and let frames run for the
// delayed work. The controller holds the level in force, while the view's currentWoolIndex is only
// the level being shown; a move turns the second into the first. The screenshot and mission events
// are shared by the whole program, so tests that subscribe to them clear them at the end.
class WoolLevelGameTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    RunSeconds(1.0);
  }

  LevelProgressionController& Levels() { return *Game().levelProgressionController; }
  // Returns a reference into the game's level table, so writing a threshold here changes what the
  // controller and page compare against.
  LevelData& Row(int level) { return *Game().gameMetaData->GetLevelUpgradeDict().At(level); }

  // Every house full, so the farm value counts the sheep.
  void FillHouses() {
    for (const auto& house : Game().isoController->houseIsoController->hModelList)
      house->CurrentUtilization = house->MaxCapacityAfterResearch;
  }

  // Opens the wool-level page under the Menu tab.
  LevelProgressionViewController& OpenPage() {
    Game().viewController->tabViewController->OpenSubTab(HudView::LevelProgressionNewView, HUDTabButtons::Menu);
    RunSeconds(0.5);
    LevelProgressionViewController* view = Levels().View();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // Goes through the current view, so the page has to be open before this is called.
  LevelProgressionRefs& Refs() { return *Levels().View()->levelProfressionRefs; }

  static std::string Text(const char* key) { return Language::Instance()->GetText(key); }
};

TEST_F(WoolLevelGameTest, TheMoveStoresTheShownLevelResetsTheFarmAndCelebrates) {
  FakeBackendSession backend;
  Game().thirdPartyController->readyForBackup = true;
  FillHouses();
  Game().currencyController->updatedSpiritWoolValue = 1e6;
  Row(3).UnlockValue = Levels().GetFarmValue() / 2;  // level 3 is within reach, so 2 may be skipped
  LevelProgressionViewController& view = OpenPage();
  // The page opens on the current level, 1, so two steps right show level 3.
  view.RightWoolBtnClicked();
  view.RightWoolBtnClicked();
  ASSERT_EQ(view.currentWoolIndex, 3);

  std::vector<std::string> order;
  // Each entry records both the stored level and the level in memory at the moment the event
  // fires, which makes the order of the writes visible.
  MapScreenShotEvents::ScreenShotEvent.Subscribe([&](bool prestige) {
    order.push_back(std::string("screenshot ") + (prestige ? "true" : "false") + " stored " +
                    std::to_string(DatabaseManager::ReadInt("WoolLevel", 0)) + " level " +
                    std::to_string(Levels().woolLevel));
  });
  MissionEvents::ReachXWoolSackValueEvent.Subscribe([&](double) { order.push_back("wool-sack value"); });
  // Drops the calls recorded during launch and page opening, so the count below covers the move
  // alone.
  AnalyticsController::ClearRecordedCalls();
  // Taken before the move, because the farm is reset by it and this figure must survive as
  // previousFarmValue.
  const double earned = Levels().farmValue;
  // Starting from 1 proves that the move itself writes the 0; the default of -1 would tell a
  // missing key from a written one.
  DatabaseManager::SetInt("GpSignInNotificationShownLevelKey", 1);

  Levels().UpgradeBtnClicked();
  // The farm's reset lets the sign-in be offered again at the new level.
  EXPECT_EQ(DatabaseManager::GetInt("GpSignInNotificationShownLevelKey", -1), 0);
  // The first screenshot comes after level 3 is stored but while memory still holds 1; the second
  // comes once both hold 3. Changing the level in memory before the first event would turn its
  // "level 1" into "level 3".
  const std::vector<std::string> expected = {"screenshot false stored 3 level 1", "wool-sack value",
                                             "screenshot false stored 3 level 3"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(Levels().woolLevel, 3);
  EXPECT_EQ(Levels().woolSackValue, Row(3).Value);
  EXPECT_EQ(Levels().previousWoolLevel, 1);
  EXPECT_EQ(Levels().previousFarmValue, earned);
  EXPECT_FALSE(Levels().isOpen);
  EXPECT_FALSE(Levels().notificationFired);
  const auto& analytics = AnalyticsController::RecordedCalls();
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "SendWoolLevelAnalytics"), 1);
  EXPECT_TRUE(Game().viewController->levelUpgradeAnimation->IsShowing());

  // The island's unlock on the next frame; the backup a second later.
  ASSERT_TRUE(Game().isoMapExpansionController);
  // No frame has run since the click, so neither the island's unlock nor the backup may have
  // happened yet.
  EXPECT_FALSE(Game().isoMapExpansionController->isLevelUpgraded);
  EXPECT_EQ(backend.Backups(), 0u);
  RunSeconds(0.1);
  EXPECT_TRUE(Game().isoMapExpansionController->isLevelUpgraded);
  EXPECT_EQ(Game().currencyController->TotalCash(), 0.0);
  RunSeconds(1.0);
  // About 1.1 seconds after the click exactly one backup has gone out, so the two screenshot
  // events do not lead to two backups.
  EXPECT_EQ(backend.Backups(), 1u);
  // The handlers hold references to this test's locals, so they must be gone before the function
  // returns.
  MapScreenShotEvents::ScreenShotEvent.Clear();
}

TEST_F(WoolLevelGameTest, TheUpgradeButtonRefillsInsteadOfMovingBelowTheUnlockOrAtTheCurrentLevel) {
  int screenshots = 0;
  MapScreenShotEvents::ScreenShotEvent.Subscribe([&](bool) { ++screenshots; });
  LevelProgressionViewController& view = OpenPage();

  // The shown level is the current one.
  Levels().UpgradeBtnClicked();
  // Level 2 shown, but the farm value falls short of its unlock.
  view.RightWoolBtnClicked();
  // The houses are not filled here, so the farm value may be 0; the added 1 keeps the unlock above
  // it even then.
  Row(2).UnlockValue = Levels().GetFarmValue() * 2 + 1;
  Refs().upgradeBtn->SetInteractable(true);  // as a stale page would still offer it
  Levels().UpgradeBtnClicked();
  EXPECT_FALSE(Refs().upgradeBtn->interactable()) << "refilled";

  EXPECT_EQ(screenshots, 0);
  // Both the level in memory and the stored one must be untouched. The default of 1 accepts a key
  // that was never written as well as a stored 1.
  EXPECT_EQ(Levels().woolLevel, 1);
  EXPECT_EQ(DatabaseManager::ReadInt("WoolLevel", 1), 1);
  EXPECT_FALSE(Game().viewController->levelUpgradeAnimation->IsShowing());
  MapScreenShotEvents::ScreenShotEvent.Clear();
}

TEST_F(WoolLevelGameTest, TheRefillFollowsTheShownLevelAndWhatTheFarmHasReached) {
  FillHouses();
  Levels().woolLevel = 3;
  LevelProgressionViewController& view = OpenPage();
  const double farm = Levels().GetFarmValue();
  // With a farm value of 0, half and double would be the same number and the thresholds below
  // would separate nothing.
  ASSERT_GT(farm, 0.0);
  // 4 and 15 bought now, 5 discovered only, 6 undiscovered.
  Row(4).UnlockValue = farm / 2;
  Row(15).UnlockValue = farm / 2;
  Row(5).DiscoveryValue = farm / 2;
  Row(5).UnlockValue = farm * 2;
  Row(6).DiscoveryValue = farm * 2;

  struct Case {
    int shown;
    const char* caption;  // the discovered caption's key, "" when the upgrade panel shows
    bool buyable, transition, undiscovered;
  };
  // With level 3 in force, 3 and 2 show captions only. Levels 4 and 15 can both be bought, but
  // only 4, the next one up, shows the value transition; 15 shows the plain value. Levels 5 and 6
  // both refuse the purchase and differ in whether the level has been discovered.
  const Case cases[] = {
      {3, "CurrentWool", false, false, false}, {2, "PreviousWool", false, false, false},
      {4, "", true, true, false},              {15, "", true, false, false},
      {5, "", false, false, false},            {6, "", false, false, true},
  };
  LevelProgressionRefs& refs = Refs();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.shown));
    // Sets the shown level directly and refills, so every case is independent of the arrows and
    // the list's scrolling.
    view.currentWoolIndex = c.shown;
    view.LoadData();
    const bool panel = std::string(c.caption).empty();
    EXPECT_EQ(refs.upgradeParentObject->activeSelf(), !panel ? false : true);
    EXPECT_EQ(refs.discoveredFarmText->gameObject()->activeSelf(), !panel);
    // The upgrade panel is off in the caption cases, so its contents are not examined for them.
    if (!panel) {
      EXPECT_EQ(refs.discoveredFarmText->text(), Text(c.caption));
      continue;
    }
    EXPECT_EQ(refs.upgradeBtn->interactable(), c.buyable);
    EXPECT_EQ(refs.upgradeFarmText->gameObject()->activeSelf(), c.buyable);
    EXPECT_EQ(refs.upgradeText->gameObject()->activeSelf(), !c.buyable);
    EXPECT_EQ(refs.valueTransitionGroup->activeSelf(), c.transition);
    EXPECT_EQ(refs.plainValueGroup->activeSelf(), !c.transition);
    if (c.buyable) {
      // Searching backwards from position 0 can match only at the start, so this is a test for the
      // prefix; what follows it is left open.
      EXPECT_EQ(refs.upgradeFarmText->text().rfind(Text("UpgradeFarmTo") + " ", 0), 0u);
    } else {
      EXPECT_EQ(refs.upgradeText->text(),
                Text(c.undiscovered ? "FarmValueNeededToDiscoverFarm" : "FarmValueNeededToUpgradeFarm"));
    }
    // Comparing a match with the flag checks both directions: an undiscovered level must show the
    // placeholder, and a discovered one must not.
    EXPECT_EQ(refs.woolName->text() == Text("Undiscovered"), c.undiscovered);
    EXPECT_EQ(refs.woolValue->text() == "?", c.undiscovered);
    // The pictures count from 0, so level 4 is at index 3.
    const engine::Color picture = refs.itemImagesList[std::size_t(c.shown - 1)]->color();
    EXPECT_EQ(picture == ColorConstants::customGray, c.undiscovered);
  }
}

TEST_F(WoolLevelGameTest, OpeningTintsTheLevelsNotYetDiscovered) {
  FillHouses();
  Levels().woolLevel = 3;
  const double farm = Levels().GetFarmValue();
  // A quarter and a half of the farm value put levels 4 and 5 within reach, and double puts 6
  // beyond it. The rows above 6 keep their own values and are expected to be tinted as well.
  Row(4).DiscoveryValue = farm / 4;
  Row(5).DiscoveryValue = farm / 2;  // between 5's discovery and 6's
  Row(6).DiscoveryValue = farm * 2;
  OpenPage();
  const auto& pictures = Refs().itemImagesList;
  ASSERT_EQ(pictures.size(), 15u);
  // Starts above the level in force; the levels up to 3 are not checked for tint.
  for (int level = 4; level <= 15; ++level)
    EXPECT_EQ(pictures[std::size_t(level - 1)]->color() == ColorConstants::customGray, level >= 6) << level;
  EXPECT_EQ(Levels().View()->currentWoolIndex, 3);
}

TEST_F(WoolLevelGameTest, TheArrowsStopAtTheEndsAndTheListHoldsTheirLevel) {
  LevelProgressionViewController& view = OpenPage();
  ScrollRectSnapStatic& snap = *Refs().scrollRectSnaper;
  // Already at level 1, so a step left must leave the index where it is.
  view.LeftWoolBtnClicked();
  EXPECT_EQ(view.currentWoolIndex, 1);

  // Three steps right at once: the list scrolls past levels 2 and 3, which do not take over.
  view.RightWoolBtnClicked();
  view.RightWoolBtnClicked();
  view.RightWoolBtnClicked();
  EXPECT_EQ(view.currentWoolIndex, 4);
  // List items count from 0 while levels count from 1, so level 4 is item 3.
  EXPECT_EQ(snap.targetItemNum, 3);
  // Sixty frames are two seconds of scrolling. Checking after every frame catches an item in
  // passing that takes over the index for a moment, which a check at the end would miss.
  for (int frame = 0; frame < 60; ++frame) {
    Frames().RunFrame(1.0 / 30.0);
    ASSERT_EQ(view.currentWoolIndex, 4) << "frame " << frame;
  }
  EXPECT_EQ(snap.currentItemNum, 3);

  // The list settling on an item of its own (a drag) shows that level.
  snap.currentItemNum = 6;
  view.WoolLevelChanged(&snap);
  EXPECT_EQ(view.currentWoolIndex, 7);

  view.currentWoolIndex = 15;
  view.RightWoolBtnClicked();
  EXPECT_EQ(view.currentWoolIndex, 15);
}

TEST_F(WoolLevelGameTest, ThePopUpDropsItsBubbleAndOpensTheWoolLevelPage) {
  EventManager::DoFireNextLevelUpgradeAvailableNotification();
  const auto& list = Game().notificationController->notificationList();
  // Holds the list by reference and searches it afresh on each call, so the same check serves
  // before and after the pop-up closes.
  const auto has12 = [&] {
    return std::any_of(list.begin(), list.end(), [](const auto& m) {
      return m->type == NotificationType::LevelUpgradeAvialableNotification;
    });
  };
  ASSERT_TRUE(has12());
  ViewController& views = *Game().viewController;
  // Uses the newest entry, the one the event has just added, as the pop-up's model.
  auto model = ViewController::GetNotificationViewModel(NotificationViewType::LevelUpgradeAvialableNotificationView,
                                                        list.back(), {0, 0, 0}, ViewTransition::NotificationView);
  ASSERT_NE(views.CreateNotificationView(model), nullptr);
  RunSeconds(0.5);
  auto* popUp = dynamic_cast<LevelUpgradeNotificationView*>(views.notificationViewStack.back()->viewObject.Get());
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->warningText->text(), Text("TextNotificationUpgradeWool"));

  popUp->OnClose();  // the back key takes the button's path
  RunSeconds(0.5);
  EXPECT_FALSE(has12());
  EXPECT_FALSE(views.NotificationViewShown());
  EXPECT_EQ(views.tabViewController->GetCurrentViewType(), HudView::LevelProgressionNewView);
  EXPECT_EQ(views.tabViewController->currentTabIndex, int(HUDTabButtons::Menu));
  EXPECT_TRUE(Levels().isOpen);
}

TEST_F(WoolLevelGameTest, TheCelebrationClosesOnlyAfterThreeSecondsAndTellsTheMissionsAtTheEnd) {
  LevelUpgradeAnimation& celebration = *Game().viewController->levelUpgradeAnimation;
  std::vector<double> levels;
  // Collects every value told, so the later comparison also proves that the event fires once only.
  MissionEvents::ReachXWoolLevelEvent.Subscribe([&](double level) { levels.push_back(level); });

  celebration.StartNewAnimation(false);
  EXPECT_FALSE(celebration.spiritWoolText->gameObject()->activeSelf()) << "a move hides the spirit wool";
  // The first tap comes at 2.9 seconds, just before the gate. The 0.2 seconds that follow carry
  // the time to 3.1, so the collider is on while the early tap has left no delayed close behind.
  RunSeconds(2.9);
  EXPECT_FALSE(celebration.colliderObject->activeSelf());
  celebration.CloseAnimation();
  RunSeconds(0.2);
  EXPECT_TRUE(celebration.IsShowing()) << "a tap before the gate does nothing";
  EXPECT_TRUE(celebration.colliderObject->activeSelf());

  Levels().woolLevel = 4;  // the level at the end is the one told
  celebration.CloseAnimation();
  // Half a second after the accepted tap the missions have heard nothing; a second later they have
  // been told 4 and the celebration is gone.
  RunSeconds(0.5);
  EXPECT_TRUE(levels.empty());
  RunSeconds(1.0);
  EXPECT_EQ(levels, std::vector<double>{4.0});
  EXPECT_FALSE(celebration.IsShowing());
  EXPECT_TRUE(Game().viewController->hudPanelViewController->woolLevelUpgradeObjectForAnimation->gameObject()->activeSelf());

  celebration.StartNewAnimation(true);
  EXPECT_TRUE(celebration.spiritWoolText->gameObject()->activeSelf()) << "a prestige keeps it";
  // The subscribed handler refers to the local list, so it is removed before that list goes away.
  MissionEvents::ReachXWoolLevelEvent.Clear();
}

}  // namespace
