#pragma once
// The subscriber gift: once every 24 hours a subscriber may claim 1,000,000 cash, 50 golden
// wool, a four-hour warp and the unlimited-birds and unlimited-sheep boosts. The component
// lives in the game scene with its three dialogs (the gift, the subscription offer and the
// congratulation shown after a claim) and the HUD's "SubscriptionPack" button.
//
// The time of the last claim is kept in the preferences store (written directly, as decimal
// text of local-clock milliseconds since the start of year 1); a missing or unreadable value
// counts as 0, so the gift is claimable at once. The gift pays only while the store holds an
// active subscription; a player without one sees the offer, whose button buys the
// subscription through the shop. Main thread only.

#include <cstdint>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"

namespace engine::ui {
class Text;
}

class GameSubscriptionHandler : public engine::Component {
 public:
  static constexpr std::int64_t requiredDifference = 86'400'000;  // 24 hours in milliseconds
  static constexpr double kGiftCash = 1'000'000;
  static constexpr double kGiftGoldenWool = 50;
  static constexpr float kButtonScale = 0.86655f;

  // The first handler that woke, or null.
  static GameSubscriptionHandler* Instance();

  void Awake() override;
  void OnEnable() override;
  // While the gift dialog is open, a subscription bought or run out changes what it shows.
  void Update() override;
  void OnDestroy() override;

  // --- Buttons ------------------------------------------------------------------------------
  // The HUD button: the gift dialog, or the offer on it for a player without a subscription.
  void OpenGiftDialog();
  void ClaimSubscriptionReward();
  void clickOnSubscriptionOfferButton();
  void clickOnCongratulationDialogue();
  void clickOnCrossButtonOfSubscription();
  void clickOnCrossButtonOfOfferDialogue();
  void clickOnCrossButtonOfCongrates();
  void clickOnSubscriptionButton() {}
  // The back key: closes the top dialog shown (the congratulation closes all three). False
  // when none is shown.
  bool CloseTopDialog();
  // The offer dialog's buy button: the subscription is bought through the shop.
  void BuySubscription();

  // The gift, the new 24 hours and the congratulation dialog, without the claim's dialog changes.
  void GiveSubscriptionReward();
  // Starts the countdown to the next gift from the stored claim time.
  void InitTimerHard() { StartGiftTimer(); }

  // --- Lookups ------------------------------------------------------------------------------
  static bool IsSubscriber();
  // The local clock in milliseconds since the start of year 1.
  static std::int64_t NowMilliseconds();
  // The stored claim time; 0 when missing or unreadable.
  static std::int64_t StoredClaimMilliseconds();
  // Milliseconds until the next gift: above 24 hours when the stored time lies in the future.
  static std::int64_t MillisecondsLeft(std::int64_t now, std::int64_t last);
  // "HH:MM:SS" of whole seconds (hours may pass 99).
  static std::string TimerText(std::int64_t seconds);
  // The price label of the offer: the store's price text, "-" until the store has one.
  static std::string OfferPriceText();
  bool Claimable() const { return differenceInSeconds <= 0; }

  // --- Scene objects ------------------------------------------------------------------------
  engine::Handle<engine::GameObject> _subscriptionDialogue, _subsciptionOfferDialogue, _congratulationDialogue;
  engine::Handle<engine::GameObject> _claimButton, _getOfferButton, _timerButton;
  engine::Handle<engine::ui::Text> _timerText;
  engine::Handle<engine::Transform> SubscriptionPackNotification;
  engine::Handle<engine::GameObject> PriceObj, CongratsObj;
  engine::Handle<engine::ui::Text> IAPPricetext;  // on PriceObj
  engine::Handle<engine::ui::Text> offerPriceText;  // on the offer dialog's buy button

  std::int64_t diffrenceInMiliSeconds = 0;
  std::int64_t differenceInSeconds = 0;

 private:
  void StartGiftTimer();
  engine::Routine GiftTimer();
  void ShowGiftState();
  void Pop(engine::GameObject* dialog);
  void PopAndHide(engine::GameObject* dialog);

  engine::RoutineHandle timer_;
  bool shownAsSubscriber_ = false;
};
