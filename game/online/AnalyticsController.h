#pragma once
// One operation per analytics event. Every event goes to the engine's analytics and to
// Firebase; plain events reach Firebase only once its dependency check has passed, while
// events with parameters reach it at once, first bare and then with their parameters.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/online/AnalyticsSink.h"

// The game facts behind the user data; a source is installed by the game once its
// controllers exist, and the defaults hold until then.
struct AnalyticsUserFacts {
  int woolLevel = 0;
  int researchLevel = 0;
  int transportLevel = 0;
  bool activatedUser = false;
  double sheepCount = 0;
  std::string selectedDog;
};

class AnalyticsController {
 public:
  using Params = engine::Json;  // an object: parameter name -> value

  // --- services -------------------------------------------------------------------------
  static void SetSink(std::shared_ptr<AnalyticsSink> sink);  // null: the jsonl file
  static AnalyticsSink& Sink();
  static void Flush();
  // Flushes and lets the sink close its file (pause, quit).
  static void Close();
  // The dependency check's work, run on a worker thread; "available" passes. The default
  // stand-in passes at once.
  static void SetDependencyCheck(std::function<std::string()> check);
  static void SetUserFactsSource(std::function<AnalyticsUserFacts()> source);
  // Tests: waits for a started check's worker (its result is then posted, not yet applied).
  static void WaitForDependencyCheck();
  // Tests: back to a fresh run (no check started, default sink, source and check).
  static void ResetForTests();
  // Events handed to the sink since the process started (or the last reset), both services.
  static int RecordedEvents();

  static bool IsDependenciesResolved();
  static void SendAnalyticsToServer(const char* eventName);
  static void SendAnalyticsToServer(const char* eventName, const Params& params);
  static void SendFirebaseEvent(const std::string& eventName);
  static void SendFirebaseEvent(const std::string& eventName, const Params& params);
  static std::string AppendPlatform(const std::string& eventName);
  static Params GetUserData();
  static void UIScreenAnalytics(const std::string& screenName);
  static void SendCustomEventWithUserData(const std::string& eventName);

  // --- plain events ---------------------------------------------------------------------
  static void SendSplashViewAnalytics();
  static void SendTapToContinueAnalytics();
  static void SendVideoStartedAnalytics();
  static void SendVideoEndedAnalytics();
  static void SendFarmLoadedAnalytics();
  static void SendSheepClone0Analytics();
  static void SendSheepClone1Analytics();
  static void SendSheepClone6Analytics();
  static void SendSheepClone51Analytics();
  static void SendSheepClone101Analytics();
  static void SendSheepClone251Analytics();
  static void SendBuildShearingCenterAnalytics();
  static void SendActiveUserAnalytics();
  static void SendTutorialCloneSheepAnalytics();
  static void SendTutorialShepherdSheepAnalytics();
  static void SendTutorialShearingCenterAnalytics();
  static void SendTutorialForklifterFastForwardAnalytics();
  static void SendTutorialShippingDepotAnalytics();
  static void SendTutorialCompleteAnalytics();
  static void SendGuestUserEvent();
  static void SendF2PRewardClaimAnalytics();

  // --- user data only -------------------------------------------------------------------
  static void GameQuit();
  static void SendUIStarterPackAnalytics();
  static void SendUIRandomPackAnalytics();
  static void SendShareUIImpressionsAnalytics();
  static void SendShareUIOpenAnalytics();
  static void SendViralityShareImageAnalytics();
  static void SendFacebookConnectedAnalytics();
  static void SendBaseBuildingTutorialCompleteAnalytics();

  // --- own parameters -------------------------------------------------------------------
  static void GameLaunched();
  static void PermitPurchasedAnalytics(const std::string& permit);
  static void DogPurchasedAnalytics(const std::string& dogName);
  static void SendFreeDogPurchasedAnalytics(const std::string& dogName);
  static void DogSelectedAnalytics(const std::string& dogName);
  static void SendFreeDogSelectedAnalytics(const std::string& dogName);
  static void SendMonumentClickAnalytics(int level);
  static void SendMonumentLevelUpAnalytics(int level);
  static void SendForcedInterstitialAdImpressionAnalytics(int woolLevel);
  static void SendRewardedInterstitialAdImpressionAnalytics(int woolLevel);
  static void SendRewardedInterstitialAdEngangmentAnalytics(int woolLevel);
  static void SendPieceFoundAnalytics(int pieceNumber);
  static void SendAdsImpressionsAnalytics(const std::string& status);
  static void SendAdsPlacementAnalytics(const std::string& location);
  static void SendAdsBootupAnalytics(const std::string& status);
  static void SendRewardedInterstitialAdHealthAnalytics(const std::string& status);
  static void SendRewardedInterstitialAdViewedAnalytics();
  static void SendShearingCenterBuiltAnalytics(int centre, int newLevel);
  static void SendUINotificationAnalytics(const std::string& notificationTypeName);
  static void SendUINotificationViewedAnalytics(const std::string& notificationTypeName);
  static void SendAppRatingViewActionAnalytics(bool done);
  static void SendMissionAnalytics(const std::string& mission);
  static void TrophyCabnetTrophyAchieved(const std::string& key, int woolLevel);
  static void SendResearchAnalytics(int common, int epic, int lastTier);
  static void SendInternetStatusAnalytics(bool online);
  static void SendWoolLevelAnalytics(int level);
  static void SendStorkAnalytics(int level);
  static void SendEagleAnalytics(int level);
  // A button click (every button with a click sound reports one).
  static void SendClicksAnalytics();
  static void SendPrestigeAnalytics(int woolLevel);
  static void SendLocalNotificationAppLaunchAnalytics(const std::string& title);
  static void SendCrossPromotionAnalytics(bool closed);
  static void SendF2PUICardGatchaAnalytics(int retries, const std::string& triggerPoint,
                                           const std::string& claim);
  static void SendF2PTriggerAnalytics(const std::string& triggerPoint);
  static void SendOfferwallAnalytics(const std::string& status);
  static void SendMoPubAnalytics(const std::string& status);
  static void SendTapResearchAnalytics(const std::string& status);
  static void SendLiveOpsImpressionAnalytics(const std::string& eventId, float woolLevel);
  static void SendLiveOpsHealthAnalytics(const std::string& status);
  static void SendLiveOpsDownloadFailedAnalytics(const std::string& key);
  static void SendLiveOpsEngagementAnalytics(const std::string& eventId, int woolLevel);
  static void SendUIStarterPackBuyAnalytics();
  static void SendUIRandomPackBuyAnalytics();
  static void SendShareUIEngagementAnalytics(int previousLevel);
  static void SendSignInUserEvent(const std::string& platform);
  static void SendSameUserRestoreProgressEvent(bool restore);
  static void SendDiffUserRestoreProgressEvent(bool restore);
  static void SendBackupUserEvent(const std::string& platform);
  static void SendplayfabGameLaunchAnalytics(bool signedIn);
  static void SendOrbBuildingConstructedAnalytics(const std::string& buildingName, int level);
  // The island's purchases name the level by letter ("A" for level 1).
  static void SendOrbBuildingConstructedAnalytics(const std::string& buildingName, const std::string& level);
  static void SendZovadUIImpressionsAnalytics(int woolLevel);
  static void SendZovadUIEngagementAnalytics(int woolLevel);
  static void SendFacebookFriendsInviteAnalytics(int count);
  static void SendFacebookFriendsPlayingAnalytics(int count);
  static void UINewsAnalytics(const std::string& status);

  // --- sending nothing ------------------------------------------------------------------
  static void SourceGoldenWoolAnalytics(double amount, const std::string& itemType, const std::string& itemId);
  static void SinkGoldenWoolAnalytics(double amount, const std::string& itemType, const std::string& itemId);
  static void SendAdjustActiveUserEvent() {}
  static void SendAdjustMarketOpenEvent() {}
  static void SendAdjustAdImpressionEvent() {}
  static void SendAdjustInterstitialAdImpressionEvent() {}
  static void SendAdjustOfferWallEvent() {}

  // Tests: the names of the catalogue operations called since start-up or the last clear.
  static const std::vector<std::string>& RecordedCalls();
  static void ClearRecordedCalls();

 private:
  static void UpdateCustomDimensions();
  static void Note(const char* operation);
  static void SendWithUserData(const char* operation, const std::string& name, Params extra);
  static void Send(const char* operation, const std::string& name, Params params);
  static void SendPlain(const char* operation, const std::string& name);

  static std::atomic<bool> isDependenciesChecked;
  // Written once when the check's result arrives; atomic since the check runs elsewhere.
  static std::atomic<bool> isDependenciesResolved;
};
