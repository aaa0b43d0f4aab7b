// The permit shop on the whole game scene with the shipped "[PERMITS]" rows (1: 250 golden
// wool for epic 7, 2: 300 for epic 9, 3: 250 for epic 8): buying, refusals, the free rule,
// the page's cells, the building's pans, the backup state and the introduction dialogs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/objects/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/MapNotificationsController.h"
#include "game/farm/TouchCamera.h"
#include "game/offers/PermitShopController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/progression/ResearchController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationModel.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewModel.h"
#include "game/ui/HudView.h"
#include "game/ui/PermitCellRefs.h"
#include "game/ui/PermitShopNotificatioView.h"
#include "game/ui/PermitShopNotificationViewController.h"
#include "game/ui/PermitShopViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

// Exercises the permit shop through the launched game, so a purchase is followed from the wool
// balance to the epic research, the saved flag, the page's cells and the analytics events. The
// tests call the shop's controller directly and then let frames run, since tabs, stamps and camera
// pans take time to reach their end state. Purchases are counted from a recording sink installed
// before the launch. Much of the state lives in DatabaseManager as well as in the controllers, so
// a test that repeats a purchase has to reset both.
class PermitShopTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    AnalyticsController::ResetForTests();
    // Set after the reset and before the launch, so the recording sink is already in place when
    // the game starts sending events.
    AnalyticsController::SetSink(sink);
    ASSERT_TRUE(LaunchGame());
    RunSeconds(3);  // the HUD has opened each page once, unseen: the free rule has had its turn
  }
  void TearDown() override {
    AnalyticsController::ResetForTests();
    GameSceneFixture::TearDown();
  }

  PermitShopController& Shop() { return *Game().permitShopController; }
  ResearchController& Research() { return *Game().isoController->researchController; }
  TabViewController& Tabs() { return *Game().viewController->tabViewController; }
  // A reference to the controller's own balance: tests assign the wool they need and read back
  // what a purchase left.
  double& GoldenWool() { return Game().currencyController->goldenWool; }
  void Settle() { RunSeconds(0.5); }

  // Callers check the result for null, since the page is looked up among the live objects after
  // its tab was opened. The wait in between gives the page time to come up.
  PermitShopViewController* OpenPage() {
    Tabs().OpenSubTab(HudView::PermitShopView, HUDTabButtons::Build, 0);
    Settle();
    return engine::Engine::Instance().FindObjectOfType<PermitShopViewController>();
  }
  // Counts only what went to the "engine" sink. An event without a "Permit" parameter reads as an
  // empty name and so matches no permit.
  int Purchases(const std::string& permit) const {
    int count = 0;
    for (const AnalyticsEvent& event : sink->events)
      if (event.sink == "engine" && event.name == "Permit_Purchased" && event.params.value("Permit", "") == permit)
        ++count;
    return count;
  }

  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(PermitShopTest, BuyingGrantsOnlyAnOfferedUnboughtPermitThatIsPaidFor) {
  struct Row {
    const char* name;
    int permit;
    double wool;
    bool withdrawn;    // the row no longer offered
    bool boughtFirst;  // bought once already
    bool granted;
    double woolAfter;
    bool shopOpens;    // the golden-wool page
  };
  // In "a second purchase" the preparing purchase takes 600 - 250 = 350, and the refused one must
  // leave those 350 alone. Only "one short" opens the golden-wool page: the withdrawn and unknown
  // permits are refused with 600 wool in hand, so money is not what they lack.
  const Row rows[] = {
      {"exact price", 1, 250, false, false, true, 0, false},
      {"one short", 1, 249, false, false, false, 249, true},
      {"a second purchase", 3, 600, false, true, false, 350, false},
      {"withdrawn", 2, 600, true, false, false, 600, false},
      {"unknown id", 9, 600, false, false, false, 600, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The row before may have left the golden-wool page open, which the shopOpens check would take
    // for this row's result.
    Tabs().CloseTab();
    Settle();
    // The scene is shared by all rows, so each permit goes back to unbought in memory and in the
    // store. The epic level is reset too, because a purchase raises it to its maximum. Setting
    // permitStatus for every permit also puts back the one an earlier row withdrew.
    for (const auto& [id, permit] : Shop().permitsDict) {
      (**Research().epicResearchesDict.Find(permit->permitEpicID)).currentUpgradeLevel = 0;
      permit->purchased = false;
      DatabaseManager::RemoveKey("PermitPurchasedKey" + std::to_string(id));
      permit->permitStatus = !(row.withdrawn && id == row.permit);
    }
    GoldenWool() = row.wool;
    if (row.boughtFirst) {
      ASSERT_TRUE(Shop().BuyPermit(row.permit));
    }
    // Drops the event of the preparing purchase, so that the refused second one is seen to send
    // none.
    sink->events.clear();

    EXPECT_EQ(Shop().BuyPermit(row.permit), row.granted);
    Settle();
    EXPECT_DOUBLE_EQ(GoldenWool(), row.woolAfter);
    EXPECT_EQ(Tabs().IsTabPanelOpen() && Tabs().GetCurrentViewType() == HudView::ShopNewView, row.shopOpens);
    // Find gives null for the unknown id 9, which has no flags to compare. For the others the flag
    // in memory and the saved key must agree, and a purchase made in preparation keeps both set.
    if (const PermitData* permit = Shop().Find(row.permit)) {
      EXPECT_EQ(permit->purchased, row.granted || row.boughtFirst);
      EXPECT_EQ(DatabaseManager::GetBool("PermitPurchasedKey" + std::to_string(row.permit), false),
                row.granted || row.boughtFirst);
    }
    // Permit 3 and the unknown id 9 have no type name, so they are looked for as "3" and "9".
    EXPECT_EQ(Purchases(PermitTypeName(row.permit)), row.granted ? 1 : 0);
  }
}

TEST_F(PermitShopTest, APurchaseMaxesTheEpicResearchAndReachesTheBackupState) {
  GoldenWool() = 250;
  // The backup state holds the flags as text, one key per permit id, and lists unbought permits as
  // "0" instead of leaving them out.
  EXPECT_EQ(Shop().GetUserState().at("PermitPurchased_1"), "0");
  ASSERT_TRUE(Shop().BuyPermit(1));
  const ResearchModel& epic = **Research().epicResearchesDict.Find(7);
  EXPECT_EQ(float(epic.currentUpgradeLevel), epic.researchData->totalUpgrades);
  // The saved level is keyed by the epic research's id, 7, not by the permit's id, 1.
  EXPECT_EQ(DatabaseManager::GetInt("EpicResearchLevelKey7", 0), epic.currentUpgradeLevel);
  EXPECT_TRUE(Shop().BoughtAnyPermit());
  const auto state = Shop().GetUserState();
  EXPECT_EQ(state.at("PermitPurchased_1"), "1");
  EXPECT_EQ(state.at("PermitPurchased_2"), "0");
  EXPECT_EQ(Purchases("HousingPermit"), 1);
}

TEST_F(PermitShopTest, AnEpicResearchAlreadyStartedMakesItsPermitFree) {
  (**Research().epicResearchesDict.Find(9)).currentUpgradeLevel = 1;  // permit 2's, 300 wool
  GoldenWool() = 40;
  PermitShopViewController* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The launch in SetUp opened the page while the level was still 0, so raising it now comes too
  // late and the 300 stands.
  EXPECT_EQ(Shop().Find(2)->permitCost, 300) << "decided once a run, at the page's first opening";
  Shop().ViewLoaded(page);  // as in a run where the research was started before
  page = OpenPage();
  EXPECT_EQ(Shop().Find(2)->permitCost, 0);
  // Permit 1 depends on epic 7, which was not started, so its price stays.
  EXPECT_EQ(Shop().Find(1)->permitCost, 250);
  PermitCellRefs* cell = page->Cell(2);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->priceText->text(), Language::Instance()->GetText("Free"));
  EXPECT_EQ(page->Cell(1)->priceText->text(), "250");

  // 40 wool could not pay the shipped 300. The purchase succeeds and the balance stays at 40 only
  // because the cost is now 0.
  ASSERT_TRUE(Shop().BuyPermit(2));
  EXPECT_DOUBLE_EQ(GoldenWool(), 40);
  Settle();
  EXPECT_FALSE(cell->buyButton->activeSelf());
  EXPECT_TRUE(cell->purchasedImage->gameObject()->activeSelf());
  EXPECT_EQ(cell->purchasedImage->transform()->localScale().x, 1.0f) << "the stamp ends at its size";
}

TEST_F(PermitShopTest, ThePageShowsOneNamedCellPerOfferedPermit) {
  (*Shop().permitsDict.Find(3))->permitStatus = false;
  PermitShopViewController* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Hidden cells may remain in permitCells, so the count goes by active objects and not by the
  // size of the map. With permit 3 withdrawn, two remain.
  int shown = 0;
  for (const auto& [id, cell] : page->permitCells) shown += cell->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  // A withdrawn permit may have no cell at all or an inactive one; both count as not shown.
  EXPECT_TRUE(page->Cell(3) == nullptr || !page->Cell(3)->gameObject()->activeSelf());
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    PermitCellRefs* cell = page->Cell(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->permit, id);
    EXPECT_EQ(cell->buyButton->Name(), "PermitBuyButton" + std::to_string(id));
    EXPECT_TRUE(cell->buyButton->activeInHierarchy());
    EXPECT_FALSE(cell->purchasedImage->gameObject()->activeSelf());
    EXPECT_EQ(cell->reductionText->text(), "50%");
    EXPECT_NE(cell->iconImage->sprite(), nullptr);
  }
  EXPECT_NE(page->Cell(1)->iconImage->sprite(), page->Cell(2)->iconImage->sprite());
}

TEST_F(PermitShopTest, OnlyTheFirstFourTapsOnTheBuildingPanTheCamera) {
  TouchCamera* camera = GameController::WorldTouchCamera();
  ASSERT_NE(camera, nullptr);
  for (int tap = 1; tap <= 5; ++tap) {
    SCOPED_TRACE(tap);
    // Every tap starts from the same far position and default field of view. Otherwise the second
    // tap would find the camera already at the pan's end and prove nothing.
    camera->PanToPosition(glm::vec3(300.0f, 0.0f, -30.0f), TouchCamera::kDefaultFieldOfView);
    RunSeconds(30);
    const float before = camera->FieldOfView();
    Shop().BuildingClicked();
    RunSeconds(30);
    // The saved counter stops at 4: the fifth tap gives min(5, 4) = 4.
    EXPECT_EQ(DatabaseManager::GetInt("PanToPermitShop", 0), std::min(tap, 4));
    // A pan ends near kPanFOV, so a tolerance is allowed. Without a pan nothing may move the
    // camera, so the field of view is compared with the one read just before the tap.
    if (tap <= 4)
      EXPECT_NEAR(camera->FieldOfView(), PermitShopController::kPanFOV, 0.2f);
    else
      EXPECT_FLOAT_EQ(camera->FieldOfView(), before);
  }
}

TEST_F(PermitShopTest, TheLaterNotificationFiresFromTheSecondSessionUntilTheShopWasOpened) {
  struct Row {
    bool opened;
    int session;
    bool fires;
  };
  // The first row is held back by its session alone and the last by the opened flag alone, so each
  // condition is seen to block by itself.
  for (const Row& row : {Row{false, 1, false}, Row{false, 2, true}, Row{true, 2, false}}) {
    DatabaseManager::SetBool(Constants::IsPermitShopAlreadyOpened, row.opened);
    DatabaseManager::SetInt(Constants::sessionNumber, row.session);
    EXPECT_EQ(PermitShopController::ShouldFirePermitShopNotification(), row.fires) << row.opened << row.session;
  }
}

TEST_F(PermitShopTest, TheHintRoutineRaisesTheLaterBubbleAfterTwoMinutes) {
  // Session 2 is the first in which the later notification may fire, as the rows of the test above
  // show.
  DatabaseManager::SetInt(Constants::sessionNumber, 2);
  auto bubbles = [this] {
    int count = 0;
    for (const auto& note : Game().notificationController->notificationList())
      count += note->type == NotificationType::PermitShopNotification ? 1 : 0;
    return count;
  };
  // Counted as a difference, so bubbles already listed do not matter.
  const int before = bubbles();
  Shop().StartCoroutine(Shop().PermitShopNotificationViewCr());
  // 119 s stops just short of the two minutes, and 2 s more makes 121.
  RunSeconds(119);
  EXPECT_EQ(bubbles(), before);
  RunSeconds(2);
  EXPECT_EQ(bubbles(), before + 1);
}

TEST_F(PermitShopTest, TheIntroductionBubbleOpensItsDialogWhichOpensThePage) {
  NotificationController& notifications = *Game().notificationController;
  notifications.HandlePermiShopNotification();
  ASSERT_EQ(notifications.notificationList().size(), 1u);
  const auto note = notifications.notificationList().front();
  // This is a different type from the PermitShopNotification counted for the later bubble,
  // although the names look alike.
  EXPECT_EQ(note->type, NotificationType::PermitshopkNotification);
  // The dialog is built from the bubble's own view type and is handed the bubble itself.
  auto request = ViewController::GetNotificationViewModel(note->viewType, ViewObject(note), glm::vec3(0.0f),
                                                          ViewTransition::NotificationView);
  ASSERT_NE(ViewController::Instance().CreateNotificationView(request), nullptr);
  Settle();
  auto* view = engine::Engine::Instance().FindObjectOfType<PermitShopNotificatioView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->titleText->text(), Language::Instance()->GetText("PermitNotificationViewTille"));

  view->OnClose();  // the back key takes the button's path
  Settle();
  // Closing does three things: it removes the bubble, takes down the dialog and opens the permit
  // page.
  EXPECT_TRUE(notifications.notificationList().empty());
  EXPECT_FALSE(ViewController::Instance().NotificationViewShown());
  EXPECT_TRUE(Tabs().IsTabPanelOpen());
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::PermitShopView);
  EXPECT_FALSE(Shop().forcePan);
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::PermitShopOpened, false));
}

TEST_F(PermitShopTest, TheLaterNotificationSavesItsShowingPansAndOpensThePage) {
  auto* view = engine::GameObject::Create("Later")->AddComponent<PermitShopNotificationViewController>();
  view->OnOpen(ViewObject{});
  view->OnPressCloseBtn();
  // The long run lets the camera finish its pan before the field of view is read.
  RunSeconds(30);
  // ShouldFirePermitShopNotification reads this same flag, so one showing keeps the later
  // notification from firing again.
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::IsPermitShopAlreadyOpened, false));
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::PermitShopView);
  EXPECT_NEAR(GameController::WorldTouchCamera()->FieldOfView(), PermitShopController::kPanFOV, 0.2f);
}

// Names exist for 0 to 2 only; any other id tried here, such as 3, becomes its own number as text.
// Purchase events are matched by this name.
TEST(PermitTypeNameTest, IdsAreNamedAsTheirPermitTypeOrByNumber) {
  EXPECT_EQ(PermitTypeName(0), "VehiclePermit");
  EXPECT_EQ(PermitTypeName(1), "HousingPermit");
  EXPECT_EQ(PermitTypeName(2), "ResearchPermit");
  EXPECT_EQ(PermitTypeName(3), "3");
}

}  // namespace
