/*
 * Passes video requests to HCController when the device is online and keeps the latest request's
 * placement, kind and amount. GiveRewardOnVideoSuccess later raises the reward event from those
 * kept values.
 */
#include "game/offers/cAdsManager.h"

#include "engine/platform/Device.h"
#include "game/core/EventManager.h"
#include "game/offers/HCAdmobController.h"
#include "game/offers/HCController.h"
#include "game/online/AnalyticsController.h"

cAdsManager& cAdsManager::Instance() {
  static cAdsManager instance;
  return instance;
}

void cAdsManager::Initialize() { HCController::Instance(); }

bool cAdsManager::CheckInternetAvailablity() const { return engine::Device::Current().IsInternetReachable(); }

bool cAdsManager::ShowAds(AdPlacement placement, RewardType rewardType, double rewardAmount, bool adDisable) {
  (void)adDisable;
  // Stored before the connection check, so even a refused request replaces the previous values.
  // Only one request is remembered at a time.
  _placement = placement;
  _rewardType = rewardType;
  _rewardAmount = rewardAmount;
  if (!CheckInternetAvailablity()) return false;
  return HCController::Instance()->ShowRewardedAds();
}

bool cAdsManager::IsVideoAdAvailable() const {
  if (!CheckInternetAvailablity()) return false;
  return HCController::Instance()->IsVideoAdAvailable();
}

void cAdsManager::GiveRewardOnVideoSuccess() {
  HCAdmobController::figures().earned += 1;
  EventManager::DoGiveRewardOnVideo(_placement, _rewardType, _rewardAmount);
  AnalyticsController::SendAdjustAdImpressionEvent();
}
