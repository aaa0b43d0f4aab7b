#pragma once
// The shop until a real store arrives: hears the game's purchase requests (the hub's
// CrackPiggyBank, CrackOrbBank, BuyProduct and BuySiloPermit) and records them. When the
// store approves (the runner's `--store approve`), each request is granted at once as a
// completed purchase would be: the product's credit, the paid total raised by its price
// rounded up, then the card gacha is told of the purchase.
//
// Created by the game's load and held by the registry; it leaves the hub when it goes.
// Main thread only.

#include <string>
#include <vector>

class ShopStandIn {
 public:
  enum class Store { Record, Approve };
  // What a store does with requests; process-wide, set by the runner before the game loads.
  static void SetStore(Store store) { StoreMode() = store; }
  static Store CurrentStore() { return StoreMode(); }

  struct Request {
    std::string kind;  // "CrackPiggyBank", "CrackOrbBank", "BuyProduct", "BuySiloPermit"
    int index = 0;     // the shop index asked for
  };

  ShopStandIn();
  ~ShopStandIn();
  ShopStandIn(const ShopStandIn&) = delete;
  ShopStandIn& operator=(const ShopStandIn&) = delete;

  void OnBuyProduct(int index) { Hear("BuyProduct", index); }
  void OnBuySiloPermit(int index) { Hear("BuySiloPermit", index); }
  void OnCrackPiggyBank(int index) { Hear("CrackPiggyBank", index); }
  void OnCrackOrbBank(int index) { Hear("CrackOrbBank", index); }

  // "com.ardenvale." and the product of a shop index; any other index names the silo permit.
  static std::string GetProductIdFromIndex(int index);
  // The built-in price in US dollars; builderbank 2.99, anything unknown 0.
  static float GetAmountInUSD(const std::string& productId);
  // "$ " and the built-in price of a shop index, as the shop shows it.
  static std::string PriceText(int index);

  // Credits a product; returns "SiloPermit", or the summary
  // "GoldenWool={0};GoldenBiscuit={1};BuilderOrbs={2}".
  std::string PurchaseCompletedLocal(const std::string& productId);
  // The grant, then the card gacha hears of the purchase.
  std::string PurchaseCompleted(const std::string& productId);

  std::vector<Request> requests;
  std::vector<std::string> grants;  // the summaries, in order

 private:
  static Store& StoreMode() {
    static Store store = Store::Record;
    return store;
  }
  void Hear(const char* kind, int index);
};
