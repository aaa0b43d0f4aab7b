#pragma once
// Clips everything below its object to its rectangle, for drawing and for pointers (the
// viewport of a scroll view). Its own graphic is drawn only when showMaskGraphic is set.

#include "engine/objects/Component.h"

namespace engine::ui {

class Mask : public Component {
 public:
  Mask() { SetUiKind(kUiMask); }
  bool showMaskGraphic = true;
};

}  // namespace engine::ui
