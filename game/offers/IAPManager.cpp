/*
 * Sends purchase requests to the store and turns its answers into goods, each transaction being
 * granted once. Game events arrive at the Buy and Crack methods, which all end in Request; the
 * outcome comes back later through the listener set in Awake. OnPurchaseAnswer holds purchases
 * back until the game has loaded, then grants, records the transaction id, saves and finally tells
 * the store to forget it. That order lets a purchase handed over again after a crash be recognised
 * by its id. PurchaseCompletedLocal decides what each product pays.
 */
#include "game/offers/IAPManager.h"

#include <array>
#include <cmath>
#include <exception>
#include <sstream>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/core/Utility.h"
#include "game/offers/F2PController.h"
#include "game/offers/IAPTransactionController.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/GPSignInController.h"
#include "game/online/LiveOpsContoller.h"

namespace {

engine::Handle<IAPManager>& Registered() {
  static engine::Handle<IAPManager> registered;
  return registered;
}

// By shop index 1 to 26.
constexpr std::array<const char*, 26> kProductNames = {
    "sackfull",           "box",                  "shinybox",             "wagonload",
    "delversbank",        "silopermit",           "fierystrongbox",       "burningtrunk",
    "sackfull30discount", "box30discount",        "shinybox30discount",   "wagonload30discount",
    "sackfull50discount", "box50discount",        "shinybox50discount",   "wagonload50discount",
    "sackfull70discount", "box70discount",        "shinybox70discount",   "wagonload70discount",
    "delversbank70discount", "silopermit60discount", "silopermit80discount", "starterpack",
    "builderbank",        "randompack",
};

// Compares whole names and not prefixes or endings, so "shinybox" does not count as "box" while
// "box30discount" does. The suffixes are tried for each family, whether or not that discount is in
// the product table.
bool InFamily(const std::string& name, const std::string& family) {
  if (name == family) return true;
  for (const char* suffix : {"30discount", "50discount", "70discount", "60discount", "80discount"})
    if (name == family + suffix) return true;
  return false;
}

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

void Credit(RewardType type, double amount) {
  GameController* game = Game();
  if (CurrencyController* currencies = game ? game->currencyController.Get() : nullptr)
    currencies->AddReward(type, amount);
  else
    engine::Log::Error("IAPManager: no currency controller to credit the purchase");
}

float PriceInUSD(const std::string& productId) {
  GameController* game = Game();
  if (IAPTransactionController* prices = game ? game->transactionController.Get() : nullptr)
    return prices->GetAmountInUSD(productId);
  // Prices can be looked up without the scene's controller: a temporary one answers instead.
  return IAPTransactionController().GetAmountInUSD(productId);
}

// Splits the saved text at semicolons, so "a;b" gives two ids, and skips blank pieces. An id must
// therefore not contain a semicolon itself.
std::vector<std::string> GrantedTransactions() {
  std::vector<std::string> ids;
  std::istringstream stored(DatabaseManager::GetString(IAPManager::kGrantedTransactionsKey, ""));
  for (std::string id; std::getline(stored, id, ';');)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

void StoreGrantedTransactions(const std::vector<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) text += (text.empty() ? "" : ";") + id;
  DatabaseManager::SetString(IAPManager::kGrantedTransactionsKey, text);
}

// Everything the grant changed goes to disk before the store forgets the transaction.
void SaveGame() {
  GameController* game = Game();
  if (game && game->gameLoaded)
    game->SaveState();
  else
    DatabaseManager::Save();
}

bool GameReady() {
  GameController* game = Game();
  return game && game->gameLoaded;
}

}  // namespace

IAPManager* IAPManager::Instance() {
  auto& registered = Registered();
  // Awake normally fills the slot; the search serves callers that come before it has run.
  if (!registered) registered = engine::Engine::Instance().FindObjectOfType<IAPManager>(true);
  return registered.Get();
}

std::string IAPManager::GetProductIdFromIndex(int index) {
  if (index < kFirstShopIndex || index > kLastShopIndex) return {};
  // The table counts from 0 and the shop from 1: index 1 is "sackfull" and index 24 is
  // "starterpack". The range check above must stay in step with the table's length.
  return kProductPrefix + std::string(kProductNames[static_cast<std::size_t>(index - 1)]);
}

bool IAPManager::IsInitialized() { return engine::Store::Current().IsReady(); }

std::string IAPManager::GetProductPriceText(int position) {
  // Positions count from 0 here, so position 0 asks for shop index 1. The text is empty when the
  // position names no product, the store is not ready or it does not know the product.
  const std::string id = GetProductIdFromIndex(position + 1);
  engine::Store& store = engine::Store::Current();
  if (id.empty() || !store.IsReady()) return {};
  const auto product = store.Product(id);
  return product ? product->priceText : std::string();
}

void IAPManager::Awake() {
  if (!Registered()) Registered() = this;
  EventManager::BuyProduct.Subscribe(this, &IAPManager::BuyProduct);
  EventManager::BuyProductByID.Subscribe(this, &IAPManager::BuyProductById);
  EventManager::CrackPiggyBank.Subscribe(this, &IAPManager::CrackPiggyBank);
  EventManager::CrackOrbBank.Subscribe(this, &IAPManager::CrackOrbBank);
  EventManager::BuySiloPermit.Subscribe(this, &IAPManager::BuySiloPermit);
  LiveOpsContoller::HolidayBundleEvent.Subscribe(this, &IAPManager::HolidayBundleOffered);
  subscribed_ = true;
  engine::Store& store = engine::Store::Current();
  engine::Handle<IAPManager> self(this);
  // Set before Initialize so that a purchase left over from an earlier run has a listener when the
  // store reports it. The handle keeps a late answer from reaching a destroyed manager.
  store.SetPurchaseListener([self](const engine::PurchaseAnswer& answer) {
    if (IAPManager* manager = self.Get()) manager->OnPurchaseAnswer(answer);
  });
  store.Initialize([](bool ready) {
    if (!ready) engine::Log::Warning("IAPManager: the store has no catalogue; nothing can be bought");
  });
}

void IAPManager::OnDestroy() {
  if (subscribed_) {
    EventManager::BuyProduct.Unsubscribe(this, &IAPManager::BuyProduct);
    EventManager::BuyProductByID.Unsubscribe(this, &IAPManager::BuyProductById);
    EventManager::CrackPiggyBank.Unsubscribe(this, &IAPManager::CrackPiggyBank);
    EventManager::CrackOrbBank.Unsubscribe(this, &IAPManager::CrackOrbBank);
    EventManager::BuySiloPermit.Unsubscribe(this, &IAPManager::BuySiloPermit);
    LiveOpsContoller::HolidayBundleEvent.Unsubscribe(this, &IAPManager::HolidayBundleOffered);
    subscribed_ = false;
  }
  // Only the registered manager clears the slot and the listener, so destroying a spare one does
  // not cut off the one in use.
  if (Registered() == this) {
    Registered() = nullptr;
    engine::Store::Current().SetPurchaseListener({});
  }
}

void IAPManager::Update() {
  if (deferred_.empty() || !GameReady()) return;
  // The list is emptied before the loop, so an answer that OnPurchaseAnswer defers again goes into
  // a fresh list and not the one being walked.
  for (const auto& answer : std::exchange(deferred_, {})) OnPurchaseAnswer(answer);
}

// --- Requests ----------------------------------------------------------------------------

void IAPManager::Request(const std::string& productId, const char* from) {
  if (productId.empty()) {
    engine::Log::Errorf("IAPManager: {} names no product; nothing is bought", from);
    return;
  }
  engine::Store::Current().Purchase(productId);
}

void IAPManager::BuyProduct(int shopIndex) {
  // The temporary text behind c_str lives until the end of this statement, which covers the whole
  // call. Request uses it just for the log, when the index names no product.
  Request(GetProductIdFromIndex(shopIndex), ("shop index " + std::to_string(shopIndex)).c_str());
}

void IAPManager::BuyProductById(const std::string& productId) { Request(productId, "an empty product id"); }

// These three differ only in the event that triggers them; the shop index picks the product, and a
// bank is opened when the purchase is answered, not here.
void IAPManager::CrackPiggyBank(int shopIndex) { BuyProduct(shopIndex); }
void IAPManager::CrackOrbBank(int shopIndex) { BuyProduct(shopIndex); }
void IAPManager::BuySiloPermit(int shopIndex) { BuyProduct(shopIndex); }

void IAPManager::HolidayBundleOffered() {
  GameController* game = Game();
  // The bundle's product id is not in the table, so it is remembered when offered;
  // PurchaseCompletedLocal compares against it to recognise the purchase.
  if (LiveOpsContoller* liveOps = game ? game->liveOpsContoller.Get() : nullptr)
    LiveOpsHolidayBundleID = liveOps->HolidayBundleReward;
}

// --- Answers -----------------------------------------------------------------------------

void IAPManager::OnPurchaseAnswer(const engine::PurchaseAnswer& answer) {
  switch (answer.outcome) {
    case engine::PurchaseOutcome::Cancelled:
      engine::Log::Info("IAPManager: the purchase of " + answer.product + " was cancelled");
      return;
    case engine::PurchaseOutcome::Failed:
      engine::Log::Warning("IAPManager: the purchase of " + answer.product + " failed: " + answer.error);
      return;
    case engine::PurchaseOutcome::Purchased:
      break;
  }
  // A purchase answered before the game is up (one pending from a killed process) waits
  // until there are currencies to credit.
  if (!GameReady()) {
    deferred_.push_back(answer);
    return;
  }
  std::vector<std::string> granted = GrantedTransactions();
  // A match means an earlier run granted and saved this purchase but did not get it finished with
  // the store. The grant is then skipped and only the finishing is repeated.
  const bool already = std::find(granted.begin(), granted.end(), answer.transaction) != granted.end();
  if (!already) {
    try {
      // If the grant throws, no entry is added and the id is not recorded, so the next delivery is
      // treated as new.
      grants_.push_back({answer.product, PurchaseCompleted(answer.product)});
    } catch (const std::exception& e) {
      // Left unfinished: the store hands it over again at the next start.
      engine::Log::Errorf("IAPManager: the grant of {} failed: {}", answer.product, e.what());
      return;
    }
    // Recorded before SaveGame so that the goods and the id are saved together. If the process
    // dies after that save but before Finish, the id stops a second payment.
    granted.push_back(answer.transaction);
    StoreGrantedTransactions(granted);
    SaveGame();
  }
  engine::Store::Current().Finish(answer.transaction);
  // Finished: the store will not hand it over again, so the id need not be kept.
  std::erase(granted, answer.transaction);
  StoreGrantedTransactions(granted);
}

// --- Grant -------------------------------------------------------------------------------

std::string IAPManager::PurchaseCompleted(const std::string& product) {
  Utility::SetSpendingDate();
  std::string summary = PurchaseCompletedLocal(product);
  GameController* game = Game();
  // Runs after the goods are paid, so an exception from the grant skips it.
  if (F2PController* gacha = game ? game->f2Pcontroller.Get() : nullptr) gacha->PurchaseSuccessfull();
  return summary;
}

std::string IAPManager::PurchaseCompletedLocal(const std::string& productId) {
  Utility::SetSpendingDate();
  Utility::SetIAPCount();
  const std::string prefix = kProductPrefix;
  // Searching backwards from position 0 tests whether the id starts with the prefix. Ids without
  // it are kept whole, and the subscription and holiday bundle are compared by full id further
  // down.
  const std::string name = productId.rfind(prefix, 0) == 0 ? productId.substr(prefix.size()) : productId;
  GameController* game = Game();
  double goldenWool = 0, builderOrbs = 0;
  int biscuits = 0;
  bool permit = false;
  const auto& values = Constants::kIapShop_Value;
  if (InFamily(name, "sackfull") || InFamily(name, "box") || InFamily(name, "wagonload")) {
    // A discount changes the price and not the goods: "box70discount" pays the same values[1] as
    // "box".
    goldenWool = InFamily(name, "sackfull") ? values[0] : InFamily(name, "box") ? values[1] : values[3];
    Credit(RewardType::GoldenWool, goldenWool);
  } else if (InFamily(name, "shinybox")) {
    goldenWool = values[2];
    biscuits = static_cast<int>(Constants::kIapShop_Value2[2]);
    Credit(RewardType::GoldenWool, goldenWool);
    Credit(RewardType::GoldenBiscuit, biscuits);
  } else if (InFamily(name, "delversbank")) {
    if (PiggyBankController* piggy = game ? game->piggyBankController.Get() : nullptr)
      goldenWool = piggy->GivePiggyCrackReward(1);
  } else if (InFamily(name, "silopermit")) {
    DatabaseManager::SetInt("SiloPermitPurchased", 1);
    // Raised after the flag is stored, so listeners that read it see the permit as bought.
    EventManager::DoUpdateSilo();
    permit = true;
  } else if (name == "fierystrongbox" || name == "burningtrunk") {
    biscuits = static_cast<int>(name == "fierystrongbox" ? values[6] : values[7]);
    Credit(RewardType::GoldenBiscuit, biscuits);
  } else if (name == "starterpack") {
    if (StarterPack* pack = game ? game->starterPack.Get() : nullptr) pack->RewardCallback();
  } else if (name == "randompack") {
    if (RandomPackController* pack = game ? game->randomPack.Get() : nullptr) pack->RewardCallback();
  } else if (!LiveOpsHolidayBundleID.empty() && productId == LiveOpsHolidayBundleID) {
    if (LiveOpsContoller* liveOps = game ? game->liveOpsContoller.Get() : nullptr) liveOps->HolidayBundleRewardCallback();
  } else if (name == "builderbank") {
    if (OrbBankController* orbs = game ? game->orbBankController.Get() : nullptr) builderOrbs = orbs->GiveOrbCrackReward();
  } else if (productId == Constants::_subSciptionOffer) {
    // The subscription's gifts are paid by its own handler while the store holds it active.
  } else {
    // An unknown product does not throw: the amount paid is still counted and the transaction is
    // finished like any other.
    engine::Log::Info("Invalid Product");
  }
  std::int32_t paid = 0;
  try {
    paid = DatabaseManager::GetInt(Constants::AmountPaidKey, 0);
  } catch (const engine::FormatError&) {
    // A total that no longer reads as a number counts from this grant rather than failing it.
    engine::Log::Warning("AmountPaidKey is not a number; counting from 0");
  }
  // The running total is a whole number, so each price is rounded up: a price of 4.99 added to a
  // total of 10 gives 15.
  DatabaseManager::SetInt(Constants::AmountPaidKey, paid + static_cast<std::int32_t>(std::ceil(PriceInUSD(productId))));
  if (GPSignInController* signIn = game ? game->gpSignInController.Get() : nullptr)
    signIn->CheckForNotification(GPSignInTriggerPlacement::IAP);
  if (permit) return "SiloPermit";
  const auto culture = engine::Culture::Invariant();
  // The amounts are those set above, such as "GoldenWool=50;GoldenBiscuit=0;BuilderOrbs=0". The
  // starter and random packs leave all three at zero, because their own callbacks handle the
  // reward.
  return "GoldenWool=" + culture->ToString(goldenWool) + ";GoldenBiscuit=" + std::to_string(biscuits) +
         ";BuilderOrbs=" + culture->ToString(builderOrbs);
}
