#include "app/GameReport.h"

#include "engine/store/Store.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/offers/IAPManager.h"

namespace app {

// "store": the store has its catalogue, the product of the purchase sheet shown (null
// without one) and the purchases paid for but not yet finished.
void AppendStoreFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const engine::Store& store = engine::Store::Current();
  nlohmann::ordered_json figures;
  figures["ready"] = store.IsReady();
  const auto sheet = store.SheetProduct();
  figures["sheet"] = sheet ? nlohmann::ordered_json(*sheet) : nlohmann::ordered_json(nullptr);
  figures["pending"] = store.PendingPurchases().size();
  report["store"] = std::move(figures);
}

// "shop": whole dollars paid in the lifetime, grants in the lifetime and this run's grants.
void AppendShopFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  nlohmann::ordered_json figures;
  figures["amountPaid"] = DatabaseManager::GetInt(Constants::AmountPaidKey, 0);
  figures["iapCount"] = DatabaseManager::GetInt(Constants::LifeTimeiAPCount, 0);
  nlohmann::ordered_json grants = nlohmann::ordered_json::array();
  if (const IAPManager* manager = IAPManager::Instance())
    for (const auto& grant : manager->Grants()) grants.push_back({{"product", grant.product}, {"summary", grant.summary}});
  figures["grants"] = std::move(grants);
  report["shop"] = std::move(figures);
}

}  // namespace app
