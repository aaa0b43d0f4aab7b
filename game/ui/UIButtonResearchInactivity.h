#pragma once
// The research button: it hops while a common research can still be bought further and the
// cheapest next one costs less than the cash held.

#include "game/ui/UIButtonInactivity.h"

class UIButtonResearchInactivity : public UIButtonInactivity {
 public:
  bool CanPlayAnimation() override;
  void OnInit() override { UseInactivityRow(kHudButtonsRow); }
};
