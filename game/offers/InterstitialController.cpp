/*
 * Runs two independent chains of timed routines on the world's routine runner, one per
 * interstitial kind. The rewarded chain goes from activation wait to icon, tap, ad, countdown and
 * pause, then back to the icon check; the forced chain waits, tries an ad and starts itself again.
 * Both share the facade's single interstitial, so the two showing flags keep them apart and tell
 * OnAdCompleted which kind has closed. LoadData must run first, since it reads the settings and
 * player facts that the checks compare.
 */
#include "game/offers/InterstitialController.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/core/Utility.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/offers/HCController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/ViewController.h"

namespace {

// Stored true once the activation wait has run out, so a later run can go straight to the icon
// check.
constexpr std::string_view kRewardedAdsActivatedKey = "isRewardedAdsActivated";
// Absent counts as true: the tutorial is due until the icon is first shown.
constexpr std::string_view kRewardedFirstTimeKey = "isRewardedFirstTime";
// The forced cadence's unit: the remote setting counts 20-second steps.
constexpr double kForcedStepSeconds = 20.0;

int WoolLevel() {
  if (!GameController::HasSharedInstance()) return 1;
  const LevelProgressionController* levels = GameController::SharedInstance().levelProgressionController.Get();
  return levels ? levels->woolLevel : 1;
}

int StoredSpendings() { return DatabaseManager::ReadInt(Constants::AmountPaidKey, 0); }

bool InterstitialLoaded() { return HCController::Instance()->IsInterstitialAdAvailable(); }
bool ShowFacadeInterstitial() { return HCController::Instance()->ShowInterstitialAds(); }

}  // namespace

InterstitialController::InterstitialController() = default;

// Each routine tests the token after a wait and before touching the controller again, so expiring
// it ends those that are not stopped by handle. Only the availability poll keeps a handle.
InterstitialController::~InterstitialController() {
  StopListeningToStarterPack();
  StopListeningToRandomPack();
  // The routines check the lifetime token too; stopping them frees their frames now.
  alive_.reset();
  StopAvailabilityPoll();
}

// --- Registry reach -------------------------------------------------------------------------

RoutineRunner* InterstitialController::Runner() {
  // The found runner is reused while the handle still yields it; otherwise it is looked up again
  // through the game, and a missing link gives null.
  if (RoutineRunner* runner = runner_.Get()) return runner;
  if (!GameController::HasSharedInstance()) return nullptr;
  GameController& game = GameController::SharedInstance();
  IsoController* iso = game.isoController.Get();
  IsoRef* ref = iso ? iso->isoRef.Get() : nullptr;
  runner_ = ref ? ref->routineRunner.Get() : nullptr;
  return runner_.Get();
}

HudPanelViewController* InterstitialController::Hud() {
  if (!GameController::HasSharedInstance()) return nullptr;
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->hudPanelViewController.Get() : nullptr;
}

engine::RoutineHandle InterstitialController::Start(engine::Routine routine) {
  RoutineRunner* runner = Runner();
  if (!runner) {
    engine::Log::Error("InterstitialController: the world's routine runner is missing; an interstitial rule stops");
    // An empty handle means nothing was started, and StopAvailabilityPoll treats it as nothing to
    // stop.
    return {};
  }
  return runner->StartCoroutine(std::move(routine));
}

// --- Start ----------------------------------------------------------------------------------

void InterstitialController::LoadData() {
  // A call during the tutorial returns before isInitialized is set, so a later call can still
  // start the rules.
  if (!GameController::HasSharedInstance() || GameController::SharedInstance().IsTutorialMode || isInitialized) return;
  isInitialized = true;

  isRewardedAdsEnabled = Configs::kRIAEnabled;
  isActiveUser = Utility::GetActivatedUser();
  isStarterPackRunning = DatabaseManager::ReadBool(Constants::IsStarterPackRunning, false);
  isRandomPackRunning = DatabaseManager::ReadBool(Constants::IsRandomPackRunning, false);
  userSpendings = StoredSpendings();
  userSessions = DatabaseManager::ReadInt(Constants::sessionNumber, 0);

  if (isRewardedAdsEnabled) {
    multiplierDuration = Configs::RIARewardDuration();
    rewardedAdActivatedTime = Configs::RIAActivatedTime();
    rewardedAdSpendingLimit = Configs::RIASpendingLimit();
    rewardedAdSessionCount = Configs::RIASessionCount();
    rewardedAdFrequency = Configs::RIAFrequency();
    rewardedAdMultiplier = Configs::RIARewardMultiplier();
    // A user who is not yet active waits here too, even with no pack running; the activation wait
    // then starts from a pack's end event.
    if (!isActiveUser || isStarterPackRunning || isRandomPackRunning) {
      // The rewarded kind waits for the packs to end; the forced kind still starts below.
      ListenToPacks();
    } else {
      isRewardedAdsActivated = DatabaseManager::ReadBool(kRewardedAdsActivatedKey, false);
      if (isRewardedAdsActivated)
        CheckRewardedInterstitialAds();
      else
        StartActivationWait();
    }
  }

  if (Configs::kFIAEnabled) {
    isForcedAdsEnabled = true;
    forcedAdFrequency = Configs::FIAFrequency();
    forcedAdSpendingLimit = Configs::FIASpendingLimit();
    forcedAdSessionCount = Configs::FIASessionCount();
    CheckForcedInterstitialAds();
  }
}

// --- Rewarded kind --------------------------------------------------------------------------

void InterstitialController::CheckRewardedInterstitialAds() {
  // Spendings are read again so that a payment made since the last check counts. The limit is
  // inclusive: with a limit of 500, 500 still qualifies and 501 does not.
  userSpendings = StoredSpendings();
  const bool qualifies = isRewardedAdsEnabled && userSpendings <= rewardedAdSpendingLimit &&
                         userSessions >= rewardedAdSessionCount && isActiveUser && !isStarterPackRunning &&
                         !isRandomPackRunning && isRewardedAdsActivated;
  // Leaves the icon and a running poll as they are.
  if (!qualifies) return;
  if (InterstitialLoaded()) {
    StopAvailabilityPoll();
    ShowIcon();
  } else {
    HideIcon();
    // The poll calls this check again once an ad is loaded, which then shows the icon.
    StartAvailabilityPoll();
  }
}

void InterstitialController::StartActivationWait() { Start(ActivationWait(this, alive_)); }

engine::Routine InterstitialController::ActivationWait(InterstitialController* self, std::weak_ptr<const void> alive) {
  // The setting is in minutes: 1 waits 60 seconds.
  co_await engine::WaitForSeconds(double(self->rewardedAdActivatedTime) * 60.0);
  if (alive.expired()) co_return;
  self->isRewardedAdsActivated = true;
  DatabaseManager::SetBool(kRewardedAdsActivatedKey, true);
  self->CheckRewardedInterstitialAds();
}

void InterstitialController::StartAvailabilityPoll() {
  // Ending the previous poll first keeps at most one running, since poll_ can hold only one
  // handle.
  StopAvailabilityPoll();
  poll_ = Start(AvailabilityPoll(this, alive_));
}

void InterstitialController::StopAvailabilityPoll() {
  if (!poll_) return;
  if (RoutineRunner* runner = runner_.Get()) runner->StopCoroutine(poll_);
  poll_ = {};
}

engine::Routine InterstitialController::AvailabilityPoll(InterstitialController* self, std::weak_ptr<const void> alive) {
  for (;;) {
    co_await engine::WaitForSeconds(1.0);
    if (alive.expired()) co_return;
    if (!InterstitialLoaded()) continue;
    self->poll_ = {};  // ending here: the check below must not stop this routine mid-step
    // While a reward or its pause is running the icon must stay down, so the poll just ends;
    // RewardCountdown makes the check itself when the pause is over.
    if (self->canShowIconOnHud) self->CheckRewardedInterstitialAds();
    co_return;
  }
}

void InterstitialController::ShowIcon() {
  HudPanelViewController* hud = Hud();
  if (DatabaseManager::ReadBool(kRewardedFirstTimeKey, true)) {
    if (hud) hud->EnableInterstitialTutorial();
    DatabaseManager::SetBool(kRewardedFirstTimeKey, false);
  }
  AnalyticsController::SendRewardedInterstitialAdImpressionAnalytics(WoolLevel());
  // The HUD gets the multiplier and its duration in seconds, so the offer shown matches what
  // OnAdCompleted will grant.
  if (hud) hud->ShowInterstitialAdNotification(rewardedAdMultiplier, multiplierDuration);
  iconShown = true;
}

void InterstitialController::HideIcon() {
  if (HudPanelViewController* hud = Hud()) hud->HideInterstitialAdNotification();
  iconShown = false;
}

bool InterstitialController::ShowRewardedInterstitialAd() {
  HudPanelViewController* hud = Hud();
  if (hud) hud->DisableInterstitialTutorial();
  // The facade's interstitial is shared, so a tap while either kind is showing is refused before
  // any engagement is reported.
  if (IsAdAlreadyShowing()) return false;
  AnalyticsController::SendRewardedInterstitialAdEngangmentAnalytics(WoolLevel());
  if (!engine::Device::Current().IsInternetReachable()) {
    ViewController::Instance().CreateView(
        ViewController::GetViewModel(View::InternetWarningView, ViewTransition::BounceView));
    isRewardedAdShowing = false;
    // The tap used no ad, so the check either shows the icon again or starts polling.
    CheckRewardedInterstitialAds();
    return false;
  }
  isRewardedAdShowing = ShowFacadeInterstitial();
  if (isRewardedAdShowing) {
    // Blocks the poll from bringing the icon back until the reward and the pause after it have
    // ended.
    canShowIconOnHud = false;
    AnalyticsController::SendRewardedInterstitialAdViewedAnalytics();
    return true;
  }
  CheckRewardedInterstitialAds();
  return false;
}

void InterstitialController::OnAdCompleted() {
  if (isRewardedAdShowing) {
    AnalyticsController::SendAdjustInterstitialAdImpressionEvent();
    // The multiplier is raised before the countdown starts, so a countdown of no seconds
    // still ends with the multiplier back at 1.
    isAdRewardRunning = true;
    RaiseReward(rewardedAdMultiplier);
    Start(RewardCountdown(this, alive_));
  }
  // ForcedCycle may have hidden the rewarded icon, and the poll brings it back once another ad is
  // loaded. During a reward the poll ends without showing it.
  if (isForcedAdShowing) StartAvailabilityPoll();
  // Cleared last, because the branches above use these flags to tell which kind has closed.
  isRewardedAdShowing = false;
  isForcedAdShowing = false;
}

void InterstitialController::OnAdExpired() {
  isRewardedAdShowing = false;
  isForcedAdShowing = false;
}

void InterstitialController::RaiseReward(int multiplier) {
  // Set before the event is raised, so a listener that asks CurrentMultiplier() gets the new
  // value.
  currentMultiplier = multiplier;
  EventManager::DoInterstitialReward(multiplier);
}

// Holds the multiplier for its duration, resets it to 1, then keeps the icon away for the pause.
// The HUD is fetched anew at each step because it may be missing by then.
engine::Routine InterstitialController::RewardCountdown(InterstitialController* self, std::weak_ptr<const void> alive) {
  if (HudPanelViewController* hud = self->Hud()) hud->StartInterstitialTimer();
  const int duration = self->multiplierDuration;
  for (int k = 1; k <= duration; ++k) {
    // The remaining time is shown before each wait: a duration of 30 shows 29 at once and 0 during
    // the last second, 30 waits in all.
    if (HudPanelViewController* hud = self->Hud()) hud->UpdateInterstitialTimer(double(duration - k));
    co_await engine::WaitForSeconds(1.0);
    if (alive.expired()) co_return;
  }
  self->isAdRewardRunning = false;
  self->HideIcon();
  self->RaiseReward(1);
  // The pause counts in seconds, and a frequency of 0 brings the icon check at once.
  for (int k = 0; k < self->rewardedAdFrequency; ++k) {
    co_await engine::WaitForSeconds(1.0);
    if (alive.expired()) co_return;
  }
  // Must come before the check: if no ad is loaded the check starts a poll, and that poll shows
  // the icon only when this flag is set.
  self->canShowIconOnHud = true;
  self->CheckRewardedInterstitialAds();
}

// --- Forced kind ----------------------------------------------------------------------------

void InterstitialController::CheckForcedInterstitialAds() {
  // Starts one cycle, which calls back here when it ends. Sessions are those read in LoadData, so
  // only spendings can change the outcome during a run.
  if (forcedAdSpendingLimit >= userSpendings && userSessions >= forcedAdSessionCount) Start(ForcedCycle(this, alive_));
}

engine::Routine InterstitialController::ForcedCycle(InterstitialController* self, std::weak_ptr<const void> alive) {
  // A frequency of 2 waits 40 seconds before the first attempt and between later ones.
  co_await engine::WaitForSeconds(double(self->forcedAdFrequency) * kForcedStepSeconds);
  if (alive.expired()) co_return;
  self->userSpendings = StoredSpendings();
  if (self->userSpendings > self->forcedAdSpendingLimit) co_return;  // a payment ends the cycle for this run
  // With an ad already on screen this attempt is skipped, and the next follows after another full
  // wait.
  if (!self->IsAdAlreadyShowing()) {
    self->isForcedAdShowing = ShowFacadeInterstitial();
    // The attempt hides the rewarded icon whether or not the gate let the ad through.
    if (!self->isAdRewardRunning) self->HideIcon();
    if (self->isForcedAdShowing) {
      AnalyticsController::SendAdjustInterstitialAdImpressionEvent();
      AnalyticsController::SendForcedInterstitialAdImpressionAnalytics(WoolLevel());
    }
  }
  // Reached after a failed or skipped attempt too, so the cadence goes on without an ad.
  self->CheckForcedInterstitialAds();
}

// --- Packs ----------------------------------------------------------------------------------

void InterstitialController::ListenToPacks() {
  // The flags keep a second call from subscribing twice, and let the stop methods run when nothing
  // was subscribed, as the destructor does.
  if (!listeningToStarterPack) {
    EventManager::triggerStarterPack.Subscribe(this, &InterstitialController::StarterPackStateChanged);
    listeningToStarterPack = true;
  }
  if (!listeningToRandomPack) {
    EventManager::triggerRandomPack.Subscribe(this, &InterstitialController::RandomPackStateChanged);
    listeningToRandomPack = true;
  }
}

void InterstitialController::StopListeningToStarterPack() {
  if (!listeningToStarterPack) return;
  EventManager::triggerStarterPack.Unsubscribe(this, &InterstitialController::StarterPackStateChanged);
  listeningToStarterPack = false;
}

void InterstitialController::StopListeningToRandomPack() {
  if (!listeningToRandomPack) return;
  EventManager::triggerRandomPack.Unsubscribe(this, &InterstitialController::RandomPackStateChanged);
  listeningToRandomPack = false;
}

// Reacts only to the pack's final state. The facts read in LoadData are stale by then, so activity
// and this pack's flag are read again before the wait starts. If the random pack is still running,
// the check after the wait fails on its flag, and that pack's own end starts another wait.
void InterstitialController::StarterPackStateChanged(StarterPackEvent status) {
  if (status != StarterPackEvent::StarterPackUnInitialize) return;
  isActiveUser = Utility::GetActivatedUser();
  isStarterPackRunning = DatabaseManager::ReadBool(Constants::IsStarterPackRunning, false);
  StartActivationWait();
  StopListeningToStarterPack();
}

void InterstitialController::RandomPackStateChanged(RandomPackEvent status) {
  if (status != RandomPackEvent::RandomPackUnInitialize) return;
  isActiveUser = Utility::GetActivatedUser();
  isRandomPackRunning = DatabaseManager::ReadBool(Constants::IsRandomPackRunning, false);
  StartActivationWait();
  // Dropped after the first end, so a later random pack ending in this run does not start another
  // wait.
  StopListeningToRandomPack();
}
