#pragma once
// The wool-level view's button handlers, bound in its template.

#include "engine/objects/Component.h"

class ScrollRectSnapStatic;

class LevelProgressionEventHandler : public engine::Component {
 public:
  void LeftWoolBtnClicked();
  void RightWoolBtnClicked();
  // The snapping list settled on an item.
  void WoolLevelChanged(ScrollRectSnapStatic* snapper);
  void FarmUpgradeBtnClicked();
  // A message dialog on the farm value, at the info button.
  void FarmValueInfoBtnClicked();
  void CloseBtnClicked();
};
