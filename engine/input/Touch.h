#pragma once
// One finger on the screen, as the input step reports it for the current frame.

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // since the previous frame; zero when it began
  float deltaTime = 0.0f;         // real seconds since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
  int tapCount = 1;
  // Made by the engine (the desktop wheel's pinch), not by a finger: the UI ignores it.
  bool synthetic = false;
};

}  // namespace engine
