#pragma once
// The prices of the shop's products in US dollars, and how the analytics classify them.
// Created with the game and held by the registry (`transactionController`). The back end's
// catalogue, when it arrives, gives a price per product in cents (AddCatalogItem); its prices
// win over the built-in table.
//
// Main thread only.

#include <map>
#include <string>

class IAPTransactionController {
 public:
  // The catalogue's price for a product, given in cents: stored as dollars (499 -> 4.99).
  void AddCatalogItem(const std::string& id, float price);

  // The catalogue's price; else the built-in table; else builderbank 2.99 and the live-ops
  // holiday bundle 4.99; else the store's own price for the subscription; anything else 0.
  float GetAmountInUSD(const std::string& productId) const;

  // "Shop", "PiggyBank", "SiloPermit" or empty.
  std::string GetCartType(const std::string& productId) const;
  // "GoldenWool", "ProPermit", "GoldenBiscuits", "StarterPack", "RandomPack",
  // "HolidayBundleEvent" or empty.
  std::string GetItemType(const std::string& productId) const;

  // "$ " and the built-in price of a shop index ("$ 4.99"), as the price labels show it while
  // the store has no price text; empty for an index outside the shop.
  static std::string BuiltInPriceText(int shopIndex);

  // Prices from the back end's catalogue, US dollars.
  std::map<std::string, float> iAPPricesDict;

 private:
  // The live-ops holiday bundle's id, as the shop knows it (empty: none).
  static std::string HolidayBundleId();
};
