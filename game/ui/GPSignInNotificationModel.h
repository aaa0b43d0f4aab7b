#pragma once
// The bubble offering the platform sign-in; it remembers where the offer came from, which
// picks the view's text.

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/online/GPSignInTriggerPlacement.h"
#include "game/ui/NotificationModel.h"

// Saved stores hold the kind by number.
static_assert(int(NotificationType::GPSignInNotification) == 33 &&
              int(NotificationViewType::GPSignInNotificationView) == 30);

class GPSignInNotificationModel : public NotificationModel {
 public:
  static constexpr const char* kPlacementKey = "GPSignInNotification";

  explicit GPSignInNotificationModel(GPSignInTriggerPlacement where = GPSignInTriggerPlacement::ActiveUser)
      : placement(where) {
    type = NotificationType::GPSignInNotification;
    viewType = NotificationViewType::GPSignInNotificationView;
    bgColor = Constants::NewsNotificationColor;
  }

  // One key for every entry: there is at most one offer at a time worth keeping.
  void SaveState(int) override { DatabaseManager::SetInt(kPlacementKey, static_cast<int>(placement)); }
  // A stored value that names no placement keeps the current one.
  void LoadState(int) override {
    const int stored = DatabaseManager::ReadInt(kPlacementKey, static_cast<int>(placement));
    if (stored == static_cast<int>(GPSignInTriggerPlacement::ActiveUser) ||
        stored == static_cast<int>(GPSignInTriggerPlacement::IAP))
      placement = static_cast<GPSignInTriggerPlacement>(stored);
  }

  GPSignInTriggerPlacement placement;
};
