#pragma once
// The view behind the boost-available bubble. Closing it in any way (its button or the back
// key) takes the bubble off the list, closes the view and opens the boost tab.

#include <memory>

#include "game/ui/WarningView.h"

class BoostNotificationView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  std::shared_ptr<NotificationModel> nModel;
};
