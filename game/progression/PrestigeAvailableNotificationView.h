#pragma once
// The view behind the prestige-available bubble. Closing it in any way (its button or the
// back key) takes the prestige bubbles off the list, closes the view and opens the prestige
// screen under the Menu tab.

#include "game/ui/WarningView.h"

class PrestigeAvailableNotificationView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseBtn(); }
  void OnPressCloseBtn();
};
