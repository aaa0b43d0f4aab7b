/*
 * Plays the part of an app store: it reads a catalogue, shows a purchase sheet, and keeps a ledger
 * of purchases and subscription expiries in a file. State lives in Core and is changed on the main
 * thread, while the Worker's thread does the file work and sends results back through
 * MainThread::Post. A purchase runs from Purchase to the sheet, then to Confirm or Cancel, then to
 * Answer, which writes the ledger before the listener hears of a success. It stays pending until
 * Finish, and a later Initialize offers it again. Initialize must have delivered its result before
 * a product can be bought.
 */
#include "engine/store/SimulatedStore.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/objects/Component.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Runs jobs one after another on its own thread. Submit returns once the job has run, so
// whatever it posts is waiting for the next drain.
class Worker {
 public:
  Worker() : thread_([this] { Loop(); }) {}
  // Jobs still queued are run before the thread ends, because Loop leaves only on an empty queue.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Blocks the caller until its job is done. Jobs run in order, so once finished_ reaches this
  // ticket the job has run: the third submission waits for a count of 3. A job must not call
  // Submit on its own worker, as it would wait for itself.
  void Submit(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ++submitted_;
    jobs_.push_back(std::move(job));
    wake_.notify_all();
    done_.wait(lock, [&] { return finished_ >= ticket; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // Unlocked while the job runs, so that others can queue. After a caught exception finished_
      // still goes up, or the submitter would wait for good.
      lock.unlock();
      try {
        job();
      } catch (const std::exception& e) {
        Log::Error(std::string("Store: ") + e.what());
      }
      lock.lock();
      ++finished_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::function<void()>> jobs_;
  std::uint64_t submitted_ = 0, finished_ = 0;
  bool stopping_ = false;
  // Declared last: the thread starts during construction and uses the members above at once, so
  // they must exist by then.
  std::thread thread_;
};

// What outlasts the process: the next number to give out, the purchases not yet finished, and when
// subscriptions end.
struct Ledger {
  std::int64_t nextTransaction = 1;
  std::vector<StoreTransaction> pending;
  std::map<std::string, std::int64_t> expiries;  // product -> UTC ticks
};

std::string LedgerText(const Ledger& ledger) {
  Json json = Json::object();
  json["nextTransaction"] = ledger.nextTransaction;
  json["pending"] = Json::array();
  for (auto& p : ledger.pending) json["pending"].push_back({{"transaction", p.transaction}, {"product", p.product}});
  json["subscriptions"] = Json::array();
  for (auto& [product, ticks] : ledger.expiries) json["subscriptions"].push_back({{"product", product}, {"expiresUtcTicks", ticks}});
  return json.dump(2) + "\n";
}

// All or nothing: a missing field, a wrong type or a next number below 1 gives nullopt instead of
// half a ledger. Of two subscription rows for one product, the later one wins.
std::optional<Ledger> ParseLedger(std::string_view text) {
  auto json = TryParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  Ledger ledger;
  auto next = json->find("nextTransaction");
  auto pending = json->find("pending");
  auto subscriptions = json->find("subscriptions");
  if (next == json->end() || !next->is_number_integer() || *next < 1) return std::nullopt;
  if (pending == json->end() || !pending->is_array()) return std::nullopt;
  if (subscriptions == json->end() || !subscriptions->is_array()) return std::nullopt;
  ledger.nextTransaction = next->get<std::int64_t>();
  for (auto& p : *pending) {
    if (!p.is_object() || !p.contains("transaction") || !p["transaction"].is_string() || !p.contains("product") ||
        !p["product"].is_string())
      return std::nullopt;
    ledger.pending.push_back({p["transaction"].get<std::string>(), p["product"].get<std::string>()});
  }
  for (auto& s : *subscriptions) {
    if (!s.is_object() || !s.contains("product") || !s["product"].is_string() || !s.contains("expiresUtcTicks") ||
        !s["expiresUtcTicks"].is_number_integer())
      return std::nullopt;
    ledger.expiries[s["product"].get<std::string>()] = s["expiresUtcTicks"].get<std::int64_t>();
  }
  return ledger;
}

bool WriteLedger(const std::filesystem::path& path, const std::string& text) {
  try {
    Files::Current().WriteText(path, text);
    return true;
  } catch (const FileError& e) {
    Log::Error(std::string("Store: the ledger could not be written: ") + e.what());
    return false;
  }
}

// What the worker read at an initialise.
struct Loaded {
  std::optional<std::vector<StoreProduct>> products;
  Ledger ledger;
};

// Reads the catalogue, and the ledger unless `keptLedger` holds the text this process keeps:
// that is written again instead, mending a write that failed since.
Loaded Load(const std::filesystem::path& ledgerPath, const std::optional<std::string>& keptLedger) {
  Loaded loaded;
  const auto text = Resources::Current().LoadText(SimulatedStore::kCatalogueResource);
  std::string error = "the file is missing";
  // A catalogue that fails leaves products empty but does not stop the ledger from being read
  // below, so pending purchases still come through.
  if (text) loaded.products = SimulatedStore::ParseCatalogue(*text, error);
  if (!loaded.products)
    Log::Error("Store: the catalogue " + std::string(SimulatedStore::kCatalogueResource) + " is not usable (" + error +
               "); the store has no products");

  if (keptLedger) {
    WriteLedger(ledgerPath, *keptLedger);
    // Dereferenced without a check, so the kept text has to be what LedgerText wrote.
    loaded.ledger = *ParseLedger(*keptLedger);
    return loaded;
  }
  auto& files = Files::Current();
  if (!files.Exists(ledgerPath)) return loaded;
  std::optional<std::string> ledgerText;
  try {
    ledgerText = files.ReadText(ledgerPath);
  } catch (const FileError&) {
  }
  if (ledgerText) {
    if (auto ledger = ParseLedger(*ledgerText)) {
      loaded.ledger = std::move(*ledger);
      return loaded;
    }
  }
  // Reached when the file exists but cannot be read or parsed. It is copied before it is deleted,
  // so a failed copy leaves the original in place.
  auto aside = ledgerPath;
  aside += std::string(SimulatedStore::kLedgerAsideSuffix);
  try {
    files.Copy(ledgerPath, aside);
    files.Delete(ledgerPath);
    Log::Error("Store: the ledger " + ledgerPath.string() + " could not be read; moved aside to " + aside.string() +
               ", starting from an empty one");
  } catch (const FileError& e) {
    Log::Error("Store: the ledger " + ledgerPath.string() + " could not be read nor moved aside (" + e.what() +
               "); starting from an empty one");
  }
  return loaded;
}

}  // namespace

// The store's state, held by a shared_ptr so that jobs, button handlers and the sheet can keep
// weak pointers and notice when the store is gone. weak_from_this yields a usable pointer only
// under such ownership.
struct SimulatedStore::Core : std::enable_shared_from_this<SimulatedStore::Core> {
  std::filesystem::path dataFolder;
  bool ready = false;
  std::vector<StoreProduct> products;
  Ledger ledger;
  bool ledgerLoaded = false;  // from then on the ledger in memory is the one that counts
  PurchaseListener listener;
  // Set from Purchase until the answer is delivered, so it outlasts the sheet and blocks a second
  // purchase in between.
  std::optional<std::string> running;  // the product of the purchase under way
  std::optional<StoreProduct> sheet;   // the product shown on the sheet
  Handle<GameObject> sheetObject;
  // The last member, so it is destroyed first and its thread is joined before the rest goes.
  Worker worker;

  std::filesystem::path LedgerPath() const {
    return (dataFolder.empty() ? Paths::DataFolder() : dataFolder) / std::string(kLedgerFile);
  }

  const StoreProduct* Find(std::string_view id) const {
    for (auto& p : products)
      if (p.id == id) return &p;
    return nullptr;
  }

  // Answers on the main thread at the next frame's start; the running purchase ends then.
  // `ledgerText`, when given, is written first; a failed write turns a purchase into a failure.
  void Answer(PurchaseAnswer answer, std::optional<std::string> ledgerText = std::nullopt, bool endsRunning = true) {
    // Only a weak pointer goes into the job: an owning one could leave the worker's thread to
    // destroy Core, which would then have to join itself.
    std::weak_ptr<Core> weak = weak_from_this();
    const auto path = LedgerPath();
    worker.Submit([weak, answer = std::move(answer), ledgerText = std::move(ledgerText), path, endsRunning]() mutable {
      const bool written = !ledgerText || WriteLedger(path, *ledgerText);
      MainThread::Post([weak, answer = std::move(answer), written, endsRunning]() mutable {
        // Keeps Core alive for the whole call, even if the listener destroys the store.
        auto core = weak.lock();
        if (!core) return;
        // An unrecorded purchase is taken off the pending list, so a later Initialize does not
        // offer what was answered as failed.
        if (!written && answer.outcome == PurchaseOutcome::Purchased) {
          std::erase_if(core->ledger.pending, [&](auto& p) { return p.transaction == answer.transaction; });
          answer = {PurchaseOutcome::Failed, answer.product, {}, "the purchase could not be recorded"};
        }
        // Cleared before the listener is called, so the listener can start the next purchase at
        // once.
        if (endsRunning) core->running.reset();
        if (core->listener) core->listener(answer);
      });
    });
  }

  void SaveLedger() {
    const auto path = LedgerPath();
    // The text is made on the calling thread, so the worker needs no access to the ledger itself.
    // A failed write is only logged here; the next Initialize writes the kept ledger again.
    worker.Submit([path, text = LedgerText(ledger)] { WriteLedger(path, text); });
  }

  void CloseSheet() {
    // Emptied before the object is destroyed: StoreSheetView::OnDestroy cancels while a sheet is
    // set, and would otherwise answer a confirmed purchase with a cancellation too.
    sheet.reset();
    if (sheetObject) Engine::Instance().Destroy(sheetObject.Get());
    sheetObject = nullptr;
  }

  void Confirm() {
    if (!sheet) return;
    // Copied, because CloseSheet empties the original.
    const StoreProduct product = *sheet;
    CloseSheet();
    // With nextTransaction at 1 this makes sim-1 and leaves 2 for the next. The purchase joins the
    // ledger before LedgerText is taken below, so the written file already holds it.
    StoreTransaction purchase{"sim-" + std::to_string(ledger.nextTransaction++), product.id};
    ledger.pending.push_back(purchase);
    if (product.subscriptionDays > 0) {
      // A renewal runs on from a still-active period.
      const std::int64_t now = DateTime::UtcNow().Ticks();
      // A product without an entry gets 0 here, so max picks now. With 10 days left, buying 30
      // more gives an end 40 days from now.
      auto& expiry = ledger.expiries[product.id];
      expiry = std::max(expiry, now) + product.subscriptionDays * TimeSpan::TicksPerDay;
    }
    Answer({PurchaseOutcome::Purchased, product.id, purchase.transaction, {}}, LedgerText(ledger));
  }

  void Cancel() {
    if (!sheet) return;
    const std::string product = sheet->id;
    CloseSheet();
    Answer({PurchaseOutcome::Cancelled, product, {}, {}});
  }

  void ShowSheet(const StoreProduct& product);
};

namespace {

// The sheet's own behaviour: the back key cancels; a sheet destroyed unanswered (a reset of
// the world) cancels too, so the purchase does not stay running.
class StoreSheetView : public Component {
 public:
  std::weak_ptr<SimulatedStore::Core> core;

 protected:
  void Update() override {
    if (!Input::GetKeyDown(kBackKey)) return;
    if (auto c = core.lock()) c->Cancel();
  }
  void OnDestroy() override {
    auto c = core.lock();
    // A sheet already answered fails this test, and so does an old one once another is up.
    if (c && c->sheet && c->sheetObject.Get() == gameObject()) {
      // Cleared first so that CloseSheet, reached through Cancel, does not destroy this object a
      // second time.
      c->sheetObject = nullptr;
      c->Cancel();
    }
  }
};

ui::Button* MakeButton(std::string_view name, Transform* parent, glm::vec2 centre, std::string text, Color face) {
  GameObject* o = ui::overlay::Place(name, parent, centre, {200, 70});
  auto* image = o->AddComponent<ui::Image>();
  image->SetColor(face);
  auto* button = o->AddComponent<ui::Button>();
  button->SetTargetGraphic(image);
  ui::overlay::Label("Label", o->transform(), {0, 0}, {200, 70}, std::move(text), 26, Color::White());
  return button;
}

}  // namespace

void SimulatedStore::Core::ShowSheet(const StoreProduct& product) {
  // A copy, so an Initialize that replaces the products does not change what is being bought.
  sheet = product;
  // A shade over the whole screen takes every pointer while the sheet is up.
  GameObject* root = ui::overlay::Open(kSheetName, kSheetSortingOrder, "StoreSheetShade", Color(0, 0, 0, 0.55f));
  GameObject* panel = ui::overlay::Place("StoreSheetPanel", root->transform(), {0, 0}, {560, 380});
  panel->AddComponent<ui::Image>()->SetColor(Color(0.97f, 0.96f, 0.92f, 1));
  ui::overlay::Label("StoreSheetTitle", panel->transform(), {0, 120}, {520, 70},
                 product.title.empty() ? product.id : product.title, 32, Color::Black());
  ui::overlay::Label("StoreSheetPrice", panel->transform(), {0, 30}, {520, 60}, product.priceText, 40, Color::Black());
  std::weak_ptr<Core> weak = weak_from_this();
  MakeButton(kConfirmButton, panel->transform(), {-120, -110}, "Buy", Color(0.18f, 0.55f, 0.25f, 1))
      ->onClick.Subscribe([weak] {
        if (auto c = weak.lock()) c->Confirm();
      });
  MakeButton(kCancelButton, panel->transform(), {120, -110}, "Cancel", Color(0.55f, 0.22f, 0.2f, 1))
      ->onClick.Subscribe([weak] {
        if (auto c = weak.lock()) c->Cancel();
      });
  root->AddComponent<StoreSheetView>()->core = weak;
  sheetObject = root;
}

SimulatedStore::SimulatedStore(std::filesystem::path dataFolder) : core_(std::make_shared<Core>()) {
  core_->dataFolder = std::move(dataFolder);
}

SimulatedStore::~SimulatedStore() {
  if (core_->sheetObject) {
    core_->sheet.reset();  // no answer from a store that is going
    Engine::Instance().Destroy(core_->sheetObject.Get());
  }
}

void SimulatedStore::Initialize(InitializeCompletion completion) {
  std::weak_ptr<Core> weak = core_;
  std::optional<std::string> kept;
  if (core_->ledgerLoaded) kept = LedgerText(core_->ledger);
  core_->worker.Submit([weak, path = core_->LedgerPath(), kept = std::move(kept), completion = std::move(completion)]() mutable {
    auto loaded = std::make_shared<Loaded>(Load(path, kept));
    MainThread::Post([weak, loaded, completion = std::move(completion)] {
      auto core = weak.lock();
      if (!core) return;
      core->ready = loaded->products.has_value();
      core->products = loaded->products.value_or(std::vector<StoreProduct>{});
      // The number does not go back, so one given out since the load is not used twice: 3 loaded
      // against 5 in memory keeps 5.
      loaded->ledger.nextTransaction = std::max(loaded->ledger.nextTransaction, core->ledger.nextTransaction);
      core->ledger = std::move(loaded->ledger);
      core->ledgerLoaded = true;
      // The completion hears first, then the listener gets the pending purchases, even when the
      // catalogue failed. The loop walks a copy because a listener may call Finish, which erases
      // from the list.
      if (completion) completion(core->ready);
      // Charged but not yet granted: offered to the game again.
      for (const auto& purchase : std::vector(core->ledger.pending))
        if (core->listener) core->listener({PurchaseOutcome::Purchased, purchase.product, purchase.transaction, {}});
    });
  });
}

bool SimulatedStore::IsReady() const { return core_->ready; }
std::vector<StoreProduct> SimulatedStore::Products() const { return core_->products; }
void SimulatedStore::SetPurchaseListener(PurchaseListener listener) { core_->listener = std::move(listener); }
bool SimulatedStore::PurchaseRunning() const { return core_->running.has_value(); }

std::optional<std::string> SimulatedStore::SheetProduct() const {
  if (!core_->sheet) return std::nullopt;
  return core_->sheet->id;
}

void SimulatedStore::Purchase(std::string_view productId) {
  const std::string id(productId);
  if (core_->running) {
    // The purchase under way keeps running; only this one is refused.
    core_->Answer({PurchaseOutcome::Failed, id, {}, "another purchase is running"}, std::nullopt, false);
    return;
  }
  const StoreProduct* product = core_->Find(id);
  if (!core_->ready || !product) {
    Log::Warning("Store: no product " + id + " to buy");
    // Set although no sheet opens, so another purchase is refused until this answer has been
    // delivered.
    core_->running = id;
    core_->Answer({PurchaseOutcome::Failed, id, {}, core_->ready ? "unknown product" : "the store is not ready"});
    return;
  }
  core_->running = id;
  core_->ShowSheet(*product);
}

void SimulatedStore::Confirm() { core_->Confirm(); }
void SimulatedStore::Cancel() { core_->Cancel(); }

// Takes the purchase off the pending list and saves, so a later Initialize no longer offers it.
// The subscription's expiry stays as it is, and an unknown or already finished transaction writes
// nothing.
void SimulatedStore::Finish(std::string_view transaction) {
  const auto removed = std::erase_if(core_->ledger.pending, [&](auto& p) { return p.transaction == transaction; });
  if (removed == 0) {
    Log::Warning("Store: no pending purchase " + std::string(transaction) + " to finish");
    return;
  }
  core_->SaveLedger();
}

std::vector<StoreTransaction> SimulatedStore::PendingPurchases() const { return core_->ledger.pending; }

// An expiry in the past is returned as it stands, so the caller has to compare it with the
// present; nullopt means the ledger has no entry for the product.
std::optional<DateTime> SimulatedStore::SubscriptionExpiry(std::string_view productId) const {
  auto it = core_->ledger.expiries.find(std::string(productId));
  if (it == core_->ledger.expiries.end()) return std::nullopt;
  return DateTime(it->second, DateTimeKind::Utc);
}

// One bad row refuses the whole catalogue, with the error naming that row counted from 1; on
// success the error is left untouched.
std::optional<std::vector<StoreProduct>> SimulatedStore::ParseCatalogue(std::string_view text, std::string& error) {
  auto json = TryParseJson(text);
  if (!json) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!json->is_object() || !json->contains("products") || !(*json)["products"].is_array()) {
    error = "no \"products\" list";
    return std::nullopt;
  }
  std::vector<StoreProduct> products;
  std::set<std::string> ids;
  int row = 0;
  for (auto& entry : (*json)["products"]) {
    ++row;
    const std::string where = "product " + std::to_string(row);
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty()) {
      error = where + " has no id";
      return std::nullopt;
    }
    StoreProduct product;
    product.id = entry["id"].get<std::string>();
    if (!ids.insert(product.id).second) {
      error = where + " repeats the id " + product.id;
      return std::nullopt;
    }
    // Read as 64 bits and checked against the range before it is narrowed to int. 499 and 0 pass,
    // while 4.99 is refused for not being an integer.
    if (!entry.contains("price") || !entry["price"].is_number_integer() || entry["price"].get<std::int64_t>() < 0 ||
        entry["price"].get<std::int64_t>() > 10'000'000) {
      error = where + " (" + product.id + ") has no price in whole cents";
      return std::nullopt;
    }
    product.priceCents = entry["price"].get<int>();
    product.priceText = PriceText(product.priceCents);
    if (entry.contains("title")) {
      if (!entry["title"].is_string()) {
        error = where + " (" + product.id + ") has a title that is not text";
        return std::nullopt;
      }
      product.title = entry["title"].get<std::string>();
    }
    if (entry.contains("subscriptionDays")) {
      const auto& days = entry["subscriptionDays"];
      if (!days.is_number_integer() || days.get<std::int64_t>() < 1 || days.get<std::int64_t>() > 3660) {
        error = where + " (" + product.id + ") has a subscription length that is not a number of days";
        return std::nullopt;
      }
      product.subscriptionDays = days.get<int>();
    }
    products.push_back(std::move(product));
  }
  return products;
}

}  // namespace engine
