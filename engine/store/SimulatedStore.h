#pragma once
// A store that charges nothing: its catalogue is the resource "Store/Catalogue", each purchase
// is confirmed or cancelled by the player on a sheet drawn over everything, and what it sold
// is kept in a ledger file in the data folder (pending purchases, subscription expiries).
//
// The sheet ("StoreSheet") takes every pointer; "StoreConfirmButton" buys, "StoreCancelButton"
// and the back key cancel. File work runs on the store's worker thread, which posts each
// answer to the main thread; a call hands its work over before returning, so its answer
// comes at the very next frame's start and a scripted run plays the same every time.
//
// The ledger is written whole and atomically after each change; one that cannot be read
// is moved aside ("StoreLedger.json.unreadable") with an error log, and the store starts
// from an empty one. Once loaded, the ledger in memory is the one that counts: a later
// initialise in the same run writes it again rather than reading back a file a failed
// write left behind.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Store.h"

namespace engine {

class SimulatedStore : public Store {
 public:
  static constexpr std::string_view kCatalogueResource = "Store/Catalogue";
  static constexpr std::string_view kLedgerFile = "StoreLedger.json";
  static constexpr std::string_view kLedgerAsideSuffix = ".unreadable";
  static constexpr std::string_view kSheetName = "StoreSheet";
  static constexpr std::string_view kConfirmButton = "StoreConfirmButton";
  static constexpr std::string_view kCancelButton = "StoreCancelButton";
  // Above the game's canvases.
  static constexpr int kSheetSortingOrder = 30000;

  // The ledger lives in dataFolder; empty: Paths::DataFolder() at each initialise.
  explicit SimulatedStore(std::filesystem::path dataFolder = {});
  ~SimulatedStore() override;
  SimulatedStore(const SimulatedStore&) = delete;
  SimulatedStore& operator=(const SimulatedStore&) = delete;

  void Initialize(InitializeCompletion completion = {}) override;
  bool IsReady() const override;
  std::vector<StoreProduct> Products() const override;
  void SetPurchaseListener(PurchaseListener listener) override;
  void Purchase(std::string_view productId) override;
  bool PurchaseRunning() const override;
  std::optional<std::string> SheetProduct() const override;
  void Finish(std::string_view transaction) override;
  std::vector<StoreTransaction> PendingPurchases() const override;
  std::optional<DateTime> SubscriptionExpiry(std::string_view productId) const override;

  // The sheet's two answers, as its buttons give them; nothing without a sheet.
  void Confirm();
  void Cancel();

  // The products of a catalogue text, or nothing with the reason in `error`:
  // {"products": [{"id": "...", "title": "...", "price": 499, "subscriptionDays": 30}, ...]}
  // (title and subscriptionDays optional; ids unique; prices in cents, not negative).
  static std::optional<std::vector<StoreProduct>> ParseCatalogue(std::string_view text, std::string& error);

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine
