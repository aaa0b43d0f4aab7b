/*
 * Carries one amount under the kind, view and colour its constructor sets, and saves that amount
 * alone. SaveState and LoadState share Key, so a bonus comes back only under the index it was
 * saved with; a missing entry loads as 0.
 */
#pragma once
// The daily bonus waiting to be claimed.

#include <string>

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/ui/NotificationModel.h"

class DailyBonusNotificationModel : public NotificationModel {
 public:
  explicit DailyBonusNotificationModel(double rewardQuantity) : quantity(rewardQuantity) {
    type = NotificationType::DailyBonusNotification;
    viewType = NotificationViewType::DailyBonusView;
    bgColor = Constants::DailyBonusNotificationColor;
  }

  void SaveState(int index) override { DatabaseManager::SetDouble(Key(index), quantity); }
  void LoadState(int index) override { quantity = DatabaseManager::GetDouble(Key(index), 0.0); }

  double quantity = 0.0;

 private:
  // Index 3 gives the type constant followed by "3".
  static std::string Key(int index) {
    return std::string(Constants::DailyBonusNotificationType) + std::to_string(index);
  }
};
