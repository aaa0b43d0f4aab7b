/*
 * Answers the shop's purchase events: each request is recorded, and when the current store is
 * Approve the product is granted at once. Hear turns the shop index into a product id,
 * PurchaseCompletedLocal pays out what that id stands for and returns a text summary, and
 * PurchaseCompleted keeps the summary and tells the F2PController. The handlers stay subscribed
 * for as long as the object lives. Ids carry a common prefix, which is stripped to choose the
 * reward but needed to look up the price.
 */
#include "game/offers/ShopStandIn.h"

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/core/Utility.h"
#include "game/offers/F2PController.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"

namespace {

constexpr const char* kPrefix = "com.ardenvale.";

struct Product {
  const char* name;
  float price;  // the built-in price table, US dollars
};

// By shop index, 1 to 26; builderbank (25) is not in the built-in table.
const std::map<int, Product>& Catalogue() {
  // Built on the first call and shared afterwards. Two keys are also used by number in the code
  // below: 6 as the fallback product and 25 for the separate builderbank price, so renumbering has
  // to cover those too.
  static const std::map<int, Product> products = {
      {1, {"sackfull", 4.99f}},
      {2, {"box", 9.99f}},
      {3, {"shinybox", 9.99f}},
      {4, {"wagonload", 19.99f}},
      {5, {"delversbank", 2.99f}},
      {6, {"silopermit", 4.99f}},
      {7, {"fierystrongbox", 0.99f}},
      {8, {"burningtrunk", 4.99f}},
      {9, {"sackfull30discount", 2.99f}},
      {10, {"box30discount", 6.99f}},
      {11, {"shinybox30discount", 6.99f}},
      {12, {"wagonload30discount", 13.99f}},
      {13, {"sackfull50discount", 1.99f}},
      {14, {"box50discount", 4.99f}},
      {15, {"shinybox50discount", 4.99f}},
      {16, {"wagonload50discount", 9.99f}},
      {17, {"sackfull70discount", 0.99f}},
      {18, {"box70discount", 2.99f}},
      {19, {"shinybox70discount", 2.99f}},
      {20, {"wagonload70discount", 6.99f}},
      {21, {"delversbank70discount", 0.99f}},
      {22, {"silopermit60discount", 1.99f}},
      {23, {"silopermit80discount", 0.99f}},
      {24, {"starterpack", 4.99f}},
      {25, {"builderbank", 0.0f}},
      {26, {"randompack", 5.99f}},
  };
  return products;
}

// GetAmountInUSD returns this in place of the 0 in the builderbank row.
constexpr float kBuilderBankPrice = 2.99f;

// The product's name without the prefix and any discount suffix, for its family.
bool InFamily(const std::string& name, const std::string& family) {
  // Whole names are compared, so "shinybox" does not count as "box", while "box30discount" does.
  if (name == family) return true;
  for (const char* suffix : {"30discount", "50discount", "70discount", "60discount", "80discount"})
    if (name == family + suffix) return true;
  return false;
}

// Null when there is no game instance or no currency controller; Credit then does nothing.
CurrencyController* Currencies() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().currencyController.Get() : nullptr;
}

void Credit(RewardType type, double amount) {
  if (CurrencyController* currencies = Currencies()) currencies->AddReward(type, amount);
}

}  // namespace

ShopStandIn::ShopStandIn() {
  EventManager::BuyProduct.Subscribe(this, &ShopStandIn::OnBuyProduct);
  EventManager::BuySiloPermit.Subscribe(this, &ShopStandIn::OnBuySiloPermit);
  EventManager::CrackPiggyBank.Subscribe(this, &ShopStandIn::OnCrackPiggyBank);
  EventManager::CrackOrbBank.Subscribe(this, &ShopStandIn::OnCrackOrbBank);
}

// Mirrors the constructor one for one; a handler added there needs its Unsubscribe here, or the
// channel would keep a subscription for a destroyed object.
ShopStandIn::~ShopStandIn() {
  EventManager::BuyProduct.Unsubscribe(this, &ShopStandIn::OnBuyProduct);
  EventManager::BuySiloPermit.Unsubscribe(this, &ShopStandIn::OnBuySiloPermit);
  EventManager::CrackPiggyBank.Unsubscribe(this, &ShopStandIn::OnCrackPiggyBank);
  EventManager::CrackOrbBank.Unsubscribe(this, &ShopStandIn::OnCrackOrbBank);
}

void ShopStandIn::Hear(const char* kind, int index) {
  // Recorded before the store is checked, so requests also holds those that lead to no grant.
  requests.push_back({kind, index});
  if (CurrentStore() == Store::Approve) PurchaseCompleted(GetProductIdFromIndex(index));
}

std::string ShopStandIn::GetProductIdFromIndex(int index) {
  const auto& products = Catalogue();
  const auto it = products.find(index);
  // An index outside the table gives the entry of index 6, so 99 yields the silopermit id. That
  // entry must stay in the table, because at() throws on a missing key.
  return kPrefix + std::string((it == products.end() ? products.at(6) : it->second).name);
}

float ShopStandIn::GetAmountInUSD(const std::string& productId) {
  // Compares full ids, prefix included. A bare name or an unknown id finds no match and costs 0.
  for (const auto& [index, product] : Catalogue())
    if (productId == kPrefix + std::string(product.name)) return index == 25 ? kBuilderBankPrice : product.price;
  return 0.0f;
}

std::string ShopStandIn::PriceText(int index) {
  // Index 1 gives "$ 4.99"; the two fixed decimals also hide the inexact float.
  return "$ " + fmt::format("{:.2f}", GetAmountInUSD(GetProductIdFromIndex(index)));
}

std::string ShopStandIn::PurchaseCompletedLocal(const std::string& productId) {
  Utility::SetSpendingDate();
  Utility::SetIAPCount();
  // Searching backwards from position 0 can match only at the start, so this is a "begins with"
  // test. An id without the prefix is used as it is.
  const std::string name = productId.rfind(kPrefix, 0) == 0 ? productId.substr(std::string(kPrefix).size()) : productId;
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  double goldenWool = 0, builderOrbs = 0;
  int biscuits = 0;
  bool permit = false;
  if (InFamily(name, "sackfull") || InFamily(name, "box") || InFamily(name, "wagonload")) {
    // The discount suffix changes the price but not the content: "sackfull" and
    // "sackfull70discount" both give 1500.
    goldenWool = InFamily(name, "sackfull") ? 1500 : InFamily(name, "box") ? 3250 : 7000;
    Credit(RewardType::GoldenWool, goldenWool);
  } else if (InFamily(name, "shinybox")) {
    goldenWool = 3250;
    biscuits = 70;
    Credit(RewardType::GoldenWool, goldenWool);
    Credit(RewardType::GoldenBiscuit, biscuits);
  } else if (InFamily(name, "delversbank")) {
    // GivePiggyCrackReward credits the wool itself, so a Credit call here would pay it twice. The
    // returned amount is used for the summary.
    if (PiggyBankController* piggy = game ? game->piggyBankController.Get() : nullptr)
      goldenWool = piggy->GivePiggyCrackReward(1);
  } else if (InFamily(name, "silopermit")) {
    // Stored ahead of the event, so a listener that reads the key finds the permit.
    DatabaseManager::SetInt("SiloPermitPurchased", 1);
    EventManager::DoUpdateSilo();
    permit = true;
  } else if (name == "fierystrongbox" || name == "burningtrunk") {
    biscuits = name == "fierystrongbox" ? 10 : 70;
    Credit(RewardType::GoldenBiscuit, biscuits);
  } else if (name == "builderbank") {
    // The orb bank also pays by itself, and only the amount is kept here. Without a bank it stays
    // 0.
    if (OrbBankController* orbs = game ? game->orbBankController.Get() : nullptr) builderOrbs = orbs->GiveOrbCrackReward();
  } else if (name != "starterpack" && name != "randompack") {
    // The packs' rewards come with their own feature; anything else is no product.
    engine::Log::Info("Invalid Product");
  }
  const int paid = DatabaseManager::GetInt("AmountPaidKey", 0);
  // Each purchase is rounded up to whole dollars before it is added, so two at 0.99 count as 2 and
  // one at 4.99 as 5. The lookup needs productId, not the stripped name.
  DatabaseManager::SetInt("AmountPaidKey", paid + int(std::ceil(GetAmountInUSD(productId))));
  // A silo permit has no amounts to list, so its summary is this single word.
  if (permit) return "SiloPermit";
  // The invariant culture keeps the number format independent of the player's language. Rewards
  // that were not granted appear as zero amounts.
  const auto culture = engine::Culture::Invariant();
  return "GoldenWool=" + culture->ToString(goldenWool) + ";GoldenBiscuit=" + std::to_string(biscuits) +
         ";BuilderOrbs=" + culture->ToString(builderOrbs);
}

std::string ShopStandIn::PurchaseCompleted(const std::string& productId) {
  std::string summary = PurchaseCompletedLocal(productId);
  // Kept here as well as returned, because Hear drops the return value. The F2PController is told
  // after the reward has been paid and recorded.
  grants.push_back(summary);
  if (GameController::HasSharedInstance())
    if (F2PController* gacha = GameController::SharedInstance().f2Pcontroller.Get()) gacha->PurchaseSuccessfull();
  return summary;
}
