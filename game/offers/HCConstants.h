#pragma once
// The ad facade's switches and the ads service's unit identifiers. The identifiers are
// deployment settings: the values here are samples in the service's form
// ("ca-app-pub-" 16 digits "/" 10 digits); a front end or a test may replace them before the
// facade starts. Keys and tokens of services the game does not talk to are not kept here.

#include <string>

struct HCConstants {
  // Only enableAdmob (every forwarding call of HCController) and enableEngineAnalytics
  // (HCController::SendEngineAnalyticsEvent) are read.
  static inline bool enableAdmob = true;
  static inline bool enableFacebook = true;
  static inline bool enableGameAnalytics = true;
  static inline bool enableAdjust = true;
  static inline bool enableAppsflyer = true;
  static inline bool enableEngineAnalytics = true;

  static inline std::string adUnitIdRewardedVideo = "ca-app-pub-0000000000000000/1000000001";
  static inline std::string adUnitIdInterestrials = "ca-app-pub-0000000000000000/1000000002";
  static inline std::string adUnitIdBanner = "ca-app-pub-0000000000000000/1000000003";
  // The app-open unit the loading scene hands to its AppOpenAdManager.
  static inline std::string adUnitIdAppOpen = "ca-app-pub-0000000000000000/1000000004";

  // Back to the values above (tests).
  static void ResetToDefaults();
};
