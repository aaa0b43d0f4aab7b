#pragma once
// The pet story's bubble. Its tap runs the virality controller's ShowPuzzleView (the story
// before it has been seen, the puzzle after) instead of opening a view by kind.

#include "game/ui/NotificationModel.h"

class ViralityOnBoardingNotificationModel : public NotificationModel {
 public:
  ViralityOnBoardingNotificationModel() {
    type = NotificationType::ViralityOnBoardingNotification;
    viewType = NotificationViewType::ViralityOnBoardingView;
  }
  void SaveState(int) override {}
  void LoadState(int) override {}
  bool OpenOwnView() override;
};
