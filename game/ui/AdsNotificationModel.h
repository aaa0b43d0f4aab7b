#pragma once
// The rewarded-video offer's bubble: the reward offered and the sponsor shown with it, if
// any (the sponsor row itself, shared with the offers' list). Nothing of it is saved: an
// offer does not outlive the session.

#include <memory>

#include "game/core/Constants.h"
#include "game/core/RewardType.h"
#include "game/core/SponsorData.h"
#include "game/ui/NotificationModel.h"

class AdsNotificationModel : public NotificationModel {
 public:
  AdsNotificationModel(RewardType reward, double amount, std::shared_ptr<SponsorData> sponsor = nullptr)
      : rewardType(reward), quantity(amount), sponsorData(std::move(sponsor)) {
    type = NotificationType::AdsNotification;
    viewType = NotificationViewType::WatchVideoView;
    bgColor = Constants::AdsNotificationColor;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}

  RewardType rewardType;
  double quantity;
  std::shared_ptr<SponsorData> sponsorData;
};
