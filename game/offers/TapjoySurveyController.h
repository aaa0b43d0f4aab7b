#pragma once
// The survey offers. Stand-in: only the common reward list, which holds the same records as
// the rewarded-video offers' common list.

#include "game/core/StandInCalls.h"
#include <memory>
#include <vector>

#include "game/core/RewardData.h"

class TapjoySurveyController {
 public:
  TapjoySurveyController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void CreateTapjoySurvey() { StandInCalls::Record("TapjoySurveyController.CreateTapjoySurvey"); }

  // Appended in file order.
  void AddCommonAdsReward(std::shared_ptr<RewardData> data);

  std::vector<std::shared_ptr<RewardData>> commonDeliveryReward;
};
