#pragma once
// The shop: hears every purchase request of the game, asks the store to sell the product and
// grants it once the store says it was paid for.
//
//   EventManager::DoBuyProduct(3);          // the shop's third product, "com.ardenvale.shinybox"
//   -> engine::Store::Current().Purchase("com.ardenvale.shinybox")
//   -> purchased answer -> PurchaseCompleted -> GameController::SaveState -> Store::Finish
//
// Nothing is credited without a purchased answer: a cancelled or failed purchase changes
// nothing. The transaction is finished only after the save that holds the grant, and the ids
// of granted, not yet finished transactions are kept in that save ("IAPGrantedTransactions"),
// so a purchase the store answers again after a killed process is granted exactly once. A
// purchase answered before the game has loaded (one pending from the last run) waits until it
// has, and is granted then.
//
// A component of the game scene (placed by the scene builder); Instance() finds it. It is the
// one listener of the store and initialises it when it wakes. Main thread only.

#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/store/Store.h"

class IAPManager : public engine::Component {
 public:
  static constexpr const char* kProductPrefix = "com.ardenvale.";
  static constexpr int kFirstShopIndex = 1;
  static constexpr int kLastShopIndex = 26;
  // Stored: transaction ids granted and saved, whose transaction the store may still hold.
  static constexpr const char* kGrantedTransactionsKey = "IAPGrantedTransactions";

  // The registered instance; when none is registered, the first one in the scene.
  static IAPManager* Instance();

  // "com.ardenvale." and the product of a shop index 1 to 26; empty for any other index.
  static std::string GetProductIdFromIndex(int index);

  // The store has its catalogue.
  static bool IsInitialized();
  // The store's price text ("$4.99") of shop index position + 1; empty while the store has
  // no price for it (not ready, unknown product, an index outside the shop).
  static std::string GetProductPriceText(int position);

  // A purchase the store answered as paid for: the spending date, the grant, and the card
  // gacha's discount ends. Returns the grant's summary.
  std::string PurchaseCompleted(const std::string& product);
  // The grant: credits the product, raises the paid total by its price rounded up, and
  // returns "SiloPermit" or "GoldenWool={0};GoldenBiscuit={1};BuilderOrbs={2}".
  std::string PurchaseCompletedLocal(const std::string& productId);

  // Purchase requests (the hub's events end here).
  void BuyProduct(int shopIndex);
  void BuyProductById(const std::string& productId);
  void CrackPiggyBank(int shopIndex);
  void CrackOrbBank(int shopIndex);
  void BuySiloPermit(int shopIndex);
  // The live-ops holiday bundle's event: takes the bundle's id from the live-ops controller.
  void HolidayBundleOffered();

  // The store's answer to a purchase.
  void OnPurchaseAnswer(const engine::PurchaseAnswer& answer);

  struct Grant {
    std::string product;
    std::string summary;
  };
  // The grants of this run, in order.
  const std::vector<Grant>& Grants() const { return grants_; }

  // The live-ops holiday bundle's product id; empty: no bundle is offered.
  std::string LiveOpsHolidayBundleID;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Request(const std::string& productId, const char* from);

  std::vector<Grant> grants_;
  std::vector<engine::PurchaseAnswer> deferred_;
  bool subscribed_ = false;
};
