#pragma once
// A finished mission waiting in the bubble column for its reward to be collected. The list
// keeps these across a relaunch: each stores its mission's id under "MissionIDNotification"
// followed by its position among the stored notifications.

#include <memory>

#include "game/ui/NotificationModel.h"

class MissionModel;

class MissionNotificationModel : public NotificationModel {
 public:
  // The empty record a reload fills through LoadState.
  MissionNotificationModel();
  explicit MissionNotificationModel(std::shared_ptr<MissionModel> mission);

  void SaveState(int index) override;
  // Takes the chain's mission of the stored id; none (null) when no mission has that id.
  void LoadState(int index) override;

  std::shared_ptr<MissionModel> mModel;
};
