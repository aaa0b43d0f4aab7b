#pragma once
// The farm picture's share bubble: it opens the share view and keeps nothing across runs.

#include "game/core/Constants.h"
#include "game/ui/NotificationModel.h"

class ShareScreenShotNotificationModel : public NotificationModel {
 public:
  ShareScreenShotNotificationModel() {
    type = NotificationType::ShareScreenShotNotification;
    viewType = NotificationViewType::MapScreenShotView;
    bgColor = Constants::AdsNotificationColor;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}
};
