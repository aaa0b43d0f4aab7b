#pragma once
// The depot's capacity warning (NotificationViewType::ShippingDepotWarningView), opened from its
// bubble. Closing it drops the bubble and starts the depot's 30-second reminder, so a warning
// that still stands comes back.

#include <memory>

#include "game/ui/WarningView.h"

class WarningNotificationModel;

class ShippingDepotWarningView : public WarningView {
 public:
  // The bubble's record (a std::shared_ptr<NotificationModel>); without one an error is logged.
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;
  void OnPressCloseBtn();

  std::shared_ptr<WarningNotificationModel> nModel;

 private:
  bool open_ = false;
};
