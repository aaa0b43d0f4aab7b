// Product prices in US dollars and the analytics' product classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/offers/IAPManager.h"
#include "game/offers/IAPTransactionController.h"
#include "support/StoreTestSupport.h"

namespace {

// Checks the lookups that turn a product into a price, a cart class and an item class.
// GetAmountInUSD works on product ids and is tried with one catalogue row added beforehand, so an
// id that also has a table price shows which source wins. The class cases start from shop indices
// and go through IAPManager for the id, while BuiltInPriceText takes the index directly. An
// unknown product yields zero dollars or an empty class, not an error.
TEST(IAPTransactionControllerTest, PricesComeFromTheCatalogueThenTheTablesThenTheFallbacks) {
  auto store = store_test::Install();  // the subscription is priced by the store alone
  IAPTransactionController prices;
  prices.AddCatalogItem("com.ardenvale.box", 499);
  struct Case {
    std::string product;
    float dollars;
  };
  const std::vector<Case> cases = {
      {"com.ardenvale.box", 4.99f},  // the catalogue's 499 cents win over the table's 9.99
      {"com.ardenvale.sackfull", 4.99f},
      {"com.ardenvale.wagonload70discount", 6.99f},
      {"com.ardenvale.builderbank", 2.99f},
      {"com.ardenvale.subscription", 2.99f},
      {"com.ardenvale.holidaybundle", 0.0f},  // no bundle offered
      {"com.ardenvale.nothing", 0.0f},
  };
  // 499 cents divided into dollars need not equal the literal 4.99f bit for bit, hence the
  // tolerance.
  for (const Case& c : cases) EXPECT_NEAR(prices.GetAmountInUSD(c.product), c.dollars, 1e-5) << c.product;
  store_test::Uninstall();
}

TEST(IAPTransactionControllerTest, ProductsAreClassedByCartAndItem) {
  const IAPTransactionController prices;
  struct Case {
    int index;
    const char* cart;
    const char* item;
  };
  const std::vector<Case> cases = {
      {1, "Shop", "GoldenWool"},       {5, "PiggyBank", "GoldenWool"}, {6, "SiloPermit", "ProPermit"},
      {8, "Shop", "GoldenBiscuits"},   {20, "Shop", "GoldenWool"},     {21, "PiggyBank", "GoldenWool"},
      {23, "SiloPermit", "ProPermit"}, {24, "", "StarterPack"},        {25, "", ""},
      {26, "Shop", "RandomPack"},
  };
  // A row depends on the index table too: a renumbered product fails here even if its classes are
  // right.
  for (const Case& c : cases) {
    const std::string id = IAPManager::GetProductIdFromIndex(c.index);
    EXPECT_EQ(prices.GetCartType(id), c.cart) << id;
    EXPECT_EQ(prices.GetItemType(id), c.item) << id;
  }
  EXPECT_EQ(prices.GetCartType("com.ardenvale.nothing"), "");
}

TEST(IAPTransactionControllerTest, BuiltInPriceTextsNameTheShopsIndicesOnly) {
  EXPECT_EQ(IAPTransactionController::BuiltInPriceText(5), "$ 2.99");
  EXPECT_EQ(IAPTransactionController::BuiltInPriceText(25), "$ 2.99");
  EXPECT_EQ(IAPTransactionController::BuiltInPriceText(17), "$ 0.99");
  // 0 and 27 lie just outside the 1 to 26 used by the class cases.
  EXPECT_EQ(IAPTransactionController::BuiltInPriceText(0), "");
  EXPECT_EQ(IAPTransactionController::BuiltInPriceText(27), "");
}

}  // namespace
