#pragma once
// The app store the game sells through. Every call is made on the main thread and returns at
// once; every answer (the catalogue being ready, a purchase's outcome) reaches the game on
// the main thread at a frame's start (MainThread), never inside the call that asked.
//
// A purchase the store has charged stays pending until the game finishes its transaction,
// after the grant is saved; one still pending at the next initialise (a killed process) is
// answered again as purchased, so a grant is made once whatever stops the game.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

struct StoreProduct {
  std::string id;              // "com.ardenvale.sackfull"
  std::string title;           // shown on the purchase sheet
  int priceCents = 0;          // 499
  std::string priceText;       // "$4.99"
  int subscriptionDays = 0;    // 0: bought once; else a subscription of that many days
  bool operator==(const StoreProduct&) const = default;
};

struct StoreTransaction {
  std::string transaction;
  std::string product;
  bool operator==(const StoreTransaction&) const = default;
};

enum class PurchaseOutcome { Purchased, Cancelled, Failed };

struct PurchaseAnswer {
  PurchaseOutcome outcome = PurchaseOutcome::Failed;
  std::string product;
  std::string transaction;  // purchased only
  std::string error;        // failed only
  bool operator==(const PurchaseAnswer&) const = default;
};

class Store {
 public:
  using InitializeCompletion = std::function<void(bool ready)>;
  using PurchaseListener = std::function<void(const PurchaseAnswer&)>;

  virtual ~Store() = default;

  // Loads the catalogue and the pending purchases. The completion runs with true once the
  // products are known (false: no catalogue, an empty store); then each pending purchase is
  // handed to the listener again.
  virtual void Initialize(InitializeCompletion completion = {}) = 0;
  virtual bool IsReady() const = 0;
  virtual std::vector<StoreProduct> Products() const = 0;
  std::optional<StoreProduct> Product(std::string_view id) const;

  // Every purchase answer goes to this listener (one, set by the game).
  virtual void SetPurchaseListener(PurchaseListener listener) = 0;
  // Asks to buy a product. One purchase at a time: another asked before the first is
  // answered fails, as does an unknown product or a store that is not ready.
  virtual void Purchase(std::string_view productId) = 0;
  // True from a purchase's start until its answer has reached the listener.
  virtual bool PurchaseRunning() const = 0;
  // The product of the purchase sheet shown, or nothing.
  virtual std::optional<std::string> SheetProduct() const { return std::nullopt; }

  // The game has saved the grant of this purchase: it is no longer pending.
  virtual void Finish(std::string_view transaction) = 0;
  virtual std::vector<StoreTransaction> PendingPurchases() const = 0;

  // A subscription product is active until its expiry, on the engine's wall clock.
  virtual std::optional<DateTime> SubscriptionExpiry(std::string_view productId) const = 0;
  bool IsSubscriptionActive(std::string_view productId) const;

  // "$4.99" for 499 cents.
  static std::string PriceText(int cents);

  // The store the game uses: a recording store that never answers until a front end or a
  // test installs another. Null restores it.
  static Store& Current();
  static void SetCurrent(std::shared_ptr<Store> store);
};

// A store for tests: records each call and answers only when the test says so, at once.
class RecordingStore : public Store {
 public:
  struct Call {
    std::string operation;  // "Initialize", "Purchase", "Finish"
    std::string argument;   // the product or the transaction
    bool operator==(const Call&) const = default;
  };

  void Initialize(InitializeCompletion completion = {}) override;
  bool IsReady() const override { return ready_; }
  std::vector<StoreProduct> Products() const override { return products_; }
  void SetPurchaseListener(PurchaseListener listener) override { listener_ = std::move(listener); }
  void Purchase(std::string_view productId) override;
  bool PurchaseRunning() const override { return running_.has_value(); }
  std::optional<std::string> SheetProduct() const override { return running_; }
  void Finish(std::string_view transaction) override;
  std::vector<StoreTransaction> PendingPurchases() const override { return pending_; }
  std::optional<DateTime> SubscriptionExpiry(std::string_view productId) const override;

  // The test's side.
  void SetProducts(std::vector<StoreProduct> products) { products_ = std::move(products); }
  void SetPending(std::vector<StoreTransaction> pending) { pending_ = std::move(pending); }
  void SetSubscriptionExpiry(std::string productId, std::optional<DateTime> expiry);
  // Runs the last initialise's completion (ready as given), then hands the pending to the listener.
  void CompleteInitialize(bool ready = true);
  // Answers the running purchase: a purchased answer gets a transaction ("t1", "t2", ...)
  // and becomes pending.
  void Answer(PurchaseOutcome outcome, std::string error = {});
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  bool ready_ = false;
  std::vector<StoreProduct> products_;
  std::vector<StoreTransaction> pending_;
  std::vector<std::pair<std::string, DateTime>> expiries_;
  InitializeCompletion initializeCompletion_;
  PurchaseListener listener_;
  std::optional<std::string> running_;
  std::vector<Call> calls_;
  int nextTransaction_ = 1;
};

}  // namespace engine
