#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  unscaledDeltaTime_ = float(realSeconds);
  unscaledTime_ += realSeconds;
  double step = std::min(realSeconds, double(kMaxDeltaTime)) * double(timeScale_);
  deltaTime_ = float(step);
  gameTime_ += step;  // summed in double, so 300 steps of 1/30 make 10 s
  // The first frame starts the average at its own step rather than climbing from zero.
  smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + kSmoothDeltaFactor * (deltaTime_ - smoothDeltaTime_);
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = smoothDeltaTime_ = 0.0f;
  gameTime_ = unscaledTime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.0f;
  targetFrameRate_ = 30;
  inFixedStep_ = false;
}

}  // namespace engine
