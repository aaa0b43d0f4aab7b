/*
 * A notification record whose constructor fixes its type, the view it opens and its colour.
 */
#pragma once
// The boost-available bubble's record: shown once, never saved.

#include "game/core/Constants.h"
#include "game/ui/NotificationModel.h"

class BoostAvailableNotificationModel : public NotificationModel {
 public:
  BoostAvailableNotificationModel() {
    type = NotificationType::BoostAvailableNotification;
    viewType = NotificationViewType::BoostAvailableNotificationView;
    bgColor = Constants::BoostNotificationColor;
  }
  // Both overrides ignore their argument and touch no field.
  void SaveState(int) override {}
  void LoadState(int) override {}
};
