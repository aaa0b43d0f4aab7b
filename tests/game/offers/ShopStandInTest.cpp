// The shop until a store comes: purchase requests recorded, and granted at once as
// completed purchases when the store approves.

#include <gtest/gtest.h>

#include <string>

#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/offers/F2PController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/ShopStandIn.h"
#include "support/GameSceneFixture.h"

namespace {

class ShopStandInTest : public GameSceneFixture {
 protected:
  void TearDown() override {
    // The mode outlives the game object, so it is put back here or the next test would start with
    // approval on.
    ShopStandIn::SetStore(ShopStandIn::Store::Record);
    GameSceneFixture::TearDown();
  }
  ShopStandIn& Shop() { return *Game().shopStandIn; }
  CurrencyController& Currencies() { return *Game().currencyController; }
  int Paid() { return DatabaseManager::GetInt("AmountPaidKey", 0); }
};

TEST_F(ShopStandInTest, RequestsAreRecordedAndNothingIsGrantedWithoutApproval) {
  ASSERT_TRUE(LaunchGame());
  // Emptied first, so the 50 added next is the whole content and the later check can expect
  // exactly 50.
  DatabaseManager::SetInt("PiggyBank", 0);
  Game().piggyBankController->AddPiggyBank(50);
  const double wool = Currencies().GoldenWool();
  Game().f2Pcontroller->isDiscountAvailable = true;
  EventManager::DoBuyProduct(1);
  EventManager::DoCrackPiggyBank(5);
  EventManager::DoCrackOrbBank(25);
  EventManager::DoBuySiloPermit(6);
  // One request per event, kept in the order raised; the kind tells which event it came from.
  ASSERT_EQ(Shop().requests.size(), 4u);
  const char* kinds[] = {"BuyProduct", "CrackPiggyBank", "CrackOrbBank", "BuySiloPermit"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Shop().requests[std::size_t(i)].kind, kinds[i]);
  EXPECT_DOUBLE_EQ(Currencies().GoldenWool(), wool);
  EXPECT_EQ(Game().piggyBankController->PiggyBank(), 50);
  EXPECT_EQ(Paid(), 0);
  EXPECT_TRUE(Game().f2Pcontroller->isDiscountAvailable) << "a recorded request ends no discount";
}

TEST_F(ShopStandInTest, AnApprovedRequestIsGrantedAndPaidByItsPriceRoundedUp) {
  ShopStandIn::SetStore(ShopStandIn::Store::Approve);
  ASSERT_TRUE(LaunchGame());
  struct Case {
    int index;
    double goldenWool, biscuits;
    int paid;
    std::string summary;
  };
  // The paid column is in whole dollars, so 2 stands for a price above 1 and up to 2. Index 13
  // gives the same 1500 wool as index 1 for 2 instead of 5, and index 24 is paid for without
  // adding any of the three currencies.
  const Case cases[] = {
      {1, 1500, 0, 5, "GoldenWool=1500;GoldenBiscuit=0;BuilderOrbs=0"},
      {3, 3250, 70, 10, "GoldenWool=3250;GoldenBiscuit=70;BuilderOrbs=0"},
      {13, 1500, 0, 2, "GoldenWool=1500;GoldenBiscuit=0;BuilderOrbs=0"},
      {8, 0, 70, 5, "GoldenWool=0;GoldenBiscuit=70;BuilderOrbs=0"},
      {24, 0, 0, 5, "GoldenWool=0;GoldenBiscuit=0;BuilderOrbs=0"},
  };
  int grants = 0;
  for (const Case& c : cases) {
    // Balances pile up from row to row, so each row compares with the values read just before its
    // purchase.
    const double wool = Currencies().GoldenWool(), biscuits = Currencies().GoldenBiscuit();
    const int paid = Paid();
    // A grant ends a claimed discount.
    Game().f2Pcontroller->isDiscountAvailable = true;
    EventManager::DoBuyProduct(c.index);
    EXPECT_FALSE(Game().f2Pcontroller->isDiscountAvailable) << c.index;
    ++grants;
    EXPECT_DOUBLE_EQ(Currencies().GoldenWool(), wool + c.goldenWool) << c.index;
    EXPECT_DOUBLE_EQ(Currencies().GoldenBiscuit(), biscuits + c.biscuits) << c.index;
    EXPECT_EQ(Paid(), paid + c.paid) << c.index;
    // Exactly one grant per request, which makes the last entry this row's.
    ASSERT_EQ(int(Shop().grants.size()), grants);
    EXPECT_EQ(Shop().grants.back(), c.summary) << c.index;
  }

  // The silo permit, asked for by an index the shop does not sell.
  EventManager::DoBuySiloPermit(99);
  // The permit has its own summary without currency amounts, and the purchase is saved as the
  // number 1.
  EXPECT_EQ(Shop().grants.back(), "SiloPermit");
  EXPECT_EQ(DatabaseManager::GetInt("SiloPermitPurchased", 0), 1);
}

TEST_F(ShopStandInTest, ProductsAndPricesByShopIndex) {
  EXPECT_EQ(ShopStandIn::GetProductIdFromIndex(5), "com.ardenvale.delversbank");
  EXPECT_EQ(ShopStandIn::GetProductIdFromIndex(21), "com.ardenvale.delversbank70discount");
  EXPECT_EQ(ShopStandIn::GetProductIdFromIndex(25), "com.ardenvale.builderbank");
  // Index 0 resolves to the silo permit's id, not to an empty one.
  EXPECT_EQ(ShopStandIn::GetProductIdFromIndex(0), "com.ardenvale.silopermit");
  EXPECT_FLOAT_EQ(ShopStandIn::GetAmountInUSD("com.ardenvale.builderbank"), 2.99f);
  EXPECT_FLOAT_EQ(ShopStandIn::GetAmountInUSD("com.ardenvale.nothing"), 0.0f);
  // Index 21 is the discounted form of the bank at index 5, hence the lower price text.
  EXPECT_EQ(ShopStandIn::PriceText(5), "$ 2.99");
  EXPECT_EQ(ShopStandIn::PriceText(21), "$ 0.99");
}

}  // namespace
