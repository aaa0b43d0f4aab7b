#pragma once
// The engine's clocks. Game time is scaled by the time scale and each frame's step is
// capped at a third of a second; real (unscaled) time is not. The wall clock is DateTime.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr float kFixedDeltaTime = 0.02f;

  // Game seconds of the current frame (scaled, capped); in a fixed step, the fixed step.
  static float DeltaTime() { return inFixedStep_ ? kFixedDeltaTime * timeScale_ : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  // DeltaTime smoothed over recent frames (an exponential average, each frame weighing 0.2),
  // for motion that should not stutter with one slow frame.
  static float SmoothDeltaTime() { return smoothDeltaTime_; }
  static constexpr float kSmoothDeltaFactor = 0.2f;
  // Game seconds since start-up, at the start of this frame.
  static double GameTime() { return gameTime_; }
  static double UnscaledTime() { return unscaledTime_; }
  static std::int64_t FrameCount() { return frameCount_; }

  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Frames per second the desktop front end aims at.
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 30; }

  // Called by the frame loop only.
  static void BeginFrame(double realSeconds);
  static void SetInFixedStep(bool on) { inFixedStep_ = on; }
  // Back to the start-up values (tests and a fresh engine).
  static void Reset();

 private:
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float smoothDeltaTime_ = 0.0f;
  static inline double gameTime_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline std::int64_t frameCount_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline int targetFrameRate_ = 30;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
