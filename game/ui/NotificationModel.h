#pragma once
// The record behind one notification bubble. The controller's list owns it; the column and
// the view its bubble opens share it.

#include "engine/core/Color.h"
#include "game/ui/NotificationType.h"
#include "game/ui/NotificationViewType.h"

class NotificationModel {
 public:
  virtual ~NotificationModel() = default;

  // index: the entry's position among the saved notifications; each kind appends it to its
  // own keys.
  virtual void SaveState(int index) = 0;
  virtual void LoadState(int index) = 0;
  // A record whose tap is its feature's own business opens it here and gives true; the
  // bubble then goes as it does for a view opened by kind.
  virtual bool OpenOwnView() { return false; }

  NotificationType type = NotificationType::HouseWarningNotification;
  NotificationViewType viewType = NotificationViewType::None;
  engine::Color bgColor;

 protected:
  NotificationModel() = default;
};
