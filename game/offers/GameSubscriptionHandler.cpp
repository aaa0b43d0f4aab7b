/*
 * Runs the subscriber's timed gift and the three dialogs around it: the gift, the subscription
 * offer and the congratulation. The stored claim time is the base of the countdown: StartGiftTimer
 * turns it into seconds left, GiftTimer counts them down, and ShowGiftState picks what the gift
 * dialog shows. ClaimSubscriptionReward checks the conditions, then GiveSubscriptionReward pays
 * out, stores the new claim time and starts the countdown again. Whether the player subscribes is
 * asked of the store at each use, and Update redraws an open gift dialog when the answer changes.
 */
#include "game/offers/GameSubscriptionHandler.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/store/Store.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/BoostsController.h"
#include "game/progression/MissionEvents.h"

namespace {

engine::Handle<GameSubscriptionHandler> g_instance;

std::u16string StoreKey() { return engine::Utf8ToUtf16(Constants::subscriptionInMiliSecondsToStore); }

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

GameSubscriptionHandler* GameSubscriptionHandler::Instance() { return g_instance.Get(); }

void GameSubscriptionHandler::Awake() {
  // The first handler to wake stays the instance; a later one does not replace it.
  if (!g_instance) g_instance = this;
}

// The countdown runs while the handler is in the live scene (the interface is held back
// while the intro plays); each start recomputes it from the stored claim time.
void GameSubscriptionHandler::OnEnable() { StartGiftTimer(); }

void GameSubscriptionHandler::OnDestroy() {
  // Only the registered handler clears the instance, so destroying a second one leaves the first
  // reachable.
  if (g_instance.Get() == this) g_instance = nullptr;
}

// --- Lookups ------------------------------------------------------------------------------------

bool GameSubscriptionHandler::IsSubscriber() {
  return engine::Store::Current().IsSubscriptionActive(Constants::_subSciptionOffer);
}

std::int64_t GameSubscriptionHandler::NowMilliseconds() {
  return engine::DateTime::Now().Ticks() / engine::TimeSpan::TicksPerMillisecond;
}

// Zero stands for never claimed, which MillisecondsLeft turns into a gift that is due as the wait
// is long past.
std::int64_t GameSubscriptionHandler::StoredClaimMilliseconds() {
  const std::optional<std::u16string> stored = engine::PreferencesStore::Current().GetString(StoreKey());
  if (!stored) return 0;
  const std::string text = engine::Utf16ToUtf8(*stored);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: from_chars would accept the 123 of "123abc", so the end
  // position is checked as well. A value too large for 64 bits is reported through the error.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Errorf("\"{}\" holds \"{}\", which is no time; the gift counts as never claimed",
                        Constants::subscriptionInMiliSecondsToStore, text);
    return 0;
  }
  return value;
}

std::int64_t GameSubscriptionHandler::MillisecondsLeft(std::int64_t now, std::int64_t last) {
  // The min keeps the result from going below zero. With a required wait of 1000, a claim 600 ago
  // leaves 400, and one 5000 ago leaves 0.
  return requiredDifference - std::min(requiredDifference, now - last);
}

// Hours are not wrapped at a day: 3725 gives 01:02:05 and 90000 gives 25:00:00.
std::string GameSubscriptionHandler::TimerText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// A dash stands in while the store is not ready, does not know the product or has no price text
// for it.
std::string GameSubscriptionHandler::OfferPriceText() {
  const engine::Store& store = engine::Store::Current();
  if (store.IsReady())
    if (const auto product = store.Product(Constants::_subSciptionOffer); product && !product->priceText.empty())
      return product->priceText;
  return "-";
}

// --- The gift timer -----------------------------------------------------------------------------

void GameSubscriptionHandler::StartGiftTimer() {
  diffrenceInMiliSeconds = MillisecondsLeft(NowMilliseconds(), StoredClaimMilliseconds());
  // The division drops the part of a second left: 1999 milliseconds count as 1, and 999 as 0,
  // which ends the countdown on its first pass.
  differenceInSeconds = diffrenceInMiliSeconds / 1000;
  // The dialog is first set up as a running countdown; if nothing is left to wait for, GiftTimer's
  // first pass replaces this through ShowGiftState.
  Show(PriceObj, false);
  Show(CongratsObj, true);
  Show(_getOfferButton, false);
  Show(_claimButton, false);
  Show(_timerButton, true);
  // Two routines would both count down differenceInSeconds and run the timer at double speed.
  if (timer_) StopCoroutine(timer_);
  timer_ = {};
  // On an inactive object no routine is started; OnEnable starts the countdown when the object
  // comes back.
  if (gameObject()->activeInHierarchy()) timer_ = StartCoroutine(GiftTimer());
}

engine::Routine GameSubscriptionHandler::GiftTimer() {
  while (true) {
    if (differenceInSeconds <= 0) {
      ShowGiftState();
      if (engine::Transform* button = SubscriptionPackNotification.Get())
        engine::TransformTweens::Scale(button, kButtonScale, 0.3f).SetEase(engine::Ease::OutBack);
      // The routine ends itself here, so the handle is emptied and a later StartGiftTimer has
      // nothing to stop.
      timer_ = {};
      co_return;
    }
    if (engine::ui::Text* t = _timerText.Get()) t->SetText(TimerText(differenceInSeconds));
    co_await engine::WaitForSeconds(1.0);
    // Counts waits instead of reading the clock again; the next StartGiftTimer corrects any drift
    // from the stored time.
    --differenceInSeconds;
  }
}

// What the gift dialog shows now: a player without a subscription the offer and its price; a
// subscriber the claim button once the gift is due, else the countdown.
void GameSubscriptionHandler::ShowGiftState() {
  const bool subscriber = IsSubscriber();
  // Remembered for Update, which compares it with the store's answer to notice a subscription that
  // began or ended.
  shownAsSubscriber_ = subscriber;
  Show(PriceObj, !subscriber);
  Show(_getOfferButton, !subscriber);
  Show(CongratsObj, subscriber);
  Show(_claimButton, subscriber && Claimable());
  Show(_timerButton, subscriber && !Claimable());
  if (!subscriber)
    if (engine::ui::Text* t = IAPPricetext.Get()) t->SetText(OfferPriceText());
}

void GameSubscriptionHandler::Update() {
  engine::GameObject* gift = _subscriptionDialogue.Get();
  // Covers a purchase that completes while the gift dialog is open: the offer and price give way
  // to the claim button or the countdown without reopening it.
  if (gift && gift->activeSelf() && IsSubscriber() != shownAsSubscriber_) ShowGiftState();
}

// --- Dialogs -----------------------------------------------------------------------------------

void GameSubscriptionHandler::Pop(engine::GameObject* dialog) {
  if (!dialog) return;
  dialog->SetActive(true);
  engine::Transform* t = dialog->transform();
  // Back to full size first, so a pop started during an earlier one does not grow from a size in
  // between. The scale then goes to 1.1 and back to 1 in 0.15 seconds.
  t->SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::NewSequence()
      .Append(engine::TransformTweens::Scale(t, 1.1f, 0.05f))
      .Append(engine::TransformTweens::Scale(t, 1.0f, 0.1f))
      .SetTarget(engine::TweenTarget(t));
}

void GameSubscriptionHandler::PopAndHide(engine::GameObject* dialog) {
  if (!dialog) return;
  dialog->SetActive(false);
  dialog->transform()->SetLocalScale(glm::vec3(1.0f));
}

void GameSubscriptionHandler::OpenGiftDialog() {
  // The contents are set before the dialog appears, so it does not open with an outdated state.
  ShowGiftState();
  Pop(_subscriptionDialogue.Get());
}

void GameSubscriptionHandler::clickOnSubscriptionOfferButton() {
  // Read at each opening, since the store may have become ready after the last one.
  if (engine::ui::Text* t = offerPriceText.Get()) t->SetText(OfferPriceText());
  Pop(_subsciptionOfferDialogue.Get());
}

void GameSubscriptionHandler::clickOnCongratulationDialogue() { Pop(_congratulationDialogue.Get()); }

void GameSubscriptionHandler::clickOnCrossButtonOfSubscription() { PopAndHide(_subscriptionDialogue.Get()); }

void GameSubscriptionHandler::clickOnCrossButtonOfOfferDialogue() { PopAndHide(_subsciptionOfferDialogue.Get()); }

// The congratulation appears on top of the dialogs that led to it, so closing it closes them too.
void GameSubscriptionHandler::clickOnCrossButtonOfCongrates() {
  PopAndHide(_congratulationDialogue.Get());
  PopAndHide(_subscriptionDialogue.Get());
  PopAndHide(_subsciptionOfferDialogue.Get());
}

// Asks from the topmost dialog down and closes the first one shown; false tells the caller that
// none was open.
bool GameSubscriptionHandler::CloseTopDialog() {
  auto shown = [](const engine::Handle<engine::GameObject>& dialog) {
    const engine::GameObject* object = dialog.Get();
    return object && object->activeInHierarchy();
  };
  if (shown(_congratulationDialogue)) {
    clickOnCrossButtonOfCongrates();
  } else if (shown(_subsciptionOfferDialogue)) {
    clickOnCrossButtonOfOfferDialogue();
  } else if (shown(_subscriptionDialogue)) {
    clickOnCrossButtonOfSubscription();
  } else {
    return false;
  }
  return true;
}

void GameSubscriptionHandler::BuySubscription() {
  // Only asks for the purchase; its success shows later, when IsSubscriber changes.
  EventManager::DoBuyProductById(std::string(Constants::_subSciptionOffer));
}

// --- The gift ----------------------------------------------------------------------------------

void GameSubscriptionHandler::ClaimSubscriptionReward() {
  // Asked again at the press, as the subscription may have ended since the claim button was shown.
  if (!IsSubscriber()) {
    engine::Log::Warning("The subscriber gift needs an active subscription; the offer is shown instead");
    ShowGiftState();
    return;
  }
  if (!Claimable()) {
    engine::Log::Warning("The subscriber gift is not due yet");
    return;
  }
  GiveSubscriptionReward();
  // Only these two are hidden; the congratulation opened by GiveSubscriptionReward stays on
  // screen.
  Show(_subsciptionOfferDialogue, false);
  Show(_subscriptionDialogue, false);
}

// Checks the subscription but not whether the gift is due; a caller has to do that first, as
// ClaimSubscriptionReward does.
void GameSubscriptionHandler::GiveSubscriptionReward() {
  if (!IsSubscriber()) {
    engine::Log::Warning("The subscriber gift needs an active subscription");
    return;
  }
  GameController& game = GameController::SharedInstance();
  if (CurrencyController* currencies = game.currencyController.Get()) {
    currencies->AddCash(kGiftCash);
    currencies->AddGoldenWool(kGiftGoldenWool);
  }
  if (BoostsController* boosts = game.boostsController.Get()) {
    boosts->WARP4HourBoost();
    boosts->UnlimitedBirdsProductionBoost();
    boosts->UnlimitedSheepProductionBoost();
  }
  MissionEvents::UseXBoostEvent.Raise(1);
  // Must be stored before StartGiftTimer, which reads it back; with the old time the countdown
  // would be over at once.
  engine::PreferencesStore::Current().SetString(StoreKey(), engine::Utf8ToUtf16(std::to_string(NowMilliseconds())));
  StartGiftTimer();
  Pop(_congratulationDialogue.Get());
}
