#pragma once
// The missions button: it hops until it is pressed; once pressed it stays still until the
// chain moves on to another mission, which counts as never pressed again.

#include "game/ui/UIButtonInactivity.h"

class UIButtonMissionInactivity : public UIButtonInactivity {
 public:
  // The mission the last press was made on; -1 before the first.
  int missionId = -1;

  // A press also notes the mission it was made on, so the press itself silences the button
  // (noted only at the next check, the first press would count as a change of mission).
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  bool CanPlayAnimation() override;
  void OnInit() override { UseInactivityRow(kHudButtonsRow); }

 protected:
  // The current mission's id; 0 once the chain is finished or without a mission chain.
  virtual int CurrentMissionId() const;
};
