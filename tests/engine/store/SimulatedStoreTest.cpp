/*
 * Tests the simulated store from purchase sheet to ledger, together with its catalogue parser, the
 * price text and the recording store used as a test double. A purchase opens a sheet, a button or
 * the back key closes it, and the answer reaches the listener on a later frame, never inside the
 * call. Purchases and subscription expiries are kept in a ledger file. The files, resources and
 * clock are fakes that outlive a store object, so making a new store over them stands for starting
 * the game again.
 */
#include "engine/store/SimulatedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::PurchaseAnswer;
using engine::PurchaseOutcome;
using engine::SimulatedStore;
using engine::StoreTransaction;
using engine::TimeSpan;

// Prices are whole cents. The subscription has no title, which the parser accepts, and its
// subscriptionDays sets how long one purchase lasts.
constexpr const char* kCatalogue = R"({"products": [
  {"id": "com.ardenvale.sackfull", "title": "Sackfull", "price": 499},
  {"id": "com.ardenvale.shinybox", "title": "Shiny Box", "price": 999},
  {"id": "com.ardenvale.subscription", "price": 299, "subscriptionDays": 30}
]})";
constexpr const char* kShinybox = "com.ardenvale.shinybox";
constexpr const char* kSubscription = "com.ardenvale.subscription";
const std::filesystem::path kData = "/data";
const std::filesystem::path kLedger = kData / "StoreLedger.json";

class SimulatedStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Input::Reset();
    engine::Input::EnsureFrameHook();
    // Empties the main thread's queue, so that nothing posted by an earlier test runs in this one.
    engine::MainThread::Drain();
    files = std::make_shared<engine::MemoryFiles>();
    engine::Files::SetCurrent(files);
    resources = std::make_shared<engine::MemoryResources>();
    resources->Add("Store/Catalogue", kCatalogue);
    engine::Resources::SetCurrent(resources);
    // Kept so that TearDown can put it back; the clock is shared by the whole process.
    previousClock = DateTime::Clock();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    DateTime::SetClock(clock);
  }
  void TearDown() override {
    // The store goes first, while the files, resources and clock it was made with are still in
    // place. The queue is drained next, before those are taken away.
    store.reset();
    engine::MainThread::Drain();
    DateTime::SetClock(previousClock);
    engine::Resources::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
    engine::Input::Reset();
    EngineFixture::TearDown();
  }

  // A fresh store on the same data folder, as the next launch would make it.
  void Launch() {
    // The old store must be gone before the new one is made. Assigning over it would build the new
    // store while the old one still lived on the same ledger.
    store.reset();
    answers.clear();
    readiness.clear();
    store = std::make_unique<SimulatedStore>(kData);
    // Set before Initialize, because purchases left pending in the ledger are handed to this
    // listener as the store becomes ready.
    store->SetPurchaseListener([this](const PurchaseAnswer& answer) { answers.push_back(answer); });
    store->Initialize([this](bool ready) { readiness.push_back(ready); });
    EXPECT_TRUE(readiness.empty()) << "the initialise answered inside the call";
    Frame();
  }
  void Frame() { Frames().RunFrame(1.0 / 30); }
  // The sheet's button of that name, as a tap would press it.
  void Press(const char* name) {
    auto* object = engine::GameObject::Find(name);
    // In a helper, a failed ASSERT returns from the helper only; the calling test carries on.
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::ui::Button>()->Press();
  }
  void PressBack() {
    // The key is held for one frame, which is when it is read, and released after it. The release
    // needs no frame of its own here.
    engine::Input::InjectKey(engine::kBackKey, true);
    Frame();
    engine::Input::InjectKey(engine::kBackKey, false);
  }
  // Buys a product through the sheet; returns its transaction.
  std::string Buy(const char* product) {
    store->Purchase(product);
    Press("StoreConfirmButton");
    Frame();
    // ASSERT macros need a void function, and this one returns a string. So it uses EXPECT and
    // hands back an empty transaction when no answer came.
    EXPECT_FALSE(answers.empty());
    if (answers.empty()) return {};
    EXPECT_EQ(answers.back().outcome, PurchaseOutcome::Purchased);
    return answers.back().transaction;
  }

  std::shared_ptr<engine::MemoryFiles> files;
  std::shared_ptr<engine::MemoryResources> resources;
  std::shared_ptr<engine::FakeClockSource> clock;
  std::shared_ptr<engine::ClockSource> previousClock;
  std::unique_ptr<SimulatedStore> store;
  std::vector<PurchaseAnswer> answers;
  std::vector<bool> readiness;
};

TEST_F(SimulatedStoreTest, TheSheetsThreeExitsAnswerAtTheNextFrameOnly) {
  Launch();
  ASSERT_EQ(readiness, std::vector<bool>{true});
  struct Case {
    const char* exit;
    PurchaseOutcome outcome;
    std::size_t pending;
  };
  // The confirmed purchase comes last because it stays pending in the same store. Run earlier, it
  // would make the later cancelled cases count 1 instead of 0.
  const Case cases[] = {
      {"StoreCancelButton", PurchaseOutcome::Cancelled, 0},
      {"back", PurchaseOutcome::Cancelled, 0},
      {"StoreConfirmButton", PurchaseOutcome::Purchased, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit);
    answers.clear();
    store->Purchase(kShinybox);
    EXPECT_EQ(store->SheetProduct(), std::optional<std::string>(kShinybox));
    EXPECT_TRUE(store->PurchaseRunning());
    ASSERT_NE(engine::GameObject::Find("StoreSheet"), nullptr);
    // "back" is not the name of an object; it stands for the key.
    if (std::string(c.exit) == "back") {
      PressBack();  // the key is read in this frame's update; the answer waits for the next
    } else {
      Press(c.exit);
    }
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    // The sheet is already closed, though the answer is still on its way.
    EXPECT_FALSE(store->SheetProduct());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, c.outcome);
    EXPECT_EQ(answers[0].product, kShinybox);
    // Only a completed purchase carries a transaction; a cancelled one leaves it empty.
    EXPECT_EQ(answers[0].transaction.empty(), c.outcome != PurchaseOutcome::Purchased);
    EXPECT_FALSE(store->PurchaseRunning());
    EXPECT_EQ(engine::GameObject::Find("StoreSheet"), nullptr);
    EXPECT_EQ(store->PendingPurchases().size(), c.pending);
  }
  // The answers still hold the last case, whose transaction must be the one pending.
  EXPECT_EQ(store->PendingPurchases(), (std::vector<StoreTransaction>{{answers[0].transaction, kShinybox}}));
}

TEST_F(SimulatedStoreTest, TheSheetTakesEveryPointerOverTheGamesCanvas) {
  auto* game = engine::GameObject::Create("GameCanvas", nullptr, std::make_unique<engine::ui::RectTransform>());
  // A high sorting order, so the store's sheet has to rank above even this to win the pointer.
  game->AddComponent<engine::ui::Canvas>()->sortingOrder = 100;
  auto* button = engine::GameObject::Create("GameButton", game->transform(), std::make_unique<engine::ui::RectTransform>());
  auto* rect = static_cast<engine::ui::RectTransform*>(button->transform());
  // Anchored to all four corners with no size delta, the button covers its whole canvas. A pointer
  // that missed the sheet would hit it, as the final check shows.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  button->AddComponent<engine::ui::Image>();
  Launch();
  store->Purchase(kShinybox);
  Frame();
  engine::ui::Canvas::ForceUpdateCanvases();
  // Takes the topmost hit and climbs to its root, so that a hit on any part of the sheet counts as
  // the sheet.
  const auto inSheet = [](glm::vec2 at) {
    const auto hits = engine::ui::EventSystem::RaycastAll(at);
    if (hits.empty() || !hits.front().gameObject.Get()) return std::string("nothing");
    const engine::Transform* t = hits.front().gameObject.Get()->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->Name();
  };
  const glm::vec2 points[] = {{3, 3}, {370, 480}, {730, 950}};
  for (const auto& at : points) EXPECT_EQ(inSheet(at), "StoreSheet") << at.x << "," << at.y;
  Press("StoreCancelButton");
  Frame();
  Frame();
  EXPECT_EQ(inSheet({3, 3}), "GameCanvas");
}

TEST_F(SimulatedStoreTest, UnknownProductsBusyStoreAndUnreadyStoreFail) {
  store = std::make_unique<SimulatedStore>(kData);
  store->SetPurchaseListener([this](const PurchaseAnswer& answer) { answers.push_back(answer); });
  // The request is refused, but the refusal too waits for a frame, so the listener gets it after
  // Initialize has been called.
  store->Purchase(kShinybox);  // before the catalogue is in
  store->Initialize();
  Frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  ASSERT_TRUE(store->IsReady());

  answers.clear();
  store->Purchase("com.ardenvale.nothing");
  EXPECT_TRUE(answers.empty());
  // A refused product opens no sheet, though its answer is still to come.
  EXPECT_EQ(engine::GameObject::Find("StoreSheet"), nullptr);
  Frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  EXPECT_EQ(answers[0].product, "com.ardenvale.nothing");
  EXPECT_FALSE(answers[0].error.empty());

  // One at a time: the second fails, the first keeps its sheet and is answered as chosen.
  answers.clear();
  store->Purchase("com.ardenvale.sackfull");
  store->Purchase(kShinybox);
  Frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  EXPECT_EQ(answers[0].product, kShinybox);
  EXPECT_EQ(store->SheetProduct(), std::optional<std::string>("com.ardenvale.sackfull"));
  Press("StoreConfirmButton");
  // The first purchase is confirmed but its answer is not yet delivered, so the store is still
  // busy and this request fails. Answers come in order: the earlier refusal, the sackfull
  // purchase, then this refusal.
  store->Purchase(kShinybox);  // answered but not yet delivered: still running
  Frame();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1].outcome, PurchaseOutcome::Purchased);
  EXPECT_EQ(answers[1].product, "com.ardenvale.sackfull");
  EXPECT_EQ(answers[2].outcome, PurchaseOutcome::Failed);
  EXPECT_FALSE(store->PurchaseRunning());
}

TEST_F(SimulatedStoreTest, APurchasePendingAtAKilledProcessComesAgainUntilFinished) {
  Launch();
  const std::string transaction = Buy(kShinybox);
  ASSERT_FALSE(transaction.empty());

  // Killed before the game saved its grant: the next launch hands it over again.
  Launch();
  EXPECT_EQ(readiness, std::vector<bool>{true});
  ASSERT_EQ(answers.size(), 1u);
  // The same transaction as before, not a new one, so a game can tell a repeat from a second
  // purchase.
  EXPECT_EQ(answers[0], (PurchaseAnswer{PurchaseOutcome::Purchased, kShinybox, transaction, {}}));

  store->Finish(transaction);
  Frame();
  EXPECT_TRUE(store->PendingPurchases().empty());
  // Once finished, the purchase is gone from the ledger as well as from memory, so the new store
  // has nothing to hand over.
  Launch();
  EXPECT_TRUE(answers.empty());
  // Transactions are never reused across launches.
  EXPECT_NE(Buy(kShinybox), transaction);
}

TEST_F(SimulatedStoreTest, APurchaseTheLedgerCannotHoldFails) {
  Launch();
  // The purchase must be on disk before it is reported as made. With the write refused, the answer
  // is Failed and nothing stays pending, so the game grants nothing that a later launch would know
  // nothing of.
  files->SetFailWrites(true);
  store->Purchase(kShinybox);
  Press("StoreConfirmButton");
  Frame();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(SimulatedStoreTest, AFinishTheDiskRefusedIsNotOfferedAgainByTheNextInitialise) {
  Launch();
  const std::string transaction = Buy(kShinybox);
  files->SetFailWrites(true);
  // The ledger on disk still lists the purchase after this, since the write was refused. Only the
  // store object knows that it is finished.
  store->Finish(transaction);
  Frame();
  files->SetFailWrites(false);
  answers.clear();
  // The same store object initialises again and must trust what it remembers over the stale file.
  store->Initialize();  // a reload in the same process
  Frame();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(store->PendingPurchases().empty());
  // A new store has no memory of the finish and reads only the ledger, so no answer here means
  // that the file was put right.
  Launch();  // and the ledger on disk was mended by that initialise
  EXPECT_TRUE(answers.empty());
}

TEST_F(SimulatedStoreTest, ASubscriptionLastsItsDaysOnTheEngineClock) {
  Launch();
  const DateTime bought = DateTime::UtcNow();
  EXPECT_FALSE(store->IsSubscriptionActive(kSubscription));
  Buy(kSubscription);
  ASSERT_TRUE(store->SubscriptionExpiry(kSubscription));
  EXPECT_EQ(store->SubscriptionExpiry(kSubscription)->Ticks(), (bought + TimeSpan::FromDays(30)).Ticks());

  struct Case {
    double daysAfterPurchase;
    bool active;
  };
  // The end is exclusive: at 29.999 days the subscription runs, at exactly 30 it has ended.
  const Case cases[] = {{0, true}, {29.999, true}, {30, false}, {45, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.daysAfterPurchase);
    clock->SetUtcNow(bought + TimeSpan::FromDays(c.daysAfterPurchase));
    // The purchase was never finished, so each launch hands it over again. That must not lengthen
    // the subscription, or the later cases would still be active.
    Launch();  // the expiry is kept in the ledger
    EXPECT_EQ(store->IsSubscriptionActive(kSubscription), c.active);
  }

  // A renewal while active runs on from the end of the period; after it, from now.
  clock->SetUtcNow(bought + TimeSpan::FromDays(10));
  Launch();
  Buy(kSubscription);
  Buy(kSubscription);
  EXPECT_EQ(store->SubscriptionExpiry(kSubscription)->Ticks(), (bought + TimeSpan::FromDays(90)).Ticks());
  clock->SetUtcNow(bought + TimeSpan::FromDays(100));
  Buy(kSubscription);
  EXPECT_EQ(store->SubscriptionExpiry(kSubscription)->Ticks(), (bought + TimeSpan::FromDays(130)).Ticks());
}

TEST_F(SimulatedStoreTest, AnUnreadableLedgerIsMovedAsideAndTheStoreStartsAfresh) {
  // The first is not JSON and the second has a list at the top. The last two parse, but one
  // pending entry has no product and one expiry is a word instead of a number. Each makes the
  // whole ledger unreadable, not just the entry.
  const char* ledgers[] = {
      "{not json",
      "[]",
      R"({"nextTransaction": 3, "pending": [{"transaction": 5}], "subscriptions": []})",
      R"({"nextTransaction": 3, "pending": [], "subscriptions": [{"product": "x", "expiresUtcTicks": "soon"}]})",
  };
  for (const char* text : ledgers) {
    SCOPED_TRACE(text);
    files->WriteText(kLedger, text);
    // Cleared before the launch, so that the error found below belongs to this case.
    logged.clear();
    Launch();
    EXPECT_EQ(readiness, std::vector<bool>{true});
    EXPECT_TRUE(answers.empty());
    // The old text is kept unchanged under the new name, so nothing the ledger held is lost.
    EXPECT_EQ(files->TryReadText(kData / "StoreLedger.json.unreadable"), std::optional<std::string>(text));
    // No new ledger is written just by starting; the purchase below creates it.
    EXPECT_FALSE(files->Exists(kLedger));
    bool errorLogged = false;
    for (auto& line : logged)
      errorLogged |= line.type == engine::LogType::Error && line.message.find("moved aside") != std::string::npos;
    EXPECT_TRUE(errorLogged);
    // The store works on, with a fresh ledger.
    EXPECT_FALSE(Buy(kShinybox).empty());
    EXPECT_TRUE(files->Exists(kLedger));
    files->Delete(kData / "StoreLedger.json.unreadable");
  }
}

TEST_F(SimulatedStoreTest, ABrokenCatalogueLeavesAnEmptyStoreWithAnError) {
  struct Case {
    const char* text;  // null: no catalogue at all
    // A piece of the expected log message, so each case must fail for its own reason and not
    // merely fail.
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, "missing"},
      {"products: sackfull", "not JSON"},
      {R"({"products": {}})", "no \"products\" list"},
      {R"({"products": [{"price": 499}]})", "no id"},
      {R"({"products": [{"id": "a", "price": 1}, {"id": "a", "price": 2}]})", "repeats the id a"},
      {R"({"products": [{"id": "a", "price": -1}]})", "no price"},
      {R"({"products": [{"id": "a", "price": 4.99}]})", "no price"},
      {R"({"products": [{"id": "a", "price": 1, "title": 3}]})", "title"},
      {R"({"products": [{"id": "a", "price": 1, "subscriptionDays": 0}]})", "subscription length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    if (c.text) {
      resources->Add("Store/Catalogue", c.text);
    } else {
      resources->Remove("Store/Catalogue");
    }
    logged.clear();
    Launch();
    // The callback still comes, with false, so a game waiting for the store is not left hanging.
    EXPECT_EQ(readiness, std::vector<bool>{false});
    EXPECT_FALSE(store->IsReady());
    EXPECT_TRUE(store->Products().empty());
    bool errorLogged = false;
    for (auto& line : logged)
      errorLogged |= line.type == engine::LogType::Error && line.message.find(c.reason) != std::string::npos;
    EXPECT_TRUE(errorLogged);
    // Some of these catalogues do list an "a", but one bad entry empties the whole store, so the
    // purchase fails there too.
    store->Purchase("a");
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Failed);
  }
}

TEST(SimulatedStoreCatalogue, TheShippedCatalogueSellsEveryProductAtItsPrice) {
  // Reads the real resource folder, not the fakes above, so this test needs no fixture.
  const auto text = engine::FolderResources().LoadText(SimulatedStore::kCatalogueResource);
  ASSERT_TRUE(text);
  std::string error;
  const auto products = SimulatedStore::ParseCatalogue(*text, error);
  ASSERT_TRUE(products) << error;
  // Adding or removing a product means changing this count. The table below looks up ten of them
  // by id.
  EXPECT_EQ(products->size(), 28u);
  struct Case {
    const char* name;
    int cents;
    const char* priceText;
    int days;
  };
  const Case cases[] = {
      {"sackfull", 499, "$4.99", 0},           {"wagonload", 1999, "$19.99", 0},
      {"fierystrongbox", 99, "$0.99", 0},      {"wagonload70discount", 699, "$6.99", 0},
      {"silopermit60discount", 199, "$1.99", 0}, {"starterpack", 499, "$4.99", 0},
      {"builderbank", 299, "$2.99", 0},        {"randompack", 599, "$5.99", 0},
      {"holidaybundle", 499, "$4.99", 0},      {"subscription", 299, "$2.99", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = std::string("com.ardenvale.") + c.name;
    auto it = std::find_if(products->begin(), products->end(), [&](auto& p) { return p.id == id; });
    ASSERT_NE(it, products->end());
    EXPECT_EQ(it->priceCents, c.cents);
    EXPECT_EQ(it->priceText, c.priceText);
    EXPECT_EQ(it->subscriptionDays, c.days);
  }
}

TEST(StorePriceText, DollarsAndTwoDigitsOfCents) {
  // 5 shows that the cents are padded to two digits, and 100000 that thousands get no separator.
  const std::pair<int, const char*> cases[] = {{499, "$4.99"}, {0, "$0.00"}, {5, "$0.05"}, {1999, "$19.99"}, {100000, "$1000.00"}};
  for (auto& [cents, text] : cases) EXPECT_EQ(engine::Store::PriceText(cents), text) << cents;
}

TEST(RecordingStore, RecordsCallsAndAnswersAsTheTestSays) {
  // This store opens no sheet object and needs no frames: initialising and purchases wait until
  // the test completes or answers them, and the listener is then called at once.
  engine::RecordingStore store;
  std::vector<PurchaseAnswer> answers;
  store.SetPurchaseListener([&](const PurchaseAnswer& answer) { answers.push_back(answer); });
  store.SetPending({{"old", "com.ardenvale.box"}});
  bool ready = false;
  store.Initialize([&](bool r) { ready = r; });
  // Reports ready and hands over the pending "old" purchase, which is why one answer is there
  // before anything is bought.
  store.CompleteInitialize();
  EXPECT_TRUE(ready);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].transaction, "old");

  store.Purchase(kShinybox);
  EXPECT_EQ(store.SheetProduct(), std::optional<std::string>(kShinybox));
  store.Answer(PurchaseOutcome::Purchased);
  ASSERT_EQ(answers.size(), 2u);
  // The double numbers its own transactions, and the first is "t1".
  EXPECT_EQ(answers[1], (PurchaseAnswer{PurchaseOutcome::Purchased, kShinybox, "t1", {}}));
  store.Finish("old");
  EXPECT_EQ(store.PendingPurchases(), (std::vector<StoreTransaction>{{"t1", kShinybox}}));
  // Only the calls a game would make are recorded, in order. SetPending, CompleteInitialize and
  // Answer are the test's own controls and do not appear.
  EXPECT_EQ(store.Calls(), (std::vector<engine::RecordingStore::Call>{
                               {"Initialize", ""}, {"Purchase", kShinybox}, {"Finish", "old"}}));
  store.SetSubscriptionExpiry(kSubscription, DateTime::UtcNow() + TimeSpan::FromDays(1));
  EXPECT_TRUE(store.IsSubscriptionActive(kSubscription));
}

}  // namespace
