#pragma once
// A news item waiting in the notification column: its number in the current wool level's
// series. The newspaper reads the texts of the level and the number when it opens.
//
// Only one news bubble waits at a time, so its number is kept under one key, whatever the
// entry's position among the saved notifications.

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/ui/NotificationModel.h"

class NewsNotificationModel : public NotificationModel {
 public:
  explicit NewsNotificationModel(int nID = -1) : newsId(nID) {
    type = NotificationType::NewsNotification;
    viewType = NotificationViewType::NewsView;
    bgColor = Constants::NewsNotificationColor;
  }

  void SaveState(int) override { DatabaseManager::SetInt(Constants::NewsNotificationHeader, newsId); }
  void LoadState(int) override { newsId = DatabaseManager::GetInt(Constants::NewsNotificationHeader, -1); }

  int newsId = -1;
};
