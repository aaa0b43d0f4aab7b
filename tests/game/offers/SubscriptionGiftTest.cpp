// The subscriber gift on the whole game scene with a settable clock and a recording store:
// the countdown from the stored claim time, the claim, and a player without a subscription.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/GameSubscriptionHandler.h"
#include "game/progression/MissionEvents.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The same id is used for the subscription's expiry, the product list and the purchase. A handler
// asking for another id would find no subscription.
constexpr const char* kProduct = "com.ardenvale.subscription";
// The preferences store takes UTF-16 keys and values, hence the conversions in StoreClaim and
// StoredClaim.
const std::u16string kKey = u"subscriptionInMiliSecondsToStore";

// The claim time is stored as decimal text in this unit: ticks divided by the ticks in a
// millisecond.
std::int64_t Milliseconds(const DateTime& at) { return at.Ticks() / engine::TimeSpan::TicksPerMillisecond; }

class SubscriptionGiftTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Clock and store are installed before the launch, so the handler meets them from its first
    // step. The clock stands at 08:00 until a test sets it.
    clock = std::make_shared<engine::FakeClockSource>(At(8));
    DateTime::SetClock(clock);
    store = std::make_shared<engine::RecordingStore>();
    engine::Store::SetCurrent(store);
    ASSERT_TRUE(LaunchGame());
    handler = GameSubscriptionHandler::Instance();
    ASSERT_NE(handler, nullptr);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Store::SetCurrent(nullptr);
    DateTime::SetClock(nullptr);
  }

  static DateTime At(int hour) { return DateTime(2030, 1, 1, hour, 0, 0, DateTimeKind::Utc); }
  // Gives the store a subscription running 30 days from 08:00 without a purchase, well past the
  // times these tests set.
  void Subscribe() { store->SetSubscriptionExpiry(kProduct, At(8).AddDays(30)); }
  // Writes past the handler, so a test can plant a time, or a text that is not a number, which a
  // real claim would not leave.
  void StoreClaim(const std::string& text) {
    engine::PreferencesStore::Current().SetString(kKey, engine::Utf8ToUtf16(text));
  }
  // No value means that the key is absent, which is how a test tells "not claimed" from a stored
  // text.
  std::optional<std::string> StoredClaim() const {
    auto value = engine::PreferencesStore::Current().GetString(kKey);
    if (!value) return std::nullopt;
    return engine::Utf16ToUtf8(*value);
  }
  bool Shown(const engine::Handle<engine::GameObject>& object) const {
    return object && object->activeInHierarchy();
  }
  std::string TimerText() const { return handler->_timerText ? handler->_timerText->text() : ""; }
  // Restarts the countdown as a new launch would, and lets its first step run.
  void Restart() {
    handler->InitTimerHard();
    RunSeconds(0.1);
  }

  std::shared_ptr<engine::FakeClockSource> clock;
  std::shared_ptr<engine::RecordingStore> store;
  // Fetched anew after each launch and not owned here; the game scene holds it.
  GameSubscriptionHandler* handler = nullptr;
};

// The wait is 24 hours from the stored time. Claimed at 10:00 and now 20:00 leaves 24 - 10 = 14
// hours; with the clock turned back to 08:00 it is 24 + 2 = 26. A missing, old or unreadable time
// makes the gift claimable.
TEST_F(SubscriptionGiftTest, TheCountdownStartsFromTheStoredClaimTime) {
  Subscribe();
  struct Row {
    const char* name;
    std::optional<std::string> stored;
    int nowHour;
    bool claimable;
    const char* timer;  // shown while waiting
  };
  const Row rows[] = {
      {"never claimed", std::nullopt, 8, true, ""},
      {"claimed at 10:00, restarted at 20:00", std::to_string(Milliseconds(At(10))), 20, false, "14:00:00"},
      {"a claim in the future (clock turned back)", std::to_string(Milliseconds(At(10))), 8, false, "26:00:00"},
      {"claimed a day and more ago", std::to_string(Milliseconds(At(10).AddDays(-2))), 8, true, ""},
      {"unreadable", std::string("12:30 yesterday"), 8, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears what the row before stored, which the "never claimed" row depends on.
    engine::PreferencesStore::Current().DeleteKey(kKey);
    if (row.stored) StoreClaim(*row.stored);
    // Set before the restart, because the remaining time is worked out from the clock when the
    // countdown starts.
    clock->SetUtcNow(At(row.nowHour));
    Restart();
    EXPECT_EQ(handler->Claimable(), row.claimable);
    handler->OpenGiftDialog();
    // Claim button and timer button exclude each other, so both are checked in each row.
    EXPECT_EQ(Shown(handler->_claimButton), row.claimable);
    EXPECT_EQ(Shown(handler->_timerButton), !row.claimable);
    if (!row.claimable) {
      EXPECT_EQ(TimerText(), row.timer);
    }
    // Closed so that the next row opens the dialog anew with its own state.
    handler->clickOnCrossButtonOfSubscription();
  }
  EXPECT_TRUE(LoggedError("12:30 yesterday"));
  EXPECT_EQ(StoredClaim(), "12:30 yesterday") << "a bad value is left for the next claim to replace";
}

// One press pays cash, golden wool and a boost and stores the time. A second press before the day
// is over must change none of these, which the wool shows most exactly.
TEST_F(SubscriptionGiftTest, AClaimPaysTheGiftOnceAndWaitsAFullDay) {
  Subscribe();
  clock->SetUtcNow(At(10));
  Restart();
  CurrencyController& currencies = *Game().currencyController;
  const double cash = currencies.totalCash, wool = currencies.goldenWool;
  int boostEvents = 0;
  const auto key = MissionEvents::UseXBoostEvent.Subscribe([&](double) { ++boostEvents; });

  handler->OpenGiftDialog();
  handler->ClaimSubscriptionReward();
  RunSeconds(0.5);
  // The game runs on for half a second and can earn cash of its own, so the cash is only checked
  // from below. The wool has no such income here and is compared as an amount.
  EXPECT_GE(currencies.totalCash, cash + GameSubscriptionHandler::kGiftCash);
  EXPECT_DOUBLE_EQ(currencies.goldenWool, wool + GameSubscriptionHandler::kGiftGoldenWool);
  EXPECT_EQ(boostEvents, 1);
  EXPECT_EQ(StoredClaim(), std::to_string(Milliseconds(At(10))));
  EXPECT_TRUE(Shown(handler->_congratulationDialogue));
  EXPECT_FALSE(Shown(handler->_subscriptionDialogue));
  EXPECT_FALSE(handler->Claimable());

  // Pressed again before the day is over: nothing more.
  const double cashAfter = currencies.totalCash;
  handler->ClaimSubscriptionReward();
  EXPECT_DOUBLE_EQ(currencies.goldenWool, wool + GameSubscriptionHandler::kGiftGoldenWool);
  // Again allows for income, but less than a second gift would add.
  EXPECT_LT(currencies.totalCash, cashAfter + GameSubscriptionHandler::kGiftCash);
  EXPECT_EQ(boostEvents, 1);
  handler->clickOnCrossButtonOfCongrates();
  EXPECT_FALSE(Shown(handler->_congratulationDialogue));
  handler->OpenGiftDialog();
  EXPECT_TRUE(Shown(handler->_timerButton));
  // Half a second after the claim no full step has passed, so the whole day is still shown.
  EXPECT_EQ(TimerText(), "24:00:00");
  RunSeconds(2.0);  // 2.5 s since the claim: one step a second
  EXPECT_EQ(TimerText(), "23:59:58");
  // The handler holds a reference to the local counter, so it has to be removed before the test
  // returns.
  MissionEvents::UseXBoostEvent.Unsubscribe(key);
}

TEST_F(SubscriptionGiftTest, APlayerWithoutASubscriptionSeesTheOfferAndGetsNoGift) {
  // The product list is set before the store reports that it is ready, so the price is known when
  // the dialog asks for it.
  store->SetProducts({{kProduct, "Subscription", 299, "$2.99", 30}});
  store->Initialize();
  store->CompleteInitialize(true);
  Restart();
  // Claimable speaks only of the waiting time and is true here without a subscription. The dialog
  // and the claim have to check the subscription themselves.
  ASSERT_TRUE(handler->Claimable());
  CurrencyController& currencies = *Game().currencyController;
  const double wool = currencies.goldenWool;

  handler->OpenGiftDialog();
  EXPECT_TRUE(Shown(handler->PriceObj));
  EXPECT_TRUE(Shown(handler->_getOfferButton));
  EXPECT_FALSE(Shown(handler->_claimButton));
  EXPECT_EQ(handler->IAPPricetext->text(), "$2.99");
  // Called directly although the claim button is hidden, to show that the claim itself refuses. It
  // stores no time either, so a later subscriber does not start with a wait.
  handler->ClaimSubscriptionReward();
  EXPECT_DOUBLE_EQ(currencies.goldenWool, wool);
  EXPECT_FALSE(StoredClaim().has_value());

  std::vector<std::string> asked;
  const auto key = EventManager::BuyProductByID.Subscribe([&](const std::string& id) { asked.push_back(id); });
  handler->clickOnSubscriptionOfferButton();
  EXPECT_TRUE(Shown(handler->_subsciptionOfferDialogue));
  handler->BuySubscription();
  EventManager::BuyProductByID.Unsubscribe(key);
  // Exactly one request with the product's id. The shop listens to the same event and passes it on
  // to the store, which is checked next.
  EXPECT_EQ(asked, std::vector<std::string>{kProduct});
  RunSeconds(0.1);
  // Ends the test if nothing was recorded, since back() on an empty list is undefined.
  ASSERT_FALSE(store->Calls().empty());
  EXPECT_TRUE(store->Calls().back() == (engine::RecordingStore::Call{"Purchase", kProduct})) << "the shop asks the store";

  // Once the store holds the subscription, the same dialog offers the claim.
  Subscribe();
  // No restart in between: the dialog asks the store each time it opens.
  handler->OpenGiftDialog();
  EXPECT_FALSE(Shown(handler->PriceObj));
  EXPECT_TRUE(Shown(handler->_claimButton));
}

// Two dialogs are open, the offer on top of the gift. Each press of the key closes one, and the
// quit question must not appear while a dialog took the key.
TEST_F(SubscriptionGiftTest, TheBackKeyClosesTheTopDialogBeforeAnyView) {
  ViewController& views = *Game().viewController;
  handler->OpenGiftDialog();
  handler->clickOnSubscriptionOfferButton();
  views.HandleBackKey();
  EXPECT_FALSE(Shown(handler->_subsciptionOfferDialogue));
  EXPECT_TRUE(Shown(handler->_subscriptionDialogue));
  views.HandleBackKey();
  EXPECT_FALSE(Shown(handler->_subscriptionDialogue));
  EXPECT_FALSE(views.ViewShown(View::GameQuitMessageView));
  // With no dialog left the key goes on to the views: the quit question.
  views.HandleBackKey();
  EXPECT_TRUE(views.ViewShown(View::GameQuitMessageView));
}

// Hours are not turned into days, so 100 hours stay "100:00:00", and a wait above 24 hours after a
// clock change stays readable. A negative rest shows as zero.
TEST(SubscriptionGiftTimerText, HoursMinutesAndSeconds) {
  EXPECT_EQ(GameSubscriptionHandler::TimerText(0), "00:00:00");
  EXPECT_EQ(GameSubscriptionHandler::TimerText(14 * 3600 + 5 * 60 + 9), "14:05:09");
  EXPECT_EQ(GameSubscriptionHandler::TimerText(100 * 3600), "100:00:00");
  EXPECT_EQ(GameSubscriptionHandler::TimerText(-5), "00:00:00");
}

}  // namespace
