#pragma once
// Sizes a layout group gives a child that it controls; a negative value is unset. A child
// that ignores layout keeps its own placement.

#include "engine/objects/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine::ui
