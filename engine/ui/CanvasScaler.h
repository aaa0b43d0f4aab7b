#pragma once
// Sets its canvas's scale factor from the screen: a constant factor, or the screen's size
// against a reference resolution (740 x 960 portrait), the width and height ratios blended in
// log space by matchWidthOrHeight (0 follows the width, 1 the height, 0.5 half-way).

#include <glm/vec2.hpp>

#include "engine/objects/Component.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  glm::vec2 referenceResolution{740.0f, 960.0f};
  float matchWidthOrHeight = 0.5f;

  // The factor for a canvas covering `screenSize` pixels; 1 for unusable settings.
  float ComputeScaleFactor(glm::vec2 screenSize) const;

  // The enabled scaler on an object, if any (a canvas asks every refresh: the list of enabled
  // scalers is short, where a component search casts every component of the object).
  static CanvasScaler* EnabledOn(const GameObject* object);

  ~CanvasScaler() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The last blend worked out: the canvas asks every frame, and the screen seldom changes.
  mutable glm::vec2 lastSize_{0.0f}, lastReference_{0.0f};
  mutable float lastMatch_ = 0.0f, lastFactor_ = 0.0f;
};

}  // namespace engine::ui
