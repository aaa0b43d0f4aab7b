#pragma once
// One touch slot of the touch adapter: where the finger is, how it moved and what the world
// tap router found under it when it went down.

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"
#include "game/ui/IsoObject.h"

class MyInput {
 public:
  MyInput() = default;
  MyInput(glm::vec2 deltaPosition, float deltaTime, engine::TouchPhase phase, glm::vec2 position)
      : deltaPosition(deltaPosition), position(position), deltaTime(deltaTime), phase(phase) {}

  glm::vec2 totalMovement{0.0f};  // summed since the touch began (pixels)
  glm::vec2 deltaPosition{0.0f};  // this frame's movement
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 lastPosition{0.0f};   // the previous frame's position
  float deltaTime = 0.0f;
  engine::TouchPhase phase = engine::TouchPhase::Canceled;
  int fingerId = 0;
  // The kind of world object the touch began on; written by the world tap router.
  IsoObject tapObject = IsoObject::None;
  // Made by the engine (the desktop wheel's pinch), not by a finger: the camera reads it,
  // but it never taps the world.
  bool synthetic = false;
};
