#pragma once
// A trophy waiting to be claimed: its tier as text ("0" bronze .. "3" platinum) and the wool
// level whose reward it pays. Nothing is saved with it: the cabinet lists its pending trophies
// again at every load.

#include <string>

#include "game/ui/NotificationModel.h"

class TrophyNotificationModel : public NotificationModel {
 public:
  TrophyNotificationModel(NotificationType nType, NotificationViewType nViewType, int level) : woolLevel(level) {
    type = nType;
    viewType = nViewType;
  }

  void SaveState(int) override {}
  void LoadState(int) override {}

  std::string trophyType = "0";
  bool isTrophyCabnet = true;
  int woolLevel = 1;
};
