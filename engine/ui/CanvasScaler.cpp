#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screenSize.x > 0.0f) ||
      !(screenSize.y > 0.0f))
    return 1.0f;
  float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
