#pragma once
// The boosts button: it hops whenever its time comes.

#include "game/ui/UIButtonInactivity.h"

class UIButtonBoostInactivity : public UIButtonInactivity {
 public:
  bool CanPlayAnimation() override { return true; }
  void OnInit() override { UseInactivityRow(kHudButtonsRow); }
};
