#pragma once
// The hatchery-empty hint's bubble record. Hints do not survive a restart: saving and
// loading do nothing.

#include "game/core/Constants.h"
#include "game/ui/NotificationModel.h"

class HatcheryEmptyNotificationModel : public NotificationModel {
 public:
  HatcheryEmptyNotificationModel() {
    type = NotificationType::HatcheryEmptyNotification;
    viewType = NotificationViewType::HatcheryEmptyNotificationView;
    bgColor = Constants::HatcheryEmptyNotificationColor;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}
};
