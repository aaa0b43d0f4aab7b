#pragma once
// The house-full pop-up (NotificationViewType::HouseWarningView), opened from the house
// warning bubble with its record. Closing it drops the bubble; the warning may come again
// after the houses' recheck interval.

#include <memory>

#include "game/ui/WarningView.h"

class WarningNotificationModel;

class HouseWarningView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  std::shared_ptr<WarningNotificationModel> nModel;
};
