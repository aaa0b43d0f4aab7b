#pragma once
// The ads facade. Stand-in until ads arrive: no video is ever available, and calls are recorded.

#include "game/core/AdPlacement.h"
#include "game/core/RewardType.h"
#include "game/core/StandInCalls.h"

class cAdsManager {
 public:
  void Initialize() { StandInCalls::Record("cAdsManager.Initialize"); }
  bool IsVideoAdAvailable() const { return videoAvailable; }
  // True when the video started; its reward comes later through GiveRewardOnVideo.
  bool ShowAds(AdPlacement placement, RewardType rewardType, double amount, bool flag) {
    (void)placement, (void)rewardType, (void)amount, (void)flag;
    StandInCalls::Record("cAdsManager.ShowAds");
    return videoAvailable;
  }
  // Tests pretend a video is loaded.
  bool videoAvailable = false;
  static cAdsManager& Instance() { static cAdsManager instance; return instance; }
};
