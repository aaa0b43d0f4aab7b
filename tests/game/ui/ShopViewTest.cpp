// The shop's page on a launched farm, selling through a recording store: the cells' prices
// (each that of the product its button asks for), the discount state of the card gacha's
// in-app discount at its three levels, and the bank rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/offers/F2PController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/Language.h"
#include "game/ui/ShopView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"
#include "support/StoreTestSupport.h"

namespace {

class ShopViewTest : public store_test::StoreSceneFixture {
 protected:
  TabViewController& Tabs() { return *ViewController::Instance().tabViewController; }
  // Opens the tab, lets it settle for a moment, then finds the page by climbing from the first buy
  // button to the ShopView above it. Returns null if that button is not found, so callers assert
  // on the result before using it.
  ShopView* OpenShop() {
    Tabs().OpenTab(int(HUDTabButtons::Shop));
    RunSeconds(0.1);
    engine::GameObject* button = engine::GameObject::Find("ShopBuyButton1");
    return button ? button->GetComponentInParent<ShopView>() : nullptr;
  }
  // Returns void because ASSERT_NE can only be used in such a function. A missing button ends
  // Press alone: the test is marked as failed but goes on.
  static void Press(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::ui::Button>()->Press();
  }
  // An unset handle gives a text that no expectation uses, so a missing label fails with a
  // readable message instead of a crash.
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }
  // False for a hidden object and for an unset handle alike, so only a true result proves that the
  // object exists.
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }

};

TEST_F(ShopViewTest, CellsShowTheirProductsAndAskTheShopForThem) {
  ASSERT_TRUE(Launch());
  ShopView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  const std::vector<std::string> prices = {"$ 4.99", "$ 9.99", "$ 9.99", "$ 19.99"};
  const std::vector<std::string> amounts = {"1,500", "3,250", "3,250", "7,000"};
  for (int i = 0; i < 4; ++i) {
    const ShopProductModelRefs& cell = view->shopProducts[std::size_t(i)];
    EXPECT_EQ(TextOf(cell.productPriceText), prices[std::size_t(i)]);
    EXPECT_EQ(TextOf(cell.productAmountText), amounts[std::size_t(i)]);
    EXPECT_TRUE(Shown(cell.originalBuyButtonObject));
    EXPECT_FALSE(Shown(cell.discountedBuyButtonObject));
  }
  EXPECT_EQ(TextOf(view->biscuitProducts[0].productPriceText), "$ 0.99");
  EXPECT_EQ(TextOf(view->biscuitProducts[1].productPriceText), "$ 4.99");
  EXPECT_EQ(TextOf(view->biscuitProducts[1].productAmountText), "70");
  EXPECT_EQ(TextOf(view->superCrateBiscuitsText), "70");
  EXPECT_FALSE(Shown(view->builderOrbsContainer)) << "before the island's tutorial";

  // Ids 1 to 4 are the golden wool cells and 7 and 8 the biscuit ones. Pressing a button closes
  // the panel, so the shop is opened again for each. Answering with a cancellation ends the
  // request before the next is made, and nothing is bought.
  for (int pid : {1, 2, 3, 4, 7, 8}) {
    OpenShop();
    Press("ShopBuyButton" + std::to_string(pid));
    RunSeconds(0.5);
    EXPECT_FALSE(Tabs().IsTabPanelOpen());
    shop->Answer(engine::PurchaseOutcome::Cancelled);
  }
  // The store records requests in the order they were made, so this list has to follow the ids in
  // the loop above.
  EXPECT_EQ(store_test::Purchases(*shop),
            (std::vector<std::string>{"com.ardenvale.sackfull", "com.ardenvale.box", "com.ardenvale.shinybox",
                                      "com.ardenvale.wagonload", "com.ardenvale.fierystrongbox", "com.ardenvale.burningtrunk"}));
}

TEST_F(ShopViewTest, AnOpenerAsksForTheTopOrTheBottomOfTheList) {
  ASSERT_TRUE(Launch());
  RunSeconds(3.0);  // the HUD's warm-up opening of every page
  // The second argument of OpenTab picks the end of the list and, with it, the header: 1 asks for
  // the top and 2 for the bottom. In the scroll position 1 is the top and 0 the bottom.
  Tabs().OpenTab(int(HUDTabButtons::Shop), 1);  // not enough golden wool: the products
  RunSeconds(2.0);
  ShopView* view = engine::GameObject::Find("ShopBuyButton1")->GetComponentInParent<ShopView>();
  EXPECT_EQ(TextOf(view->headerText), Language::Instance()->GetText("NeedGoldenWool"));
  EXPECT_NEAR(view->marketItemsScroll->verticalNormalizedPosition(), 1.0f, 1e-3);
  Tabs().CloseTab();
  Tabs().OpenTab(int(HUDTabButtons::Shop), 2);  // the banks at the bottom
  RunSeconds(2.0);
  EXPECT_EQ(TextOf(view->headerText), Language::Instance()->GetText("TheShop"));
  EXPECT_NEAR(view->marketItemsScroll->verticalNormalizedPosition(), 0.0f, 1e-3);

  // Opened plainly, the first two times (the warm-up's included) the list runs from the
  // bottom up to the top; closed early, it is left at the top.
  EXPECT_EQ(view->scrollmovementShownCount, 1);
  Tabs().CloseTab();
  // The second plain opening, after the one in the warm-up; the two openings with an argument were
  // not counted. A tenth of a second in, the list is still at the bottom where its run begins.
  Tabs().OpenTab(int(HUDTabButtons::Shop));
  RunSeconds(0.1);
  EXPECT_NEAR(view->marketItemsScroll->verticalNormalizedPosition(), 0.0f, 1e-3);
  Tabs().CloseTab();
  EXPECT_NEAR(view->marketItemsScroll->verticalNormalizedPosition(), 1.0f, 1e-3);
  RunSeconds(1.0);
  // By the third plain opening the run has been used up: the list is at the top from the start and
  // the count stays at 2.
  Tabs().OpenTab(int(HUDTabButtons::Shop));
  RunSeconds(0.1);
  EXPECT_NEAR(view->marketItemsScroll->verticalNormalizedPosition(), 1.0f, 1e-3);
  EXPECT_EQ(view->scrollmovementShownCount, 2);
}

TEST_F(ShopViewTest, AnInAppDiscountShowsAndSellsThePricesOfItsLevel) {
  // One row for each level of the discount, with the price each of the four cells must show and
  // the product that the pressed button must request.
  struct Case {
    int level;
    std::vector<std::string> discounted;  // sackfull, box, shinybox, wagonload
    std::string requested;                // by the sackfull's button
  };
  const std::vector<Case> cases = {
      {1, {"$ 2.99", "$ 6.99", "$ 6.99", "$ 13.99"}, "com.ardenvale.sackfull30discount"},
      {2, {"$ 1.99", "$ 4.99", "$ 4.99", "$ 9.99"}, "com.ardenvale.sackfull50discount"},
      // The wagonload at 70 % is charged 6.99, and shown so.
      {3, {"$ 0.99", "$ 2.99", "$ 2.99", "$ 6.99"}, "com.ardenvale.wagonload70discount"},
  };
  ASSERT_TRUE(Launch());
  F2PController& gacha = *Game().f2Pcontroller;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // All three fields are set before the shop opens: a discount has to be available, be of the
    // in-app kind and have a level for the cells to change.
    gacha.isDiscountAvailable = true;
    gacha.rewardClaimType = int(F2PRewardType::InApps);
    gacha.inAppsDiscountLevel = c.level;
    ShopView* view = OpenShop();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isDiscountAvailable);
    // The full prices shown beside a discount are written without a space after the dollar sign,
    // unlike the discounted ones and those of an ordinary cell.
    const std::vector<std::string> full = {"$4.99", "$9.99", "$9.99", "$19.99"};
    for (std::size_t i = 0; i < 4; ++i) {
      const ShopProductModelRefs& cell = view->shopProducts[i];
      EXPECT_EQ(TextOf(cell.originalPriceText), full[i]);
      EXPECT_EQ(TextOf(cell.discountedPriceText), c.discounted[i]);
      EXPECT_TRUE(Shown(cell.discountedBuyButtonObject));
      EXPECT_TRUE(Shown(cell.discountPercentObject));
      EXPECT_FALSE(Shown(cell.originalBuyButtonObject));
    }
    // Levels 1 and 2 press the sackfull's button, while level 3 presses the wagonload's, the cell
    // whose price at that level needs checking against the product requested.
    Press(c.level == 3 ? "ShopBuyButton4" : "ShopBuyButton1");
    shop->Answer(engine::PurchaseOutcome::Cancelled);
    // The record grows over the rows, so only its last entry belongs to this one.
    EXPECT_EQ(store_test::Purchases(*shop).back(), c.requested);
  }

  // The discount ends while the page shows: the cells go back to their prices.
  ShopView* view = OpenShop();
  gacha.isDiscountAvailable = false;
  // The page is not opened again: it must notice the change by itself within this time.
  RunSeconds(1.5);
  EXPECT_FALSE(view->isDiscountAvailable);
  EXPECT_EQ(TextOf(view->shopProducts[0].productPriceText), "$ 4.99");
  EXPECT_TRUE(Shown(view->shopProducts[0].originalBuyButtonObject));
}

TEST_F(ShopViewTest, ADiscountOfAnotherKindLeavesTheCellsAtTheirPrices) {
  ASSERT_TRUE(Launch());
  F2PController& gacha = *Game().f2Pcontroller;
  gacha.isDiscountAvailable = true;
  // A discount is available here too, but for the piggy bank, so the page has to look at the kind
  // and not just at the availability.
  gacha.rewardClaimType = int(F2PRewardType::PiggyBank);
  ShopView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isDiscountAvailable);
  EXPECT_EQ(TextOf(view->shopProducts[0].productPriceText), "$ 4.99");
}

TEST_F(ShopViewTest, TheBankRowsOpenTheirPagesAndTheOrbBankShowsAfterTheIslandTutorial) {
  // Both balances are stored before the launch, so that the game starts with them.
  DatabaseManager::SetInt("PiggyBank", 1500);
  DatabaseManager::SetDouble("totalOrbs", 12);
  ASSERT_TRUE(Launch());
  // Base building has to be enabled and the island's tutorial completed before the shop opens for
  // the orb bank's row to be expected.
  Configs::SetBaseBuildingEnabled(true);
  Game().isoMapExpansionController->isTutorialCompleted = true;
  ShopView* view = OpenShop();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->builderOrbsContainer));
  // The extra row needs a taller list; without the added height the scroll could not reach all of
  // it.
  EXPECT_FLOAT_EQ(view->scrollArea->sizeDelta().y, ShopView::kContentHeightWithOrbs);
  EXPECT_EQ(TextOf(view->orbBankValue), "12");
  EXPECT_EQ(TextOf(view->piggyBankGoldenWool), "1,500");
  Press("ShopOrbBankButton");
  RunSeconds(0.5);
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::OrbBankView);
  Tabs().CloseTab();
  // The orb bank's page took the shop's place, so the shop must be opened again before its other
  // bank button can be pressed.
  OpenShop();
  Press("ShopPiggyBankButton");
  RunSeconds(0.5);
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::PiggyBankNewView);
}

}  // namespace
