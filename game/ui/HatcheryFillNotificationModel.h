#pragma once
// The keep-making-sheep hint's bubble record. Hints do not survive a restart: saving and
// loading do nothing.

#include "game/core/Constants.h"
#include "game/ui/NotificationModel.h"

class HatcheryFillNotificationModel : public NotificationModel {
 public:
  HatcheryFillNotificationModel() {
    type = NotificationType::HatcheryFillNotification;
    viewType = NotificationViewType::HatcheryFillNotificationView;
    bgColor = Constants::HatcheryFilledNotificationColor;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}
};
