#pragma once
// The menu button: it never hops, but keeps its schedule running like the others.

#include "game/ui/UIButtonInactivity.h"

class UIButtonMenuInactivity : public UIButtonInactivity {
 public:
  bool CanPlayAnimation() override { return false; }
  void OnInit() override { UseInactivityRow(kHudButtonsRow); }
};
