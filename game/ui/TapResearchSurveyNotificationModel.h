#pragma once
// The paid-survey offer's bubble: the reward it offers. Nothing of it is saved, so an offer
// does not outlive the session.

#include "game/core/Constants.h"
#include "game/core/RewardType.h"
#include "game/ui/NotificationModel.h"

class TapResearchSurveyNotificationModel : public NotificationModel {
 public:
  TapResearchSurveyNotificationModel(RewardType reward, double amount) : rewardType(reward), quantity(amount) {
    type = NotificationType::TapResearchSurveyNotification;
    viewType = NotificationViewType::TapResearchSurveyView;
    bgColor = Constants::AdsNotificationColor;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}

  RewardType rewardType;
  double quantity;
};
