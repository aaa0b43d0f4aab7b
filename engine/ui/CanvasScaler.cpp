/*
 * Works out how many screen pixels a canvas unit takes, keeping the last blend with its inputs,
 * and holds the list of enabled scalers in which a canvas finds its own.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

namespace {
std::vector<CanvasScaler*>& Enabled() {
  static std::vector<CanvasScaler*> scalers;
  return scalers;
}
}  // namespace

void CanvasScaler::OnEnable() { Enabled().push_back(this); }

void CanvasScaler::OnDisable() { std::erase(Enabled(), this); }

// A scaler that goes without being disabled (the engine torn down) leaves no entry behind.
CanvasScaler::~CanvasScaler() { OnDisable(); }

CanvasScaler* CanvasScaler::EnabledOn(const GameObject* object) {
  for (CanvasScaler* s : Enabled())
    if (s->gameObject() == object) return s;
  return nullptr;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Written as negated comparisons so that NaN sizes end here too.
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screenSize.x > 0.0f) ||
      !(screenSize.y > 0.0f))
    return 1.0f;
  // A kept factor of 0 means nothing was worked out yet, as a blend of usable sizes is positive.
  if (lastFactor_ > 0.0f && screenSize == lastSize_ && referenceResolution == lastReference_ &&
      matchWidthOrHeight == lastMatch_)
    return lastFactor_;
  float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // With match 0.5, a 1480 x 960 screen against 740 x 960 has logs 1 and 0, so the factor is 2 to
  // the 0.5, about 1.414.
  const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
  lastSize_ = screenSize;
  lastReference_ = referenceResolution;
  lastMatch_ = matchWidthOrHeight;
  lastFactor_ = factor;
  return factor;
}

}  // namespace engine::ui
