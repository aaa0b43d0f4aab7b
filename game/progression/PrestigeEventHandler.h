#pragma once
// The prestige screen's button handlers. The spirit-wool add buttons serve development
// builds only: in a release build they do nothing.

#include "engine/objects/Component.h"

class PrestigeEventHandler : public engine::Component {
 public:
  void PrestigeBtnClicked();
  void PrestigeNotAvailableBtnClicked();
  // Closes the prestige screen when it exists.
  void CloseBtnClicked();
  void AddBtnClicked() { Add(1); }
  void Add10BtnClicked() { Add(10); }
  void Add1000BtnClicked() { Add(1000); }

 private:
  static void Add(int value);
};
