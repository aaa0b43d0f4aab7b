#pragma once
// The ads facade every feature asks for rewarded videos. It remembers the placement, reward
// kind and amount of the video asked for last and raises GiveRewardOnVideo with them when
// the network reports the reward as earned.

#include "game/core/AdPlacement.h"
#include "game/core/RewardType.h"

class cAdsManager {
 public:
  static cAdsManager& Instance();

  // Makes the "HCPlugin" object, which starts the ads service on its first frame.
  void Initialize();
  // Stores the three values (always), then asks for a rewarded video while online. True
  // when the video went up; its reward comes later through GiveRewardOnVideo. `adDisable`
  // is not read.
  bool ShowAds(AdPlacement placement, RewardType rewardType, double rewardAmount, bool adDisable = false);
  // Online and a rewarded video loaded.
  bool IsVideoAdAvailable() const;
  // The video's reward was earned: raises GiveRewardOnVideo with the stored values.
  void GiveRewardOnVideoSuccess();
  bool CheckInternetAvailablity() const;
  // Forgets the last request (tests).
  void Clear() { *this = cAdsManager(); }

  AdPlacement placement() const { return _placement; }
  RewardType rewardType() const { return _rewardType; }
  double rewardAmount() const { return _rewardAmount; }

 private:
  AdPlacement _placement{};
  RewardType _rewardType{};
  double _rewardAmount = 0.0;
};
