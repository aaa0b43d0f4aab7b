/*
 * Drives the card offer from its wait to the end of the discount it gave. Initialize loads the
 * saved state and starts a polling routine, where Check arms the offer, raises it, or resumes a
 * discount that was still running at the last exit. OnOpen deals a deck, RevealCard draws from it
 * by weight, and ClaimReward or CloseButtonClicked ends the offer. A claim is kept in memory for
 * the price lookups and in DatabaseManager for the next launch, while a second routine ticks each
 * second until DiscountEnd starts the waiting over. The flags checking_ and timing_ tell whether
 * those routines are live.
 */
#include "game/offers/F2PController.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/CloningBarWarning.h"
#include "game/offers/VideoAdsController.h"
#include "game/offers/VideoPayoutSwitch.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/F2PRefs.h"
#include "game/ui/F2PViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr int kBuildTabBoxedValue = 2;
constexpr int kShopTabIndex = 4;

GameController* Registry() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

DateTime Now() { return DateTime::Now(); }

void StoreLevel(std::string_view key, int level) { DatabaseManager::SetInt(key, level); }

// Null when any link of the chain is missing; Close then only closes the view and opens no menu.
TabViewController* Tabs() {
  GameController* gc = Registry();
  ViewController* views = gc ? gc->viewController.Get() : nullptr;
  return views ? views->tabViewController.Get() : nullptr;
}

}  // namespace

F2PController::F2PController() = default;
F2PController::~F2PController() = default;

// --- Arming --------------------------------------------------------------------------------

void F2PController::Initialize() {
  if (GameController* gc = Registry())
    if (ViewController* views = gc->viewController.Get())
      hudPanelViewController = engine::Handle<HudPanelViewController>(views->hudPanelViewController.Get());
  // An offer on screen keeps its view logic until it closes.
  if (!offerOpen_) f2pViewController = std::make_shared<F2PViewController>();

  spendingsLimit = Configs::SpendingsLimit();
  daysLimit = Configs::DaysLimit();
  userSpending = DatabaseManager::ReadInt(Constants::AmountPaidKey, 0);
  // A player above the limit leaves here, before the levels are read and a check is started;
  // spending exactly the limit still qualifies.
  if (userSpending > spendingsLimit) return;

  const DateTime now = Now();
  const DateTime firstSeen = DatabaseManager::GetTime(Constants::F2PTriggerTime, now);
  // With nothing stored, GetTime hands back the default now, the difference is zero and the first
  // sighting is saved. A stored time in the future gives a negative difference and is replaced by
  // now as well.
  if ((now - firstSeen).TotalSeconds() <= 1.0) DatabaseManager::SetTime(Constants::F2PTriggerTime, now);

  haveClaimedBefore = DatabaseManager::ReadBool(Constants::HaveClaimedF2PBefore, false);
  siloDiscountLevel = DatabaseManager::ReadInt(Constants::siloDiscountLevel, 0);
  inAppsDiscountLevel = DatabaseManager::ReadInt(Constants::inAppsDiscountLevel, 0);
  piggyBankDiscountLevel = DatabaseManager::ReadInt(Constants::piggyBankDiscountLevel, 0);

  StopCheckRoutine();
  if (!gameObject()->activeInHierarchy()) return;
  // Set ahead of the start, so that a routine finishing within its first step can clear the flag
  // without it being set again afterwards.
  checking_ = true;
  checkRoutine_ = StartCoroutine(CheckRoutine());
}

engine::Routine F2PController::CheckRoutine() {
  while (Check()) co_await engine::WaitForSeconds(kCheckSeconds);
  checking_ = false;
}

// Can be called at any time: the flag keeps StopCoroutine away from a handle that is empty or
// whose routine has ended.
void F2PController::StopCheckRoutine() {
  if (checking_) StopCoroutine(checkRoutine_);
  checking_ = false;
  checkRoutine_ = {};
}

// Returning true means ask again in kCheckSeconds. A player who never claimed waits for daysLimit
// days since the first sighting: with a limit of 5, 4.9 days keep waiting and 5.0 arm the offer
// for the next TriggerFire. After a claim, the age of that claim decides.
bool F2PController::Check() {
  const DateTime now = Now();
  if (!haveClaimedBefore) {
    const DateTime firstSeen = DatabaseManager::GetTime(Constants::F2PTriggerTime, now);
    if ((now - firstSeen).TotalDays() < double(daysLimit)) return true;
    triggerReadyToFire = true;
    return false;
  }
  rewardClaimTime = DatabaseManager::GetTime(Constants::F2PClaimedTime, now);
  rewardClaimType = DatabaseManager::ReadInt(Constants::rewardClaimType, 0);
  // Tested before the discount, which lasts one hour against the full day asked for here. A claim
  // 3 hours old passes neither test, so the polling goes on until the day is over.
  if ((now - rewardClaimTime).TotalDays() >= double(triggerAgainAfterIfNotAvailed)) {
    // The next offer comes straight away, without waiting for a trigger point.
    triggerPoint = F2PTriggerPoint::GameLaunch;
    EventManager::DoFireF2PNotification();
    return false;
  }
  // Picks up a discount claimed before a restart: claimed 20 minutes ago, it has 40 minutes left.
  // An unlucky card is stored as a claim too, hence the test of the type.
  if (GetRemainingDiscountTime() > TimeSpan::Zero() && IsDiscount(F2PRewardType(rewardClaimType))) {
    isDiscountAvailable = true;
    StartDiscountTimer();
    return false;
  }
  return true;
}

void F2PController::TriggerFire(F2PTriggerPoint point) {
  if (!triggerReadyToFire) return;
  // Disarmed before the event goes out, so one arming raises one bubble however many trigger
  // points follow.
  triggerReadyToFire = false;
  triggerPoint = point;
  EventManager::DoFireF2PNotification();
}

// --- The offer -------------------------------------------------------------------------------

void F2PController::InitializeParameters() {
  probabilityDataList.clear();
  // The weights start as 33, 33, 33, 0, 0, 0, so the first two turns can only draw from the first
  // three entries. The discount levels are left alone, as they carry over from offer to offer.
  for (int i = 0; i < totalCards; ++i) probabilityDataList.push_back({probabilitiesType[i], probabilities[i]});
  triesCount = 0;
  rewardToClaim = F2PRewardType::None;
  isCardsBlocked = false;
  inAppAlreadyRevealed = false;
  triggerReadyToFire = false;
}

void F2PController::OnOpen(F2PRefs& refs, const ViewObject& viewObject) {
  // The deck is dealt and the offer marked open before the view opens, so the view finds a full
  // deck from its first call.
  InitializeParameters();
  offerOpen_ = true;
  f2pViewController = std::make_shared<F2PViewController>();
  f2pViewController->Open(refs, viewObject);
}

F2PRewardType F2PController::GetNextCardToShow(int index) const {
  // The deck shrinks with each turn: after two turns four cards are left, and positions 4 and 5
  // give None.
  if (index < 0 || index >= int(probabilityDataList.size())) return F2PRewardType::None;
  return probabilityDataList[index].f2pRewardType;
}

// The index only tells the view which card to turn; what it shows is drawn by weight, whichever
// card was tapped. The block set here lasts until UnblockCards or a new offer, so a second tap
// cannot draw again.
void F2PController::RevealCard(int index) {
  if (isCardsBlocked || !offerOpen_ || probabilityDataList.empty()) return;
  isCardsBlocked = true;

  std::vector<float> weights;
  for (const F2PProbabilityData& card : probabilityDataList) weights.push_back(card.probability);
  const int drawn = Utility::GetRandomProbabilityIndexWithMaxBound(weights);
  const F2PRewardType type = probabilityDataList[drawn].f2pRewardType;
  ++triesCount;
  // Taken out of the deck, so that a later turn cannot draw the same entry. The type was copied
  // above because the erase moves the following entries down.
  probabilityDataList.erase(probabilityDataList.begin() + drawn);
  // From the third turn on, the cards left are equally likely.
  if (triesCount == 2 && !probabilityDataList.empty()) {
    // Two of six cards are gone, so each of the four left gets 100 / 4 = 25. Without this the
    // entries dealt with weight 0 would keep it.
    const int each = 100 / int(probabilityDataList.size());
    for (F2PProbabilityData& card : probabilityDataList) card.probability = float(each);
  }

  rewardToClaim = type;
  if (f2pViewController) f2pViewController->ShowCardReward(type, index);
  RaiseLevel(type);
}

// The level rises when the card is turned, not when it is claimed, and is saved at once; a card
// given up later keeps its raise.
void F2PController::RaiseLevel(F2PRewardType type) {
  switch (type) {
    case F2PRewardType::InApps:
      // The deck holds two InApps cards, and only the first one turned in an offer raises the
      // level.
      if (inAppAlreadyRevealed) return;
      inAppAlreadyRevealed = true;
      if (inAppsDiscountLevel < inAppDiscountLevelLimit) StoreLevel(Constants::inAppsDiscountLevel, ++inAppsDiscountLevel);
      return;
    case F2PRewardType::PiggyBank:
      if (piggyBankDiscountLevel < piggyBankDiscountLevelLimit)
        StoreLevel(Constants::piggyBankDiscountLevel, ++piggyBankDiscountLevel);
      return;
    case F2PRewardType::SiloPermit:
      if (siloDiscountLevel < siloDiscountLevelLimit) StoreLevel(Constants::siloDiscountLevel, ++siloDiscountLevel);
      return;
    default:
      return;
  }
}

// A level counts the raises so far, so the list entry is one below it; subtractIndex 1 asks for
// the current discount and 0 for the next. Silo level 1 with subtractIndex 1 reads entry 0, 60
// percent.
int F2PController::GetDiscount(F2PRewardType type, int subtractIndex) const {
  auto at = [](const auto& list, int i) { return i >= 0 && i < int(list.size()) ? list[i] : 0; };
  switch (type) {
    case F2PRewardType::SiloPermit: {
      int i = siloDiscountLevel - subtractIndex;
      // At the top level there is no next entry, so the last one is used: level 2 with
      // subtractIndex 0 gives entry 1, 80 percent.
      if (i == siloDiscountLevelLimit) --i;
      return at(siloDiscountList, i);
    }
    case F2PRewardType::PiggyBank:
      return piggyDiscount;
    case F2PRewardType::InApps: {
      // Once an InApps card has been turned the level already includes its raise, so one is taken
      // off whatever the caller passed: a first raise to level 1 gives entry 0, 30 percent.
      int i = inAppsDiscountLevel - (inAppAlreadyRevealed ? 1 : subtractIndex);
      if (i == inAppDiscountLevelLimit) --i;
      return at(inAppDiscountsList, i);
    }
    default:
      return 0;
  }
}

// Discounted products follow in blocks that do not overlap. InApps level 1 maps 1 to 4 onto 9 to
// 12 and level 3 onto 17 to 20; the piggy bank takes 21, and silo levels 1 and 2 take 22 and 23.
int F2PController::GetIndexIfDiscountAvailable(int shopIndex) const {
  if (!isDiscountAvailable) return shopIndex;
  const F2PRewardType claimed = F2PRewardType(rewardClaimType);
  if (shopIndex >= 1 && shopIndex <= 4 && claimed == F2PRewardType::InApps)
    return shopIndex + 4 * inAppsDiscountLevel + 4;
  if (shopIndex == 5 && claimed == F2PRewardType::PiggyBank) return 21;
  if (shopIndex == 6 && claimed == F2PRewardType::SiloPermit) return 21 + siloDiscountLevel;
  return shopIndex;
}

int F2PController::NextTurnPrice() const {
  if (triesCount < 0 || triesCount >= int(requiredGoldenWools.size()) || probabilityDataList.empty()) return -1;
  // Indexed by the turns already taken: the first is free, the second costs 2.
  return requiredGoldenWools[triesCount];
}

void F2PController::TryAgainButtonClicked() {
  rewardToClaim = F2PRewardType::None;
  const int price = NextTurnPrice();
  if (price < 0 || !offerOpen_) return;
  GameController* gc = Registry();
  CurrencyController* currencies = gc ? gc->currencyController.Get() : nullptr;
  // Golden wool is used whenever there is enough of it; the video is the way for a player who is
  // short.
  if (currencies && currencies->GoldenWool() >= price) {
    currencies->DeductGoldenWool(price);
    if (f2pViewController) f2pViewController->RearrangeAllCards();
    return;
  }
  if (engine::Device::Current().IsInternetReachable())
    ShowAdForCardReveal();
  else
    ShowHudWarning(int(CloningBarWarning::InternetNotAvailable));
}

void F2PController::ShowAdForCardReveal() {
  GameController* gc = Registry();
  cAdsManager* ads = gc && gc->adsManager ? gc->adsManager.Get() : nullptr;
  if (ads && ads->IsVideoAdAvailable()) {
    // The time spent in the video is not time away.
    VideoPayoutSwitch::SwitchOff();
    if (ads->ShowAds(AdPlacement::AdsOnF2PGatcha, RewardType::F2PGatcha, 1.0, false)) {
      // The turn is given as soon as the video shows; its reward event is not waited for.
      VideoPayoutSwitch::VideoShown();
      if (f2pViewController) f2pViewController->RearrangeAllCards();
      AnalyticsController::SendAdsPlacementAnalytics("F2P Gatcha");
      // Counted against the video offers' caps, as every video is.
      if (VideoAdsController* videos = gc->videoAdsController.Get()) videos->AdsWatched();
      return;
    }
    // No video after all: nothing will turn the payout back on but us.
    VideoPayoutSwitch::SwitchOn();
  }
  // Reached when there is no ads manager, when no video is ready and when a ready one failed to
  // show.
  AnalyticsController::SendAdsImpressionsAnalytics("Not Available");
  ShowHudWarning(int(CloningBarWarning::LoadingAds));
}

void F2PController::ShowHudWarning(int warning) {
  if (HudPanelViewController* hud = hudPanelViewController.Get()) hud->ShowHudWarning(CloningBarWarning(warning));
}

void F2PController::ActivateCardsToReveal() {
  if (f2pViewController) f2pViewController->RearrangeAllCards();
}

// --- Claim and close -----------------------------------------------------------------------------

void F2PController::ClaimReward() {
  if (!offerOpen_) return;
  // Cleared first, so a second tap on claim or close finds no open offer and cannot claim twice.
  offerOpen_ = false;
  // Must be set before StartDiscountTimer, whose ticks measure the hour from it; an older claim
  // time could end the new discount on its first tick.
  rewardClaimTime = Now();
  if (IsDiscount(rewardToClaim)) {
    StartDiscountTimer();
    isDiscountAvailable = true;
  }
  rewardClaimType = int(rewardToClaim);
  haveClaimedBefore = true;
  // These three values are what Check reads after a restart, both to resume the discount and to
  // time the next offer. They are written for None and the unlucky card as well.
  DatabaseManager::SetTime(Constants::F2PClaimedTime, rewardClaimTime);
  DatabaseManager::SetBool(Constants::HaveClaimedF2PBefore, true);
  DatabaseManager::SetInt(Constants::rewardClaimType, rewardClaimType);
  AnalyticsController::SendF2PUICardGatchaAnalytics(triesCount, ToString(triggerPoint), ToString(rewardToClaim));
  if (IsDiscount(rewardToClaim) && f2pViewController && f2pViewController->HasTurnedCard())
    f2pViewController->PlayCardClaimAnimation();
  else
    Close();
}

void F2PController::CloseButtonClicked() {
  if (!offerOpen_) return;
  // With no discount running, closing counts as claiming, even with no card turned. A card of the
  // kind already running is claimed too and starts its hour again.
  if (!isDiscountAvailable || int(rewardToClaim) == rewardClaimType) {
    ClaimReward();
    return;
  }
  // Another kind of discount runs: the turned card is dropped.
  offerOpen_ = false;
  // With None, Close opens no menu, and the running discount keeps its type and timer.
  rewardToClaim = F2PRewardType::None;
  Close();
}

void F2PController::Close() {
  if (f2pViewController) f2pViewController->Close();
  TabViewController* tabs = Tabs();
  if (!tabs) return;
  switch (rewardToClaim) {
    case F2PRewardType::SiloPermit:
      tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(kBuildTabBoxedValue));
      break;
    case F2PRewardType::PiggyBank:
      tabs->OpenSubTab(HudView::PiggyBankNewView, HUDTabButtons::Shop);
      break;
    case F2PRewardType::InApps:
      tabs->OpenTab(kShopTabIndex);
      break;
    default:
      break;
  }
}

// --- The running discount ---------------------------------------------------------------------

void F2PController::StartDiscountTimer() {
  // A timer already running is stopped first; two of them would toggle the HUD too often.
  StopDiscountTimer();
  if (!gameObject()->activeInHierarchy()) return;
  timing_ = true;
  discountRoutine_ = StartCoroutine(DiscountTimerRoutine());
}

void F2PController::StopDiscountTimer() {
  if (timing_) StopCoroutine(discountRoutine_);
  timing_ = false;
  discountRoutine_ = {};
}

engine::Routine F2PController::DiscountTimerRoutine() {
  while (UpdateTimer()) co_await engine::WaitForSeconds(1.0f);
}

TimeSpan F2PController::GetRemainingDiscountTime() {
  const DateTime now = Now();
  TimeSpan elapsed = now - rewardClaimTime;
  if (elapsed < TimeSpan::Zero()) {
    // The clock went back: the hour starts again from now.
    rewardClaimTime = now;
    DatabaseManager::SetTime(Constants::F2PClaimedTime, rewardClaimTime);
    elapsed = now - rewardClaimTime;
  }
  // Goes negative once the hour is over: 90 minutes after the claim it is minus 30 minutes.
  // Callers compare with zero or clamp it.
  return TimeSpan::FromHours(discountTime) - elapsed;
}

bool F2PController::UpdateTimer() {
  // The counter starts at 9, so the first tick makes it 10 and toggles the HUD timer at once; from
  // then on it starts at 0 and toggles every tenth tick.
  toggleTimer += 1;
  const TimeSpan remaining = GetRemainingDiscountTime();
  const TimeSpan shown = remaining < TimeSpan::Zero() ? TimeSpan::Zero() : remaining;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(shown.TotalHours()), shown.Minutes(), shown.Seconds());
  discountTimer = text;
  if (HudPanelViewController* hud = hudPanelViewController.Get()) hud->UpdateF2pRemainingTime(discountTimer);
  if (int(toggleTimer) % showAndHideTimeforTimer == 0) {
    if (HudPanelViewController* hud = hudPanelViewController.Get()) hud->ToggleF2PTimer();
    toggleTimer = 0;
  }
  if (remaining.TotalSeconds() <= 0.0) {
    // The routine ends with this tick; the end must not stop it from inside.
    timing_ = false;
    discountRoutine_ = {};
    DiscountEnd();
    return false;
  }
  return true;
}

void F2PController::DiscountEnd() {
  // Reset has to come first, because it stops the check routine that Initialize then starts. The
  // saved claim time stays, so Check counts the day to the next offer from the claim.
  Reset();
  Initialize();
}

void F2PController::Reset() {
  if (HudPanelViewController* hud = hudPanelViewController.Get()) hud->HideF2PTimer();
  StopCheckRoutine();
  StopDiscountTimer();
  isDiscountAvailable = false;
  triggerReadyToFire = false;
  inAppAlreadyRevealed = false;
  triesCount = 0;
  rewardClaimType = 0;
}

void F2PController::PurchaseSuccessfull() { Reset(); }
void F2PController::RewardAvailed() { Reset(); }
