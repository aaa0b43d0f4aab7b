#pragma once
// Makes a grid's cells square and as tall as the grid, at start and whenever the grid's
// rectangle changes size.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class GridLayoutGroup;
}

class GridSizeFitter : public engine::Component, public engine::ui::IRectSizeChangedHandler {
 public:
  engine::Handle<engine::ui::GridLayoutGroup> gridLayoutGroup;  // unset: its own
  engine::Handle<engine::ui::RectTransform> rect;               // unset: its own
  float height = 0.0f;
  int cellCount = 2;

  void OnRectTransformDimensionsChange() override;

 protected:
  void Start() override;

 private:
  void Fit();
};
