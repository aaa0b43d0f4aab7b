#pragma once
// The interstitial rules: forced interstitials on a fixed cadence for players who have paid
// little and played enough sessions, and the rewarded interstitial behind the HUD's icon,
// whose close multiplies every clone press for a while.
//
// A plain object of the registry, made at the end of the game's load; the rules start at the
// first HUD slide-in outside the tutorial (LoadData) and run their timed routines on the
// world's routine runner, so they end with the game scene. The ad facade reports a closed
// interstitial through OnAdCompleted. Nothing but two stored flags survives the run.
// Main thread only.

#include <memory>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/core/RandomPackEvent.h"
#include "game/core/StarterPackEvent.h"

class RoutineRunner;
class HudPanelViewController;

class InterstitialController {
 public:
  InterstitialController();
  ~InterstitialController();
  InterstitialController(const InterstitialController&) = delete;
  InterstitialController& operator=(const InterstitialController&) = delete;

  // Starts both rules, once per run and never in the tutorial.
  void LoadData();
  // The HUD icon's tap: true when the rewarded interstitial is now showing.
  bool ShowRewardedInterstitialAd();
  // The facade's report that the interstitial on screen has closed.
  void OnAdCompleted();
  bool IsAdAlreadyShowing() const { return isRewardedAdShowing || isForcedAdShowing; }
  // Forgets which kind was showing.
  void OnAdExpired();
  // The pack events: the end of a pack starts the activation wait of the rewarded kind.
  void StarterPackStateChanged(StarterPackEvent status);
  void RandomPackStateChanged(RandomPackEvent status);

  // Whether the HUD's rewarded icon is up (shown by these rules and not hidden since).
  bool IconShown() const { return iconShown; }
  // The multiplier last raised through the interstitial-reward event (1 before any).
  int CurrentMultiplier() const { return currentMultiplier; }
  std::weak_ptr<const void> LifetimeToken() const { return alive_; }

  // Rewarded kind.
  bool isRewardedAdsEnabled = false;
  int multiplierDuration = 30;        // seconds the multiplier lasts
  int rewardedAdActivatedTime = 1;    // minutes of the one-time activation wait
  int rewardedAdSpendingLimit = 100000;
  int rewardedAdSessionCount = 0;
  int rewardedAdFrequency = 5;        // seconds of pause after a reward
  int rewardedAdMultiplier = 2;
  // Forced kind.
  bool isForcedAdsEnabled = false;
  int forcedAdFrequency = 2;          // units of 20 seconds between attempts
  int forcedAdSpendingLimit = 0;
  int forcedAdSessionCount = 0;
  // Player facts.
  int userSpendings = 0;
  int userSessions = 0;
  bool isActiveUser = false;
  bool isStarterPackRunning = false;
  bool isRandomPackRunning = false;
  // Run state.
  bool isRewardedAdShowing = false;
  bool isForcedAdShowing = false;
  bool isAdRewardRunning = false;
  bool canShowIconOnHud = true;
  bool isRewardedAdsActivated = false;
  bool isInitialized = false;

 private:
  void CheckRewardedInterstitialAds();
  void CheckForcedInterstitialAds();
  void StartActivationWait();
  void StartAvailabilityPoll();
  void StopAvailabilityPoll();
  void ShowIcon();
  void HideIcon();
  void ListenToPacks();
  void StopListeningToStarterPack();
  void StopListeningToRandomPack();
  void RaiseReward(int multiplier);
  engine::RoutineHandle Start(engine::Routine routine);

  static engine::Routine ActivationWait(InterstitialController* self, std::weak_ptr<const void> alive);
  static engine::Routine AvailabilityPoll(InterstitialController* self, std::weak_ptr<const void> alive);
  static engine::Routine ForcedCycle(InterstitialController* self, std::weak_ptr<const void> alive);
  static engine::Routine RewardCountdown(InterstitialController* self, std::weak_ptr<const void> alive);

  RoutineRunner* Runner();
  HudPanelViewController* Hud();

  engine::Handle<RoutineRunner> runner_;
  engine::RoutineHandle poll_;
  bool listeningToStarterPack = false;
  bool listeningToRandomPack = false;
  bool iconShown = false;
  int currentMultiplier = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
