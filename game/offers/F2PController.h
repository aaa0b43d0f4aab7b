#pragma once
// The card gacha: a free lucky draw for players who have spent little. After some days of
// play the offer is armed; the next time the player meets a limit (a trigger point) a bubble
// offers six face-down cards. One turn is free, further turns cost golden wool or a video;
// a claimed discount runs for an hour with a timer on the HUD, while the shop and the silo
// view sell the discounted products (GetDiscount, GetIndexIfDiscountAvailable).
//
// A component on the world root; the load initialises it after the data tables. Times are
// the wall clock's local now. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/core/AdPlacement.h"
#include "game/core/RewardType.h"
#include "game/offers/F2PProbabilityData.h"
#include "game/offers/F2PRewardType.h"
#include "game/offers/F2PTriggerPoint.h"
#include "game/ui/BaseView.h"

class F2PRefs;
class F2PViewController;
class HudPanelViewController;

class F2PController : public engine::Component {
 public:
  F2PController();
  ~F2PController() override;

  // Arms the offer checks: at load, and again when a claimed discount has ended.
  void Initialize();
  // When armed: disarms, remembers the point and raises the offer's bubble; else nothing.
  void TriggerFire(F2PTriggerPoint point);
  void TriggerFire(int point) { TriggerFire(F2PTriggerPoint(point)); }

  // A new offer in the view that opened (its refs and the init object it got).
  void OnOpen(F2PRefs& refs, const ViewObject& viewObject);
  // The tapped card turns (ignored while a card is being turned or re-dealt).
  void RevealCard(int index);
  void TryAgainButtonClicked();
  void ClaimReward();
  void CloseButtonClicked();
  void OnClose() { CloseButtonClicked(); }
  // The view has closed: opens the menu of the claimed discount.
  void Close();
  // Re-deals the face-down cards.
  void ActivateCardsToReveal();
  void ResetDataOnTryAgain() {}
  // A fresh deck and a fresh offer's counters.
  void InitializeParameters();
  // The cards are free to be tapped again (the view's re-deal has ended).
  void UnblockCards() { isCardsBlocked = false; }

  // The type of the face-down card at that position of the deck (None past its end).
  F2PRewardType GetNextCardToShow(int index) const;
  // The percent a discount of that type shows or charges; 0 for any other type and for a
  // level outside the list (a silo permit at level 0 asked with subtractIndex 1).
  int GetDiscount(F2PRewardType type, int subtractIndex) const;
  int GetDiscount(int type, int subtractIndex) const { return GetDiscount(F2PRewardType(type), subtractIndex); }
  // The shop index to sell while a claimed discount runs (unchanged otherwise).
  int GetIndexIfDiscountAvailable(int shopIndex) const;

  // After every product grant of the shop: ends the running discount (and the checks until
  // the next launch).
  void PurchaseSuccessfull();
  void RewardAvailed();
  void DiscountEnd();
  void Reset();
  // Time left of the running discount; the claim time restarts at now when the clock went
  // back past it.
  engine::TimeSpan GetRemainingDiscountTime();
  // One tick of the discount timer: the HUD text and toggle; false once the discount is over
  // (it has then ended).
  bool UpdateTimer();
  void StopCheckRoutine();

  // The golden wool the next turn costs now, or -1 when no card is left to turn.
  int NextTurnPrice() const;
  // The deck of this offer.
  const std::vector<F2PProbabilityData>& Deck() const { return probabilityDataList; }
  const std::shared_ptr<F2PViewController>& ViewLogic() const { return f2pViewController; }
  bool CheckRunning() const { return checking_; }
  bool DiscountTimerRunning() const { return timing_; }

  // --- Rules ------------------------------------------------------------------------------
  int spendingsLimit = 0;
  int daysLimit = 5;
  static constexpr int triggerAgainAfterIfNotAvailed = 1;  // days
  static constexpr int discountTime = 1;                   // hours
  static constexpr int siloDiscountLevelLimit = 2;
  static constexpr int inAppDiscountLevelLimit = 3;
  static constexpr int piggyBankDiscountLevelLimit = 1;
  static constexpr int goldenWoolLimitForPiggyInfo = 1000;
  int goldenWoolLimitForResearch = 20;
  static constexpr int totalCards = 6;
  static constexpr std::array<float, totalCards> probabilities = {33, 33, 33, 0, 0, 0};
  static constexpr std::array<int, totalCards> requiredGoldenWools = {0, 2, 5, 10, 15, 30};
  static constexpr std::array<F2PRewardType, totalCards> probabilitiesType = {
      F2PRewardType::SiloPermit, F2PRewardType::PiggyBank, F2PRewardType::UnLucky,
      F2PRewardType::InApps,     F2PRewardType::UnLucky,   F2PRewardType::InApps};
  static constexpr std::array<int, 3> inAppDiscountsList = {30, 50, 70};
  static constexpr std::array<int, 2> siloDiscountList = {60, 80};
  static constexpr int piggyDiscount = 70;
  static constexpr int showAndHideTimeforTimer = 10;  // seconds between HUD timer toggles
  static constexpr float kCheckSeconds = 10.0f;

  // --- State ------------------------------------------------------------------------------
  std::vector<F2PProbabilityData> probabilityDataList;  // the face-down cards, in deal order
  int userSpending = 0;
  engine::Handle<HudPanelViewController> hudPanelViewController;
  bool haveClaimedBefore = false;
  bool isDiscountAvailable = false;
  bool triggerReadyToFire = false;
  int siloDiscountLevel = 0;
  int inAppsDiscountLevel = 0;
  int piggyBankDiscountLevel = 0;
  int triesCount = 0;
  F2PRewardType rewardToClaim = F2PRewardType::None;
  engine::DateTime rewardClaimTime;
  bool inAppAlreadyRevealed = false;
  int rewardClaimType = 0;  // an F2PRewardType value
  F2PTriggerPoint triggerPoint = F2PTriggerPoint::None;
  float toggleTimer = 9;
  std::string discountTimer;
  bool isCardsBlocked = false;


 private:
  // One check of the waiting offer; false once there is nothing more to wait for.
  bool Check();
  engine::Routine CheckRoutine();
  engine::Routine DiscountTimerRoutine();
  void StartDiscountTimer();
  void StopDiscountTimer();
  void RaiseLevel(F2PRewardType type);
  void ShowAdForCardReveal();
  void ShowHudWarning(int warning);

  std::shared_ptr<F2PViewController> f2pViewController;
  engine::RoutineHandle checkRoutine_;
  engine::RoutineHandle discountRoutine_;
  bool checking_ = false;
  bool timing_ = false;
  // An offer is open and not yet claimed or dropped.
  bool offerOpen_ = false;
};
