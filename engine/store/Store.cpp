/*
 * Holds the store code that no particular store needs to supply, the slot for the store in use,
 * and the recording store. Requests to the recording store stay open until CompleteInitialize or
 * Answer runs the callbacks, inside that same call. A purchase answered as bought stays pending
 * until Finish removes it.
 */
#include "engine/store/Store.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

std::optional<StoreProduct> Store::Product(std::string_view id) const {
  for (auto& product : Products())
    if (product.id == id) return product;
  return std::nullopt;
}

bool Store::IsSubscriptionActive(std::string_view productId) const {
  const auto expiry = SubscriptionExpiry(productId);
  // The expiry tick itself already counts as expired, and a product without an expiry is inactive.
  return expiry && DateTime::UtcNow().Ticks() < expiry->Ticks();
}

std::string Store::PriceText(int cents) {
  char text[32];
  const char* sign = cents < 0 ? "-" : "";
  // Widened before negating, since the lowest int has no positive int counterpart; -5 gives 5 here
  // and prints "-$0.05".
  const long long whole = cents < 0 ? -static_cast<long long>(cents) : cents;
  std::snprintf(text, sizeof text, "%s$%lld.%02lld", sign, whole / 100, whole % 100);
  return text;
}

namespace {
std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<Store>& Installed() {
  static std::shared_ptr<Store> store;
  return store;
}
}  // namespace

Store& Store::Current() {
  std::lock_guard lock(CurrentMutex());
  // Runs on first use and again after a null SetCurrent, giving a fresh store with no recorded
  // calls.
  if (!Installed()) Installed() = std::make_shared<RecordingStore>();
  return *Installed();
}

void Store::SetCurrent(std::shared_ptr<Store> store) {
  std::lock_guard lock(CurrentMutex());
  Installed() = std::move(store);
}

void RecordingStore::Initialize(InitializeCompletion completion) {
  calls_.push_back({"Initialize", {}});
  initializeCompletion_ = std::move(completion);
}

void RecordingStore::CompleteInitialize(bool ready) {
  ready_ = ready;
  // Emptied before the call, so calling CompleteInitialize again does not repeat the completion.
  if (auto completion = std::exchange(initializeCompletion_, {})) completion(ready);
  // Loops over a copy because the listener may call Finish, which erases from pending_.
  for (const auto& purchase : std::vector(pending_))
    if (listener_) listener_({PurchaseOutcome::Purchased, purchase.product, purchase.transaction, {}});
}

void RecordingStore::Purchase(std::string_view productId) {
  calls_.push_back({"Purchase", std::string(productId)});
  if (!running_) running_ = std::string(productId);
}

void RecordingStore::Answer(PurchaseOutcome outcome, std::string error) {
  if (!running_) return;
  PurchaseAnswer answer{outcome, *std::exchange(running_, std::nullopt), {}, {}};
  if (outcome == PurchaseOutcome::Purchased) {
    answer.transaction = "t" + std::to_string(nextTransaction_++);
    // Stored before the listener is told, so the listener can finish the transaction at once.
    pending_.push_back({answer.transaction, answer.product});
  }
  if (outcome == PurchaseOutcome::Failed) answer.error = std::move(error);
  if (listener_) listener_(answer);
}

void RecordingStore::Finish(std::string_view transaction) {
  calls_.push_back({"Finish", std::string(transaction)});
  std::erase_if(pending_, [&](const StoreTransaction& t) { return t.transaction == transaction; });
}

void RecordingStore::SetSubscriptionExpiry(std::string productId, std::optional<DateTime> expiry) {
  // Dropping the old entry first keeps one expiry per product; an empty expiry only removes.
  std::erase_if(expiries_, [&](auto& entry) { return entry.first == productId; });
  if (expiry) expiries_.emplace_back(std::move(productId), *expiry);
}

std::optional<DateTime> RecordingStore::SubscriptionExpiry(std::string_view productId) const {
  for (auto& [id, expiry] : expiries_)
    if (id == productId) return expiry;
  return std::nullopt;
}

}  // namespace engine
