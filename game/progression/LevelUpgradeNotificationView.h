#pragma once
// The next-level pop-up (NotificationViewType::LevelUpgradeAvialableNotificationView), opened
// from its bubble: the farm can move to the next wool level. Its button (and the back key)
// drops the bubble, closes the pop-up and opens the wool-level view under the Menu tab.

#include "game/ui/WarningView.h"

class LevelUpgradeNotificationView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();
};
