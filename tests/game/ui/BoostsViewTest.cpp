// The boost tab on a launched game: purchases paid, refused or sent to the shop, the rows'
// time texts, a run-out boost buyable again within a second, and the boost popup's way to
// the tab.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/objects/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/core/EventManager.h"
#include "game/offers/BoostsController.h"
#include "game/ui/BoostAvailableNotificationModel.h"
#include "game/ui/BoostNotificationView.h"
#include "game/ui/BoostsEventHandler.h"
#include "game/ui/BoostsRef.h"
#include "game/ui/BoostsViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

// Checks the boost page inside a launched game, from the click on an item to the wool charged, the
// boost started and the tab left open or closed. The tests that need the page reach it through the
// tab controller, then let frames run before they read what the views show. SetUp puts a fake
// clock under engine::DateTime, so a boost's end is reached by advancing that clock, not by
// waiting. The time texts are checked through static calls and need no launched game.
class BoostsViewTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(engine::DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::DateTime::SetClock(clock);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    // The clock is static and would outlive the test, so it is dropped here, after the game that
    // reads it has been torn down.
    engine::DateTime::SetClock(nullptr);
  }

  TabViewController& Tabs() { return *Game().viewController->tabViewController; }
  // Opens the boost tab by its button and gives its page.
  BoostsViewController* OpenBoostTab() {
    Tabs().OpenTab(int(HUDTabButtons::Boost));
    RunSeconds(0.1);
    // The cast gives null when the open page is not the boost page, so callers assert on the
    // pointer before they use it.
    return dynamic_cast<BoostsViewController*>(Tabs().newHudViewsController->currentHUDViewObject.Get());
  }
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

  std::shared_ptr<engine::FakeClockSource> clock;
};

TEST_F(BoostsViewTest, APurchasePaysTheExactPriceOrOpensTheShopOutsideTheTutorial) {
  struct Case {
    const char* name;
    void (BoostsEventHandler::*click)();
    BoostType type;
    int price;
    double held;
    bool tutorial;
    bool paid;
    bool tabOpen;
    HudView shown;
  };
  // Holding 10 at a price of 10 is the boundary that still pays and leaves 0; with 9 held nothing
  // is charged. A bought timed boost closes the tab panel, while a bought warp leaves it open.
  const Case cases[] = {
      {"a timed boost with exactly its price", &BoostsEventHandler::OnUnlimitedSheepProductionClick,
       BoostType::UnlimitedSheepForWool, 10, 10, false, true, false, HudView::BoostsNewView},
      {"a warp with exactly its price", &BoostsEventHandler::OnWARP1HourClick, BoostType::Warp1Hour, 10, 10, false, true,
       true, HudView::BoostsNewView},
      {"one short: the shop", &BoostsEventHandler::OnRunningBonusClick, BoostType::RunningBonus, 10, 9, false, false, true,
       HudView::ShopNewView},
      {"one short in the tutorial: nothing opens", &BoostsEventHandler::OnWARP4HourClick, BoostType::Warp4Hour, 10, 9, true,
       false, true, HudView::BoostsNewView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp for the first row, so each row tears the standing game
    // down before it builds a new one. The last row's game is left to the framework's own
    // TearDown.
    TearDown();
    SetUp();
    ASSERT_TRUE(LaunchGame());
    GameState& state = *Game().gameState;
    // The same price for all four items means the expected balance depends on the row alone,
    // whichever click it uses.
    state.costForUnlimitedSheep = state.costForWarp1Hour = state.costForRunningBonus = state.costForWarp4Hour = c.price;
    Game().currencyController->goldenWool = c.held;
    BoostsViewController* page = OpenBoostTab();
    ASSERT_NE(page, nullptr);
    // Set after the page is open, so the tab opens in the same way for each row and the flag is
    // there when the click is judged.
    Game().IsTutorialMode = c.tutorial;
    (page->GetComponent<BoostsEventHandler>()->*c.click)();
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Game().currencyController->GoldenWool(), c.paid ? c.held - c.price : c.held);
    // Warps are left out because the running flag is expected only of the timed boosts.
    if (c.type != BoostType::Warp1Hour && c.type != BoostType::Warp4Hour) {
      EXPECT_EQ(Game().boostsController->Find(c.type)->isActive, c.paid);
    }
    EXPECT_EQ(Tabs().IsTabPanelOpen(), c.tabOpen);
    // The first row expects a closed panel, so its shown value is not read.
    if (c.tabOpen) {
      EXPECT_EQ(Tabs().GetCurrentViewType(), c.shown);
    }
    Game().IsTutorialMode = false;
  }
}

TEST_F(BoostsViewTest, TheRowsTimeTextsSplitTheTimeLeft) {
  using V = BoostsViewController;
  // 65 s splits into 1m5s without padding, and 30 s keeps its zero minutes. A negative time shows
  // seconds only, the seconds text groups thousands and drops the fraction (1234.4 gives 1,234),
  // and the double cash text puts the factor 2 in front of the label.
  const engine::TimeSpan s65 = engine::TimeSpan::FromSeconds(65), s30 = engine::TimeSpan::FromSeconds(30);
  EXPECT_EQ(V::RunningBonusLeftText("Left", s65), "Left\n 1m5s");
  EXPECT_EQ(V::RunningBonusLeftText("Left", s30), "Left\n 0m30s");
  EXPECT_EQ(V::RunningBonusLeftText("Left", engine::TimeSpan::FromSeconds(-2)), "Left\n -2s");
  EXPECT_EQ(V::SecondsLeftText("Left", engine::TimeSpan::FromSeconds(1234.4)), "Left\n 1,234s");
  EXPECT_EQ(V::DoubleCashLeftText("For", 2, engine::TimeSpan(1, 2, 3)), "2X For\n 1h:2m:3s ");
}

TEST_F(BoostsViewTest, ARunOutBoostsRowIsBuyableAgainWithinASecond) {
  ASSERT_TRUE(LaunchGame());
  BoostsController& boosts = *Game().boostsController;
  // Started before the page opens, so the row has to pick up a boost that is already running.
  boosts.UnlimitedBirdsProductionBoost();
  BoostsViewController* page = OpenBoostTab();
  ASSERT_NE(page, nullptr);
  BoostsRef& refs = *page->refs;
  // Slightly more than the second within which the row has to follow the boost's state.
  RunSeconds(1.1);
  EXPECT_FALSE(refs.item6Btn->interactable());
  EXPECT_TRUE(refs.item6TimeLeft->gameObject()->activeSelf());
  EXPECT_FALSE(refs.item6WoolCount->gameObject()->activeSelf());

  // The cap is in seconds; the extra 0.1 puts the clock just past the boost's end. The frames that
  // follow let the controller end the boost and the row show its price again.
  clock->Advance(engine::TimeSpan::FromSeconds(double(boosts.UnLimitedBirdsBoostTimeCap()) + 0.1));
  RunSeconds(1.1);
  EXPECT_FALSE(boosts.GetUnlimitedBirdsProductionBoost()->isActive);
  EXPECT_TRUE(refs.item6Btn->interactable());
  EXPECT_FALSE(refs.item6TimeLeft->gameObject()->activeSelf());
  EXPECT_TRUE(refs.item6WoolCount->gameObject()->activeSelf());
  EXPECT_EQ(TextOf(refs.item6WoolCount), std::to_string(boosts.Price(BoostType::UnlimitedBirds)));
}

TEST_F(BoostsViewTest, TheBoostPopupTakesItsBubbleAwayAndOpensTheTab) {
  ASSERT_TRUE(LaunchGame());
  NotificationController& bubbles = *Game().notificationController;
  EventManager::DoFireBoostNotification();
  EventManager::DoFireBoostNotification();  // listed once
  ASSERT_TRUE(bubbles.IsNotificationAdded(NotificationType::BoostAvailableNotification));
  RunSeconds(3);  // the bubble slides in
  std::shared_ptr<NotificationModel> model;
  // The shared pointer keeps the model alive even after the popup's close has taken it off the
  // list.
  for (const auto& listed : bubbles.notificationList())
    if (listed->type == NotificationType::BoostAvailableNotification) model = listed;
  ASSERT_TRUE(model);
  EXPECT_NE(dynamic_cast<BoostAvailableNotificationModel*>(model.get()), nullptr);
  Game().viewController->notificationViewController->OpenNotificationView(*model);
  RunSeconds(0.5);
  auto* popup = engine::Engine::Instance().FindObjectOfType<BoostNotificationView>();
  ASSERT_NE(popup, nullptr);
  popup->OnClose();
  RunSeconds(0.5);
  EXPECT_FALSE(bubbles.IsNotificationAdded(NotificationType::BoostAvailableNotification));
  EXPECT_TRUE(Tabs().IsTabPanelOpen());
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::BoostsNewView);
}

}  // namespace
