// The island HUD's buttons and hammer, the build view's slots and the messages of a refused
// purchase, in the running game.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/online/IsoExpansionScreenShotEvents.h"
#include "game/ui/BaseBuildingNotificationView.h"
#include "game/ui/BaseBuildingUpgradeNotificationView.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "tests/game/ui/IslandViewsFixture.h"

namespace {

// Tests that loop over cases call TearDown() and SetUp() at the end of each one, so the next case
// launches a new game with nothing left over. The last SetUp() is matched by the TearDown() the
// test framework runs itself.
class IslandHudTest : public IslandViewsFixture {};

// Compares red, green and blue within 0.001 and ignores alpha, so a difference in opacity alone
// does not count.
bool Near(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST_F(IslandHudTest, SlotsShowWhatIsBuiltAndWhetherTheNextLevelIsPaid) {
  enum class Price { Purple, Red, None };
  struct Case {
    const char* name;
    // In the order castle, temple, balloon, statue, nest. The type is the one-based place in that
    // list, so type 4 is the statue and its level is levels[3].
    IslandLevels levels;
    double orbs;
    int type;
    Price price;  // the colour of the current slot's price
  };
  // The first two rows put the statue's price at 50: exactly 50 orbs pay for it and 49.5 do not.
  // The castle rows show that orbs alone are not enough: with the temple still at 0 even 1e12
  // leaves the price red, while 300000 will do once every building is at level 1.
  const Case cases[] = {
      {"statue, orbs exactly", {1, 0, 0, 0, 0}, 50, 4, Price::Purple},
      {"statue, a little short", {1, 0, 0, 0, 0}, 49.5, 4, Price::Red},
      {"balloon's third level", {1, 0, 2, 1, 0}, 1e12, 3, Price::Purple},
      {"castle barred by the temple", {1, 0, 1, 1, 1}, 1e12, 1, Price::Red},
      {"castle with every building at its level", {1, 1, 1, 1, 1}, 300000, 1, Price::Purple},
      {"nest at its top", {1, 0, 0, 0, 5}, 1e18, 5, Price::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchIsland(c.levels, c.orbs);
    // With the statue at level 0 the tour would still be due, so it is marked as done to keep it
    // from interfering with the build view.
    Island().isTutorialCompleted = true;
    OpenBuildView();
    ASSERT_TRUE(BuildView());
    const IsoExpansionBuildingSlots& row = Row(c.type);
    const int level = c.levels[std::size_t(c.type) - 1];
    ASSERT_EQ(int(row.Slots()), 5);
    for (int s = 0; s < 5; ++s) {
      SCOPED_TRACE("slot " + std::to_string(s));
      // Slots below the level are built, the slot at the level is the one to buy next, and later
      // ones are locked. A balloon at level 2 has slots 0 and 1 built, slot 2 current and slots 3
      // and 4 locked. At level 5 no slot is current.
      const bool built = s < level, current = s == level;
      EXPECT_EQ(row.CheckSigns[s]->activeSelf(), built);
      EXPECT_EQ(row.IconImages[s]->gameObject()->activeSelf(), built || current);
      EXPECT_EQ(row.GlowObjs[s]->activeSelf(), current);
      EXPECT_EQ(row.PricesTexts[s]->gameObject()->activeSelf(), current);
      EXPECT_EQ(row.UpgradeButtons[s]->interactable(), current);
      EXPECT_FALSE(row.BuyButton[s]->activeSelf());
      EXPECT_EQ(row.BuyTexts[s]->text(), "Buy");
      EXPECT_EQ(row.PricesTexts[s]->text(), row.DialogPriceTexts[s]->text());
      if (!current) {
        EXPECT_TRUE(Near(row.PricesTexts[s]->color(), IsoExpansionViewController::kPriceGrey));
      }
    }
    // The nest at its top has level 5, one past the last slot, so indexing with it must be
    // skipped.
    if (c.price != Price::None) {
      const engine::Color expected = c.price == Price::Purple ? BuildView()->priceTextColor : IsoExpansionViewController::kPriceRed;
      EXPECT_TRUE(Near(row.PricesTexts[level]->color(), expected));
    }
    TearDown();
    SetUp();
  }
}

TEST_F(IslandHudTest, ThePriceColourFollowsTheOrbsEveryTwoSeconds) {
  LaunchIsland({1, 0, 0, 0, 0}, 10);
  Island().isTutorialCompleted = true;
  OpenBuildView();
  engine::ui::Text* statuePrice = Row(4).PricesTexts[0].Get();
  EXPECT_TRUE(Near(statuePrice->color(), IsoExpansionViewController::kPriceRed));
  // Set directly while the view is open, so the colour can only change once the view looks at the
  // amount again.
  Currencies().builderOrbs = 50;
  // Opening the view already took 0.5 s, so this reaches about 1.5 s, still short of the refresh.
  // The next 1.2 s lead past the 2 s mark.
  RunSeconds(1.0);
  EXPECT_TRUE(Near(statuePrice->color(), IsoExpansionViewController::kPriceRed)) << "not before the refresh";
  RunSeconds(1.2);
  EXPECT_TRUE(Near(statuePrice->color(), BuildView()->priceTextColor));
}

TEST_F(IslandHudTest, TheHudButtonsRespectTheTourAndOpenViews) {
  enum class Step { Running, BuildAllowed, WaitsForWayBack, AtPurchase, Done };
  struct Case {
    const char* name;
    Step tour;
    bool viewOpen;
    bool afterGuard;  // past the back button's 1.5-s guard
    bool builds, goesBack;
  };
  const Case cases[] = {
      {"tour running", Step::Running, false, true, false, false},
      {"tour allows the build", Step::BuildAllowed, false, true, true, false},
      {"tour waits for the way back", Step::WaitsForWayBack, false, true, false, true},
      {"tour just bought, before the way back", Step::AtPurchase, false, true, true, false},
      {"free island", Step::Done, false, true, true, true},
      {"a view shown", Step::Done, true, true, false, false},
      {"within the back guard", Step::Done, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Before the purchase the statue is at level 0 and the tour is not completed; from the
    // purchase on it is at level 1 and the flag is set.
    LaunchIsland({1, 0, 0, c.tour == Step::Running || c.tour == Step::BuildAllowed ? 0 : 1, 0}, 100);
    Island().isTutorialCompleted = c.tour != Step::Running && c.tour != Step::BuildAllowed;
    ShowIsland();
    RunSeconds(c.afterGuard ? 1.6 : 0.5);
    ASSERT_TRUE(HudShown());
    // The permissions are set by hand after the wait, which gives each row its exact combination
    // without playing the tour through.
    Tour().allowedToClickOnBuild = c.tour == Step::BuildAllowed;
    Tour().allowedToClickOnBackToBase = c.tour == Step::WaitsForWayBack;
    Tour().allowedToClickOnBuy = c.tour == Step::AtPurchase;
    if (c.viewOpen) Views().CreateView(ViewController::GetViewModel(View::builderOrbsInfoView, ViewTransition::BounceView));

    Hud().BuildClicked();
    // During the tour the build view follows the guide's move.
    if (c.tour == Step::BuildAllowed) RunSeconds(1.5);
    EXPECT_EQ(Shown(View::BaseBuildingView), c.builds);
    // The button hides only when the build view really opens. A refused click leaves it visible,
    // even with another view on screen.
    EXPECT_EQ(BuildButtonShown(), !c.builds);
    // The build view has to go before the way back is tried, since an open view blocks that button
    // as well and would hide what the row is meant to show.
    if (c.builds) Views().RemoveViewAndShowBuildButton();
    EXPECT_TRUE(BuildButtonShown());

    Hud().BackToBaseClicked();
    EXPECT_EQ(HudShown(), !c.goesBack);
    TearDown();
    SetUp();
  }
}

TEST_F(IslandHudTest, TheOtherButtonsWaitForTheTourAndItsWayBack) {
  LaunchIsland({1, 0, 0, 1, 0}, 100);
  ShowIsland();
  RunSeconds(2.0);
  // While the tour waits for the way back, the orbs info and the camera both ignore their clicks,
  // although the tour's purchase has been made.
  Tour().allowedToClickOnBackToBase = true;
  Hud().ShowBuilderOrbsInfo();
  Hud().TakeScreenShot();
  EXPECT_FALSE(Shown(View::builderOrbsInfoView));
  EXPECT_FALSE(HudRefs().takingScreenShotObj->activeSelf());

  Tour().allowedToClickOnBackToBase = false;
  // Keeps every payload, so the comparison below proves both that the event was raised exactly
  // once and that it carried false.
  std::vector<bool> raised;
  const auto key =
      IsoExpansionScreenShotEvents::ScreenShotEvent.Subscribe([&](bool prestige) { raised.push_back(prestige); });
  Hud().TakeScreenShot();
  // The handler refers to a local vector, so it must be removed before the test ends.
  IsoExpansionScreenShotEvents::ScreenShotEvent.Unsubscribe(key);
  EXPECT_TRUE(HudRefs().takingScreenShotObj->activeSelf());
  EXPECT_EQ(raised, std::vector<bool>{false});
  RunSeconds(0.1);
  // No picture can be drawn without a render backend: the capture ends at once.
  EXPECT_TRUE(HudRefs().flash->gameObject()->activeSelf()) << "the capture is over: the flash";
  RunSeconds(0.5);
  EXPECT_FALSE(HudRefs().flash->gameObject()->activeSelf());
  EXPECT_FALSE(HudRefs().takingScreenShotObj->activeSelf());

  Hud().ShowBuilderOrbsInfo();
  EXPECT_TRUE(Shown(View::builderOrbsInfoView));
  // Closing this info leaves no view open, unlike the messages of a refused purchase, which bring
  // the build view back.
  Views().viewDict[View::builderOrbsInfoView]->viewObject->OnClose();
  EXPECT_FALSE(Views().AnyViewShown()) << "the info closes without the build view";
}

TEST_F(IslandHudTest, TheHammerSwingsWhileAnUpgradeIsAffordable) {
  LaunchIsland({1, 0, 0, 1, 0}, 0);
  ShowIsland();
  engine::Transform* hammer = HudRefs().buildIcon.Get();
  const glm::vec3 rest(-120.0f, -130.0f, 0.0f);
  struct Report {
    double orbs;
    bool swings;
  };
  // The temple's 80 is the cheapest upgrade.
  const Report reports[] = {{10, false}, {80, true}, {79, false}, {500, true}};
  for (const Report& r : reports) {
    SCOPED_TRACE(r.orbs);
    // The currencies report what is held from time to time; this report comes at once.
    Currencies().builderOrbs = r.orbs;
    EventManager::DoUpdateBuilderOrbs(0.5, r.orbs);
    EXPECT_EQ(Hud().BuildButtonAnimating(), r.swings);
    if (!r.swings) {
      EXPECT_EQ(hammer->localPosition(), rest);
      EXPECT_NEAR(glm::angle(hammer->localRotation()), 0.0f, 1e-4f);
      continue;
    }
    // The first stroke begins after 3 s.
    RunSeconds(2.8);
    EXPECT_EQ(hammer->localPosition(), rest);
    RunSeconds(0.5);
    EXPECT_NE(hammer->localPosition(), rest);
    // A further report that still affords an upgrade leaves the loop running.
    EventManager::DoUpdateBuilderOrbs(0.5, r.orbs);
    EXPECT_TRUE(Hud().BuildButtonAnimating());
    // Had the report restarted the loop, the hammer would be back at rest for another 3 s.
    EXPECT_NE(hammer->localPosition(), rest);
  }
  EXPECT_FALSE(HudRefs().totalOrbsText->text().empty());
  EXPECT_NE(HudRefs().orbsPerHourText->text().find(" / "), std::string::npos);
}

TEST_F(IslandHudTest, TheCameraButtonShowsOnceMoreThanTheTourWasBuilt) {
  LaunchIsland({1, 0, 0, 1, 0}, 1000);
  ShowIsland();
  EXPECT_FALSE(HudRefs().cameraButton->activeSelf());
  // The castle and the statue at level 1 are what the tour leaves behind, so the temple's first
  // level is the first purchase beyond it.
  Island().UpgradeBuilding(2);
  EXPECT_TRUE(HudRefs().cameraButton->activeSelf()) << "after the purchase";
}

TEST_F(IslandHudTest, ARefusedPurchaseReopensTheBuildView) {
  struct Case {
    const char* name;
    IslandLevels levels;
    int type;
    View message;
  };
  // The balloon is refused for its price. The castle is refused because the temple is still at
  // level 0, and its own message says so instead of the one about orbs.
  const Case cases[] = {
      {"too few orbs", {1, 0, 0, 1, 0}, 3, View::NotEnoughBuilderOrbsView},
      {"the castle above the temple", {1, 0, 1, 1, 1}, 1, View::CastleNotUpdgradeableView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchIsland(c.levels, 100);
    ShowIsland();
    RunSeconds(2.0);
    Hud().BuildClicked();
    RunSeconds(0.5);
    ASSERT_TRUE(Shown(View::BaseBuildingView));
    // Buying takes two taps: the slot reveals its buy button, and only that button attempts the
    // purchase.
    BuildView()->BuildButtonClicked(c.type);
    RunSeconds(0.2);
    const int level = c.levels[std::size_t(c.type) - 1];
    EXPECT_TRUE(Row(c.type).BuyButton[level]->activeSelf());
    BuildView()->BuyButtonClicked(c.type);
    RunSeconds(0.5);
    EXPECT_TRUE(Shown(c.message));
    EXPECT_FALSE(Shown(View::BaseBuildingView));
    // The build button stays hidden behind the message because the build view is about to return;
    // it comes back only when that view is closed.
    EXPECT_FALSE(BuildButtonShown());
    EXPECT_EQ(Island().Buildings()[std::size_t(c.type) - 1]->CurrentLevel(), level);

    Views().viewDict[c.message]->viewObject->OnClose();
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(c.message));
    EXPECT_TRUE(Shown(View::BaseBuildingView)) << "reopened";
    // The buy button revealed before the refusal must not survive the reopening.
    for (int s = 0; s < 5; ++s) EXPECT_FALSE(Row(c.type).BuyButton[s]->activeSelf());
    BuildView()->OnClose();
    EXPECT_FALSE(Views().AnyViewShown());
    EXPECT_TRUE(BuildButtonShown());
    TearDown();
    SetUp();
  }
}

TEST_F(IslandHudTest, TappingASlotHidesTheBuyButtonsOfEveryRowOverItsOwnSlots) {
  // The castle has as many slots as any row, the statue's third one is the current slot.
  LaunchIsland({1, 0, 0, 2, 0}, 1e12);
  Island().isTutorialCompleted = true;
  OpenBuildView();
  BuildView()->BuildButtonClicked(4);
  RunSeconds(0.2);
  EXPECT_TRUE(Row(4).BuyButton[2]->activeSelf());
  // After 0.2 s the button has grown to its full size.
  EXPECT_FLOAT_EQ(Row(4).BuyButton[2]->transform()->localScale().x, 1.0f);
  // Rows of every building now show a buy button on some slot; one tap hides them all.
  for (int type = 1; type <= 5; ++type)
    for (auto& buy : Row(type).BuyButton) buy->SetActive(true);
  // The balloon is at level 0, so its slot 0 is the current one and the only slot in any row that
  // may keep a buy button.
  BuildView()->BuildButtonClicked(3);
  for (int type = 1; type <= 5; ++type)
    for (int s = 0; s < 5; ++s)
      EXPECT_EQ(Row(type).BuyButton[s]->activeSelf(), type == 3 && s == 0) << type << " " << s;
}

TEST_F(IslandHudTest, TheNoticesTakeThePlayerToTheIsland) {
  LaunchIsland({1, 0, 0, 1, 0}, 100);
  // LaunchIsland stores the notice as already answered, so that is undone here to have something
  // to answer.
  Island().isNotificationClicked = false;
  Game().notificationController->HandleBaseBuildingNotification();
  auto notice = ViewController::GetNotificationViewModel(NotificationViewType::BaseBuildingNotificationView, {},
                                                         glm::vec3(0.0f), ViewTransition::NotificationView);
  ASSERT_TRUE(Views().CreateNotificationView(notice));
  RunSeconds(0.5);
  EXPECT_TRUE(Island().isNotificationClicked) << "answered by opening it";
  auto* view = dynamic_cast<BaseBuildingNotificationView*>(Views().notificationViewDict.at(NotificationViewType::BaseBuildingNotificationView)->viewObject.Get());
  ASSERT_TRUE(view);
  // Closing the notice is what leads to the island, so the island HUD must be up afterwards and
  // the notice gone from the list.
  view->OnClose();
  EXPECT_TRUE(HudShown());
  EXPECT_FALSE(Views().AnyViewShown());
  const auto& list = Game().notificationController->notificationList();
  EXPECT_TRUE(std::none_of(list.begin(), list.end(),
                           [](const auto& m) { return m->type == NotificationType::BaseBuildingNotification; }));

  // Back to the main HUD first, otherwise the island HUD left over from the first notice would
  // satisfy the last check on its own.
  Views().ShowMainHud();
  // Arms the upgrade notice by hand; closing its view has to clear the flag again and take it off
  // the list.
  Island().shouldFireNotification = true;
  Game().notificationController->HandleBaseBuildingUpgradeNotification();
  auto upgrade = ViewController::GetNotificationViewModel(NotificationViewType::BaseBuildingUpgradeNotificationView, {},
                                                          glm::vec3(0.0f), ViewTransition::NotificationView);
  ASSERT_TRUE(Views().CreateNotificationView(upgrade));
  RunSeconds(0.5);
  Views().notificationViewDict.at(NotificationViewType::BaseBuildingUpgradeNotificationView)->viewObject->OnClose();
  EXPECT_FALSE(Island().shouldFireNotification) << "disarmed";
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(std::none_of(list.begin(), list.end(),
                           [](const auto& m) { return m->type == NotificationType::BaseBuildingUpgradeNotification; }));
}

}  // namespace
