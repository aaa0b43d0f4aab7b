/*
 * Describes a package notification by its reward type and quantity, and saves and restores those
 * two under keys ending in the notification's index. The fixed look is set by the constructor and
 * is not saved.
 */
#pragma once
// A delivered package (the gift box on the farm) and what it holds.

#include <string>

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/RewardType.h"
#include "game/ui/NotificationModel.h"

class PackageNotificationModel : public NotificationModel {
 public:
  PackageNotificationModel(RewardType ptype, double rewardQuantity) : rewardType(ptype), quantity(rewardQuantity) {
    type = NotificationType::PackageNotification;
    viewType = NotificationViewType::DeliveryPackageView;
    bgColor = Constants::PackageNotificationColor;
  }

  // Index 2 writes both values under their prefix followed by "2". The reward type is stored as
  // its number, so renumbering RewardType would change the meaning of existing saves.
  void SaveState(int index) override {
    const std::string i = std::to_string(index);
    DatabaseManager::SetInt(std::string(Constants::PackageNotificationRewardType) + i, static_cast<int>(rewardType));
    DatabaseManager::SetDouble(std::string(Constants::PackageNotificationRewardQuantity) + i, quantity);
  }
  void LoadState(int index) override {
    const std::string i = std::to_string(index);
    // With nothing stored, the package becomes reward type number 0 with quantity 0.
    rewardType = static_cast<RewardType>(
        DatabaseManager::GetInt(std::string(Constants::PackageNotificationRewardType) + i, 0));
    quantity = DatabaseManager::GetDouble(std::string(Constants::PackageNotificationRewardQuantity) + i, 0.0);
  }

  RewardType rewardType;
  double quantity = 0.0;
};
