/*
 * Answers what a product costs and how analytics should label it, by going down a fixed list of
 * sources and returning at the first match. Shop ids are turned back into indices so the
 * classifiers can test ranges, while the live-ops bundle is compared by id because that id can
 * change during a run. Only AddCatalogItem changes state; every query reads what has arrived so
 * far.
 */
#include "game/offers/IAPTransactionController.h"

#include <fmt/format.h>

#include "engine/store/Store.h"
#include "game/core/Constants.h"
#include "game/offers/IAPManager.h"

namespace {

// The shop index of a product id, 0 when it is none of the shop's 26.
int ShopIndexOf(const std::string& productId) {
  for (int index = IAPManager::kFirstShopIndex; index <= IAPManager::kLastShopIndex; ++index)
    if (IAPManager::GetProductIdFromIndex(index) == productId) return index;
  // Zero lies outside every range the callers test, so an unknown id falls through to their bundle
  // comparison.
  return 0;
}

bool Between(int value, int low, int high) { return value >= low && value <= high; }

// These index Constants::kIapIdShop_Price directly and must follow any reordering of it.
constexpr int kBuilderBankPricePosition = 10;
constexpr int kHolidayBundlePricePosition = 9;

}  // namespace

void IAPTransactionController::AddCatalogItem(const std::string& id, float price) { iAPPricesDict[id] = price * 0.01f; }

std::string IAPTransactionController::HolidayBundleId() {
  const IAPManager* manager = IAPManager::Instance();
  return manager ? manager->LiveOpsHolidayBundleID : std::string();
}

float IAPTransactionController::GetAmountInUSD(const std::string& productId) const {
  // Presence decides, not value: a catalogue price of 0 also wins over the built-in table.
  if (const auto it = iAPPricesDict.find(productId); it != iAPPricesDict.end()) return it->second;
  if (const auto it = Constants::IAPPriceTable.find(productId); it != Constants::IAPPriceTable.end()) return it->second;
  if (productId == Constants::kIapIdOrbBank) return Constants::kIapIdShop_Price[kBuilderBankPricePosition];
  const std::string bundle = HolidayBundleId();
  // Without the empty check, an empty product id would match "no bundle" and get the bundle's
  // price.
  if (!bundle.empty() && productId == bundle) return Constants::kIapIdShop_Price[kHolidayBundlePricePosition];
  // The subscription is in no table: what the store charges for it.
  if (productId == Constants::_subSciptionOffer)
    if (const auto product = engine::Store::Current().Product(productId)) return product->priceCents * 0.01f;
  return 0.0f;
}

std::string IAPTransactionController::GetCartType(const std::string& productId) const {
  const int index = ShopIndexOf(productId);
  if (Between(index, 1, 4) || Between(index, 7, 20) || index == 26) return "Shop";
  // Tested before the bank and permit indices, so a bundle that reuses index 21 counts as "Shop"
  // here, while GetItemType still calls it "GoldenWool".
  const std::string bundle = HolidayBundleId();
  if (!bundle.empty() && productId == bundle) return "Shop";
  if (index == 5 || index == 21) return "PiggyBank";
  if (index == 6 || index == 22 || index == 23) return "SiloPermit";
  return {};
}

std::string IAPTransactionController::GetItemType(const std::string& productId) const {
  const int index = ShopIndexOf(productId);
  if (Between(index, 1, 5) || Between(index, 9, 21)) return "GoldenWool";
  if (index == 6 || index == 22 || index == 23) return "ProPermit";
  if (index == 7 || index == 8) return "GoldenBiscuits";
  if (index == 24) return "StarterPack";
  if (index == 26) return "RandomPack";
  const std::string bundle = HolidayBundleId();
  if (!bundle.empty() && productId == bundle) return "HolidayBundleEvent";
  return {};
}

std::string IAPTransactionController::BuiltInPriceText(int shopIndex) {
  const std::string id = IAPManager::GetProductIdFromIndex(shopIndex);
  if (id.empty()) return {};
  // Apart from the orb bank, every shop id must have an entry in IAPPriceTable, because the lookup
  // is dereferenced directly.
  const float price = id == Constants::kIapIdOrbBank ? Constants::kIapIdShop_Price[kBuilderBankPricePosition]
                                                      : Constants::IAPPriceTable.find(id)->second;
  return fmt::format("$ {:.2f}", price);
}
