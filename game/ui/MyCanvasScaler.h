#pragma once
// A canvas scale from the screen against a reference resolution, recomputed every frame so
// turns and resizes are followed: (0.75 x height ratio + 0.5 x width ratio) x target. The
// game's canvases use the engine's scaler; this serves a canvas that wants this rule.

#include <glm/vec2.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class CanvasScaler;
}

class MyCanvasScaler : public engine::Component {
 public:
  glm::vec2 standardResolution{740.0f, 960.0f};
  float targetScaleFactor = 1.0f;
  float scaleFactor = 1.0f;
  float width = 1.0f;
  float height = 1.0f;
  engine::Handle<engine::ui::CanvasScaler> canvasScaler;  // unset: the one on its object

  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float target);

 protected:
  void Update() override;
};
