#pragma once
// The boosts button's idle hop: its wait after a click comes from the HUD idle-animation row
// of button 1 (minutes), and its time always comes.

#include "game/ui/UIButtonInactivity.h"

class UIButtonBoostInactivity : public UIButtonInactivity {
 public:
  bool CanPlayAnimation() override { return true; }
  void OnInit() override { UseInactivityRow(kHudButtonsRow); }
};
