#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  unscaledDeltaTime_ = float(realSeconds);
  unscaledTime_ += realSeconds;
  deltaTime_ = std::min(float(realSeconds), kMaxDeltaTime) * timeScale_;
  gameTime_ += deltaTime_;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  gameTime_ = unscaledTime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.0f;
  targetFrameRate_ = 30;
  inFixedStep_ = false;
}

}  // namespace engine
