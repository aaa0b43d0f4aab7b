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
  if (lastFactor_ > 0.0f && screenSize == lastSize_ && referenceResolution == lastReference_ &&
      matchWidthOrHeight == lastMatch_)
    return lastFactor_;
  float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
  lastSize_ = screenSize;
  lastReference_ = referenceResolution;
  lastMatch_ = matchWidthOrHeight;
  lastFactor_ = factor;
  return factor;
}

}  // namespace engine::ui
