#pragma once
// The no-internet notice (View::InternetWarningView), opened when an online action is tried
// without a connection. Its icon plays the attention loop each time it opens.

#include "game/ui/WarningView.h"

class InternetWarningView : public WarningView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;
  void OnPressCloseBtn();

};
