#pragma once
// The card gacha's bubble: its view is the offer of six cards. Nothing of it is saved.

#include "game/core/Constants.h"
#include "game/ui/NotificationModel.h"

class F2PNotificationModel : public NotificationModel {
 public:
  F2PNotificationModel() {
    type = NotificationType::F2PNotification;
    viewType = NotificationViewType::F2PNotificationViewNew;
    bgColor = Constants::EpicResearchNotificationColor;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}
};
