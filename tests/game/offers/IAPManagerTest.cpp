// The shop's purchase flow on a launched farm selling through a recording store: a request
// becomes a store purchase, only a purchased answer grants (once, even when the store hands
// it over again after a killed process), and the grant credits, pays and reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/objects/SceneManager.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/offers/F2PController.h"
#include "game/offers/IAPManager.h"
#include "game/offers/OrbBankController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"
#include "game/scenes/GameScenes.h"
#include "support/GameSceneFixture.h"
#include "support/StoreTestSupport.h"

namespace {

using engine::PurchaseOutcome;

// Each test drives a purchase in two steps: an EventManager request puts it into `shop`, and the
// test then answers for the store, so the state between request and answer can be checked. The
// balance helpers go through `Game()` and need a launched game, while `Paid()` reads the saved
// total directly. Amounts are compared as differences from values read just before the purchase.
class IAPManagerTest : public store_test::StoreSceneFixture {
 protected:
  double Wool() { return Game().currencyController->GoldenWool(); }
  double Biscuits() { return Game().currencyController->GoldenBiscuit(); }
  static int Paid() { return DatabaseManager::GetInt("AmountPaidKey", 0); }
  // Counts over all the calls the store has recorded, not just those of the latest purchase.
  int Finishes() const {
    const auto& calls = shop->Calls();
    return int(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.operation == "Finish"; }));
  }
  // Matches a part of the message at any severity and looks through everything in `logged`, so a
  // test that checks several purchases in turn has to clear the log between them.
  bool LoggedAny(const std::string& part) const {
    return std::any_of(logged.begin(), logged.end(), [&](const Logged& l) { return l.message.find(part) != std::string::npos; });
  }

};

TEST_F(IAPManagerTest, EachFamilyGrantsItsProductAndPaysItsPriceRoundedUp) {
  struct Case {
    std::string product;
    std::string summary;
    int paid;
    double wool, biscuits;
  };
  // `summary` is what the grant's record says, while `wool` and `biscuits` are what the balances
  // really gain. The two can differ: the starter pack's summary is all zeros, yet the wool rises
  // by 2000.
  const std::vector<Case> cases = {
      {"com.ardenvale.shinybox", "GoldenWool=3250;GoldenBiscuit=70;BuilderOrbs=0", 10, 3250, 70},
      {"com.ardenvale.wagonload70discount", "GoldenWool=7000;GoldenBiscuit=0;BuilderOrbs=0", 7, 7000, 0},
      {"com.ardenvale.burningtrunk", "GoldenWool=0;GoldenBiscuit=70;BuilderOrbs=0", 5, 0, 70},
      {"com.ardenvale.builderbank", "GoldenWool=0;GoldenBiscuit=0;BuilderOrbs=12", 3, 0, 0},
      {"com.ardenvale.silopermit", "SiloPermit", 5, 0, 0},
      // The pack's own grant: with no offer configured, the built-in one (2000 golden wool).
      {"com.ardenvale.starterpack", "GoldenWool=0;GoldenBiscuit=0;BuilderOrbs=0", 5, 2000, 0},
      {"com.ardenvale.subscription", "GoldenWool=0;GoldenBiscuit=0;BuilderOrbs=0", 3, 0, 0},
      {"com.ardenvale.nothing", "GoldenWool=0;GoldenBiscuit=0;BuilderOrbs=0", 0, 0, 0},
      // No bundle offered: the bundle's id is no product.
      {"com.ardenvale.holidaybundle", "GoldenWool=0;GoldenBiscuit=0;BuilderOrbs=0", 0, 0, 0},
  };
  // Saved before the launch so that the orb bank starts with 12. The builder bank case pays out
  // exactly these as BuilderOrbs=12, and the last check of the test finds the bank at 0.
  DatabaseManager::SetDouble("totalOrbs", 12);
  ASSERT_TRUE(Launch());
  // All cases run in one game, so balances, the paid total and the grant list carry over from case
  // to case. After case `i` the list must hold `i + 1` grants.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.product);
    // Without this, the last case would find the "Invalid Product" message left by
    // com.ardenvale.nothing and pass without logging its own.
    logged.clear();
    const double wool = Wool(), biscuits = Biscuits();
    const int paid = Paid(), count = DatabaseManager::GetInt("LifeTimeiAPCount", 0);
    Game().f2Pcontroller->isDiscountAvailable = true;  // a grant ends a running discount
    EventManager::DoBuyProductById(c.product);
    EXPECT_EQ(store_test::Purchases(*shop).back(), c.product);
    EXPECT_DOUBLE_EQ(Wool(), wool) << "nothing before the store is paid";
    shop->Answer(PurchaseOutcome::Purchased);

    // An unknown product is recorded and counted as well, it just pays 0 and credits nothing. The
    // assert also guards the `back()` calls below against an empty list.
    ASSERT_EQ(IAPManager::Instance()->Grants().size(), i + 1);
    EXPECT_EQ(IAPManager::Instance()->Grants().back().product, c.product);
    EXPECT_EQ(IAPManager::Instance()->Grants().back().summary, c.summary);
    EXPECT_EQ(Paid(), paid + c.paid);
    EXPECT_EQ(DatabaseManager::GetInt("LifeTimeiAPCount", 0), count + 1);
    EXPECT_DOUBLE_EQ(Wool(), wool + c.wool);
    EXPECT_DOUBLE_EQ(Biscuits(), biscuits + c.biscuits);
    EXPECT_FALSE(Game().f2Pcontroller->isDiscountAvailable);
    // Every grant offers the sign-in, but the offer comes once per wool level.
    EXPECT_EQ(Game().notificationController->NotificationAddedCount(NotificationType::GPSignInNotification), 1);
    // The fallback of -1 keeps a key that was never written from passing as wool level 0.
    EXPECT_EQ(DatabaseManager::GetInt("GpSignInNotificationShownLevelKey", -1),
              Game().levelProgressionController->WoolLevel());
    // The summary can't tell these two apart from the starter pack or the subscription, which also
    // show zeros, so the log is what separates them.
    const bool known = c.product != "com.ardenvale.nothing" && c.product != "com.ardenvale.holidaybundle";
    EXPECT_EQ(LoggedAny("Invalid Product"), !known);
    EXPECT_TRUE(shop->PendingPurchases().empty()) << "finished after the save";
  }
  EXPECT_EQ(DatabaseManager::GetInt("SiloPermitPurchased", 0), 1);
  EXPECT_DOUBLE_EQ(Game().orbBankController->OrbBank(), 0);
}

TEST_F(IAPManagerTest, TheOfferedHolidayBundleIsGrantedThroughTheLiveOpsReward) {
  ASSERT_TRUE(Launch());
  LiveOpsContoller& liveOps = *Game().liveOpsContoller;
  LiveOpsData record;
  record.Reward_Type = "Holiday_Bundle_Reward_Event";
  record.ProductID = "com.ardenvale.holidaybundle";
  // The fractions show that whole currencies are cut, not rounded: 2.7 spirit wool credits 2 and
  // 3.9 biscuits credit 3.
  record.Reward_Data = {{"cash", 1000.0f}, {"goldenwool", 50.0f}, {"spiritwool", 2.7f}, {"goldenbiscuit", 3.9f}};
  liveOps.jsonClass = record;
  // Makes the bundle's id known to IAPManager. Until this has run the id is no product, as the
  // last case of the test above shows.
  liveOps.SetAndFireHolidayBundleData();
  EXPECT_EQ(IAPManager::Instance()->LiveOpsHolidayBundleID, "com.ardenvale.holidaybundle");
  const int paid = Paid();
  CurrencyController& currencies = *Game().currencyController;
  const double cash = currencies.TotalCash(), wool = currencies.GoldenWool(), spirit = currencies.SpiritWool(),
               biscuits = currencies.GoldenBiscuit();
  EventManager::DoBuyProductById("com.ardenvale.holidaybundle");
  shop->Answer(PurchaseOutcome::Purchased);
  EXPECT_EQ(Paid(), paid + 5);
  EXPECT_FALSE(LoggedAny("Invalid Product"));
  EXPECT_DOUBLE_EQ(currencies.TotalCash(), cash + 1000);
  EXPECT_DOUBLE_EQ(currencies.GoldenWool(), wool + 50);
  EXPECT_DOUBLE_EQ(currencies.SpiritWool(), spirit + 2) << "whole spirit wool";
  EXPECT_DOUBLE_EQ(currencies.GoldenBiscuit(), biscuits + 3) << "whole biscuits";

  // Once the offer is over its record is gone: the same product granted again pays no bundle.
  liveOps.ResetOfferData();
  EventManager::DoBuyProductById("com.ardenvale.holidaybundle");
  shop->Answer(PurchaseOutcome::Purchased);
  // The expected totals are those after the first purchase: a second payout would give cash +
  // 2000.
  EXPECT_DOUBLE_EQ(currencies.TotalCash(), cash + 1000);
  EXPECT_DOUBLE_EQ(currencies.GoldenWool(), wool + 50);
  EXPECT_DOUBLE_EQ(currencies.GoldenBiscuit(), biscuits + 3);
}

TEST_F(IAPManagerTest, ShopIndicesAskForTheirProductAndOthersAskForNothing) {
  ASSERT_TRUE(Launch());
  // The three events each take a shop index. 22 and 21 are the entries that F2PController maps the
  // silo permit at 60 % and the piggy bank to. Each request is answered before the next, so no
  // purchase stays open.
  EventManager::DoBuyProduct(3);
  shop->Answer(PurchaseOutcome::Cancelled);
  EventManager::DoBuySiloPermit(22);
  shop->Answer(PurchaseOutcome::Cancelled);
  EventManager::DoCrackPiggyBank(21);
  shop->Answer(PurchaseOutcome::Cancelled);
  // No answers follow from here on, since none of these requests reaches the store.
  for (int outside : {0, 27, -1}) EventManager::DoBuyProduct(outside);
  EventManager::DoBuySiloPermit(99);
  EventManager::DoBuyProductById("");
  // Compares the whole list of purchases, so a single extra request from the calls above would
  // fail it.
  EXPECT_EQ(store_test::Purchases(*shop), (std::vector<std::string>{"com.ardenvale.shinybox", "com.ardenvale.silopermit60discount",
                                                                    "com.ardenvale.delversbank70discount"}));
  EXPECT_TRUE(LoggedError("shop index 27 names no product"));
}

TEST_F(IAPManagerTest, ACancelledOrFailedPurchaseChangesNothing) {
  ASSERT_TRUE(Launch());
  for (PurchaseOutcome outcome : {PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
    const double wool = Wool();
    const int paid = Paid(), count = DatabaseManager::GetInt("LifeTimeiAPCount", 0);
    EventManager::DoBuyProduct(4);
    shop->Answer(outcome, "declined");
    EXPECT_DOUBLE_EQ(Wool(), wool);
    EXPECT_EQ(Paid(), paid);
    EXPECT_EQ(DatabaseManager::GetInt("LifeTimeiAPCount", 0), count);
    EXPECT_TRUE(IAPManager::Instance()->Grants().empty());
    // A purchase that granted nothing is not finished with the store either.
    EXPECT_EQ(Finishes(), 0);
  }
}

TEST_F(IAPManagerTest, APurchasePendingAtAKilledProcessIsGrantedOnceTheGameIsUp) {
  shop->SetPending({{"sim-7", "com.ardenvale.box"}});
  // The store answers during the load, before there are currencies to credit.
  engine::SceneManager::LoadScene(game_scenes::kGameScene);
  // One frame gets the load under way without completing it, which the assert below confirms. The
  // store's answer then arrives in the middle of loading.
  Frames().RunFrame(1.0 / 30.0);
  ASSERT_FALSE(Game().gameLoaded);
  shop->CompleteInitialize();
  // Gives the load at most 300 frames, ten seconds of game time, so a load that hangs fails the
  // assert and doesn't loop forever.
  for (int i = 0; i < 300 && !Game().gameLoaded; ++i) Frames().RunFrame(1.0 / 30.0);
  ASSERT_TRUE(Game().gameLoaded);
  // Read once the game is loaded but before the grant. Had the purchase been credited during the
  // load, this value would already include the 3250 and the check below would fail.
  const double wool = Wool();
  RunSeconds(0.1);
  EXPECT_DOUBLE_EQ(Wool(), wool + 3250);
  EXPECT_EQ(Paid(), 10);
  EXPECT_TRUE(shop->PendingPurchases().empty());
  EXPECT_EQ(DatabaseManager::GetString(IAPManager::kGrantedTransactionsKey, "?"), "");

  // A later initialise hands nothing over again.
  shop->Initialize();
  shop->CompleteInitialize();
  RunSeconds(0.1);
  EXPECT_DOUBLE_EQ(Wool(), wool + 3250);
  EXPECT_EQ(IAPManager::Instance()->Grants().size(), 1u);
}

TEST_F(IAPManagerTest, AGrantSavedButNotFinishedIsFinishedWithoutGrantingAgain) {
  // The process was killed after the grant's save and before the store heard of it.
  DatabaseManager::SetString(IAPManager::kGrantedTransactionsKey, "sim-3;sim-7");
  // The total as the saved grant left it, the box costing 10. Granting again would raise it to 20.
  DatabaseManager::SetInt("AmountPaidKey", 10);
  // The transaction id matches one in the saved list, which marks this purchase as already
  // granted.
  shop->SetPending({{"sim-7", "com.ardenvale.box"}});
  ASSERT_TRUE(LaunchGame());
  const double wool = Wool();
  shop->CompleteInitialize();
  RunSeconds(0.1);
  EXPECT_DOUBLE_EQ(Wool(), wool);
  EXPECT_EQ(Paid(), 10);
  EXPECT_TRUE(IAPManager::Instance()->Grants().empty());
  EXPECT_TRUE(shop->PendingPurchases().empty());
  // Only the finished transaction leaves the list. The store did not hand over sim-3, so its id
  // stays.
  EXPECT_EQ(DatabaseManager::GetString(IAPManager::kGrantedTransactionsKey, "?"), "sim-3");
}

}  // namespace
