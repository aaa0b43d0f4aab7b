// The bank pages and the bank-level hint on a launched farm: the orb bank opened as the
// island's button opens it (tab 8) and cracked through the shop once the store has been paid,
// the piggy-bank page's figures, grey crack button and level-bonus list, and the hint's
// button, which closes it for good and opens the piggy-bank page.

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/offers/F2PController.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationItemViewController.h"
#include "game/ui/NotificationViewController.h"
#include "game/ui/OrbBankView.h"
#include "game/ui/PiggyBankView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"
#include "support/StoreTestSupport.h"

namespace {

// The store in `shop` answers only when a test tells it to, which lets the tests look at the game
// between the request for a purchase and its payment. Tabs goes through the ViewController
// instance and so needs a launched game.
class BankViewsTest : public store_test::StoreSceneFixture {
 protected:
  TabViewController& Tabs() { return *ViewController::Instance().tabViewController; }
  // Also returns a greyed button; callers ask interactable themselves.
  static engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
  }

};

TEST_F(BankViewsTest, TabEightOpensTheOrbBankWhosePaidCrackPaysItsOrbs) {
  // Stored before the launch, so the game starts with twelve orbs in the bank.
  DatabaseManager::SetDouble("totalOrbs", 12);
  ASSERT_TRUE(LaunchGame());
  shop->CompleteInitialize();
  Tabs().OpenTab(int(HUDTabButtons::KittyBank));
  RunSeconds(0.5);
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::OrbBankView);
  engine::ui::Button* crack = ButtonNamed("OrbCrackButton");
  ASSERT_NE(crack, nullptr);
  EXPECT_TRUE(crack->interactable());
  auto* view = engine::GameObject::Find("OrbCrackButton")->GetComponentInParent<OrbBankView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CrackOrbBankPriceText->text(), "$ 2.99");

  // Taken before the press. The island goes on making orbs while frames run, so this reading
  // serves only the loose check, within 1.0, at the end.
  const double orbs = Game().currencyController->BuilderOrbs();
  const int paid = DatabaseManager::GetInt("AmountPaidKey", 0);
  // Set to true so that the false expected at the end can only come from the grant.
  Game().f2Pcontroller->isDiscountAvailable = true;  // a grant ends a claimed discount
  crack->Press();
  RunSeconds(0.5);
  // The press closes the panel and sends one purchase request; the bank keeps its orbs until the
  // store answers.
  EXPECT_FALSE(Tabs().IsTabPanelOpen());
  EXPECT_EQ(store_test::Purchases(*shop), std::vector<std::string>{"com.ardenvale.builderbank"});
  EXPECT_DOUBLE_EQ(Game().orbBankController->OrbBank(), 12) << "nothing cracked before the store is paid";
  // A second reading with no frame between it and the answer, so the twelve orbs can be checked
  // almost exactly.
  const double orbsAsked = Game().currencyController->BuilderOrbs();
  shop->Answer(engine::PurchaseOutcome::Purchased);
  EXPECT_NEAR(Game().currencyController->BuilderOrbs(), orbsAsked + 12, 1e-6);
  EXPECT_TRUE(shop->PendingPurchases().empty()) << "finished once the grant was saved";
  EXPECT_NEAR(Game().currencyController->BuilderOrbs(), orbs + 12, 1.0) << "plus what the island made meanwhile";
  EXPECT_DOUBLE_EQ(Game().orbBankController->OrbBank(), 0);
  EXPECT_EQ(Game().orbBankController->OrbBankLevel(), 2);
  EXPECT_EQ(DatabaseManager::GetInt("AmountPaidKey", 0), paid + 3) << "2.99 rounded up";
  EXPECT_FALSE(Game().f2Pcontroller->isDiscountAvailable);
}

TEST_F(BankViewsTest, AnEmptyPiggyBankGreysItsCrackButtonAndAFullOneShowsItsBonus) {
  ASSERT_TRUE(LaunchGame());
  Tabs().OpenSubTab(HudView::PiggyBankNewView, HUDTabButtons::Shop);
  RunSeconds(0.5);
  engine::ui::Button* crack = ButtonNamed("PiggyCrackButton");
  ASSERT_NE(crack, nullptr);
  auto* view = engine::GameObject::Find("PiggyCrackButton")->GetComponentInParent<PiggyBankView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(crack->interactable());
  EXPECT_EQ(view->CrackPiggyBankPriceText->text(), "$ 2.99");

  // The page hears the bank while it is shown.
  Game().piggyBankController->piggyBankLevel = 2;
  // The level is set first, so the page already works with level 2 when this change reaches it; it
  // is not opened again in between.
  Game().piggyBankController->AddPiggyBank(199);
  EXPECT_TRUE(crack->interactable());
  EXPECT_EQ(view->buyPiggyBankImage->color(), engine::Color(160.0f / 255.0f, 75.0f / 255.0f, 190.0f / 255.0f, 1.0f));
  // Level 2 gives 15%, as the list below shows: 199 * 0.15 = 29.85, shown without its fraction as
  // 29.
  EXPECT_EQ(view->levelGoldenWool->text(), "29");

  // The level-bonus list: this level highlighted, then the next five.
  view->levelBonusString = "Level {0} Bonus";
  // The {0} in the text set above is replaced by each line's level, so it has to be in place
  // before this call.
  const std::string info = view->BankLevelBonusInfoText();
  // Searching backwards from position 0 can only match at the very start, so this tests what the
  // text begins with.
  EXPECT_EQ(info.rfind("<Color=#A9000CFF><size=30>Level 2 Bonus : 15% \n</size></Color>Level 3 Bonus : 20% \n", 0), 0u) << info;
  // The fifth level after 2 is 7. The bonus grows by 5 points a level, from 15% at level 2 to 15 +
  // 5 * 5 = 40% at level 7.
  EXPECT_NE(info.find("Level 7 Bonus : 40% \n - - - - "), std::string::npos) << info;
}

TEST_F(BankViewsTest, TheHintsButtonClosesItForGoodAndOpensThePiggyBankPage) {
  // Stored before the launch, so the hint is already listed when the game is up.
  DatabaseManager::SetInt("PiggyBank", 1001);
  ASSERT_TRUE(LaunchGame());
  NotificationController& notifications = *Game().notificationController;
  ASSERT_EQ(notifications.NotificationAddedCount(NotificationType::BankLevelNotification), 1);
  // Gives the hint's bubble time to appear in the column before it is looked up.
  RunSeconds(2);
  auto* column = dynamic_cast<NotificationViewController*>(ViewController::Instance().notificationViewController);
  ASSERT_NE(column, nullptr);
  // Finds the bubble through its model, taking the last entry of the list to be the hint.
  NotificationItemViewController* bubble = column->ItemOf(*notifications.notificationList().back());
  ASSERT_NE(bubble, nullptr);
  // Pressing the bubble opens the hint itself, which holds the button looked up next.
  bubble->button->Press();
  RunSeconds(1);
  engine::ui::Button* go = ButtonNamed("BankLevelButton");
  ASSERT_NE(go, nullptr);
  go->Press();
  RunSeconds(0.5);
  EXPECT_EQ(notifications.NotificationAddedCount(NotificationType::BankLevelNotification), 0);
  // The default is true, so a key that was never written would fail: the hint must have stored
  // false to stay away.
  EXPECT_FALSE(DatabaseManager::GetBool("PiggyBankLevelNotificationKey", true));
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::PiggyBankNewView);
}

}  // namespace
