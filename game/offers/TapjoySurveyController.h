#pragma once
// The paid-survey offers. No survey service is connected: TriggerSurveyNotification,
// ShowSurvey, SurveyCompletedSuccessfully and SurveyCompletedFailed are the entries such a
// service would call, and nothing in the running game calls them.

#include <memory>
#include <vector>

#include "game/core/RewardData.h"
#include "game/core/RewardType.h"

class TapjoySurveyController {
 public:
  TapjoySurveyController() = default;
  // Called at load; there is no service to set up.
  void CreateTapjoySurvey() {}

  // Appended in file order.
  void AddCommonAdsReward(std::shared_ptr<RewardData> data);

  // Draws a cash reward from the common table (scaled by the farm value, at least
  // 1,000,000) and offers it in a notification bubble, unless one is already listed.
  void TriggerSurveyNotification();
  // The cash a draw offers for the given farm value: 0 when no row is picked.
  double DrawSurveyReward(double farmValue) const;
  // Keeps the reward of the survey about to be shown.
  bool ShowSurvey(RewardType rewardType, double amount);
  void SurveyCompletedSuccessfully();
  void SurveyCompletedFailed();

  std::vector<std::shared_ptr<RewardData>> commonDeliveryReward;
  RewardType _rewardType = RewardType::Cash;
  double _rewardAmount = 0;
  bool surveyTriggered = false;
};
