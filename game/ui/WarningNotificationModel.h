#pragma once
// A house or depot utilisation warning; red once the building is full.

#include <string>

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/ui/NotificationModel.h"

class WarningNotificationModel : public NotificationModel {
 public:
  WarningNotificationModel(NotificationType ntype, float percent) : percentage(percent) {
    type = ntype;
    viewType = ntype == NotificationType::HouseWarningNotification ? NotificationViewType::HouseWarningView
                                                                   : NotificationViewType::ShippingDepotWarningView;
    bgColor = percent == 100.0f ? Constants::WarningRedNotificationColor : Constants::WarningNotificationColor;
  }

  // Only the kind is kept; the percentage comes back with the next warning event.
  void SaveState(int index) override {
    DatabaseManager::SetInt(std::string(Constants::WarningNotificationType) + std::to_string(index),
                            static_cast<int>(type));
  }
  void LoadState(int index) override {
    type = static_cast<NotificationType>(
        DatabaseManager::GetInt(std::string(Constants::WarningNotificationType) + std::to_string(index), 0));
  }

  float percentage = 0.0f;
};
