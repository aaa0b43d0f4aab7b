#pragma once
// The pet story's bubble. Its tap runs the virality controller's ShowPuzzleView (the story
// before it has been seen, the puzzle after) instead of opening a view by kind; when that
// opens nothing (another view is up) the bubble stays.

#include "game/ui/NotificationModel.h"

class ViralityOnBoardingNotificationModel : public NotificationModel {
 public:
  ViralityOnBoardingNotificationModel() {
    type = NotificationType::ViralityOnBoardingNotification;
    viewType = NotificationViewType::None;  // the controller picks the view
  }
  void SaveState(int) override {}
  void LoadState(int) override {}
  bool OpenOwnView() override;
};
