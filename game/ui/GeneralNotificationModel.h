#pragma once
// A notification that needs nothing but its kind and its view; the creator sets the colour.

#include "game/core/Constants.h"
#include "game/ui/NotificationModel.h"

class GeneralNotificationModel : public NotificationModel {
 public:
  GeneralNotificationModel(NotificationType nType, NotificationViewType nViewType) {
    type = nType;
    viewType = nViewType;
    if (nType == NotificationType::EpicResearchNotification) bgColor = Constants::EpicResearchNotificationColor;
  }

  void SaveState(int) override {}
  void LoadState(int) override {}
};
