/*
 * Puts the switches and unit identifiers back; the literals repeat the header's initial values, so
 * both places must be changed together.
 */
#include "game/offers/HCConstants.h"

void HCConstants::ResetToDefaults() {
  enableAdmob = enableFacebook = enableGameAnalytics = enableAdjust = enableAppsflyer = enableEngineAnalytics = true;
  adUnitIdRewardedVideo = "ca-app-pub-0000000000000000/1000000001";
  adUnitIdInterestrials = "ca-app-pub-0000000000000000/1000000002";
  adUnitIdBanner = "ca-app-pub-0000000000000000/1000000003";
  adUnitIdAppOpen = "ca-app-pub-0000000000000000/1000000004";
}
