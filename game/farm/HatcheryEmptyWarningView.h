#pragma once
// The hatchery-empty hint's pop-up, opened from its bubble. Closing it marks the hint seen,
// drops its bubble and fills the factory bar.

#include <memory>

#include "game/ui/WarningView.h"

class HatcheryEmptyWarningView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();

  std::shared_ptr<NotificationModel> nModel;
};
