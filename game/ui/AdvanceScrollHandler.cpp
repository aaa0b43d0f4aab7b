/*
 * Turns the first finger's vertical movement into flags and a direction that stay readable between
 * frames. Update does the sorting, and its coroutine promotes a finger that is still down after
 * the wait to a slow drag. Lifting all fingers resets the direction, but dragged stays set until
 * ResetDrag.
 */
#include "game/ui/AdvanceScrollHandler.h"

#include "engine/input/Input.h"

void AdvanceScrollHandler::Update() {
  if (engine::Input::touchCount() == 0) {
    // A wait of a lifted finger must not turn a later touch into a slow drag.
    if (cotoutineRunning) StopCoroutine(wait_);
    cotoutineRunning = false;
    simpleDragRunning = false;
    slowdirection = 0.0f;
    direction = 1.0f;
    return;
  }
  const float dy = engine::Input::GetTouch(0).deltaPosition.y;
  if (dy < -kFlick && !simpleDragRunning) {
    dragged = true;
    direction = -1.0f;
    return;
  }
  if (dy > kFlick && !simpleDragRunning) {
    dragged = true;
    direction = 1.0f;
    return;
  }
  if (simpleDragRunning) {
    dragged = true;
    // A resting finger still reads as a slow drag: a dy of 0.4 gives direction 2 but slowdirection
    // 0.
    if (dy <= -1.0f) {
      direction = slowdirection = -2.0f;
    } else {
      direction = 2.0f;
      slowdirection = dy >= 1.0f ? 2.0f : 0.0f;
    }
  }
  if (!cotoutineRunning && !simpleDragRunning) {
    cotoutineRunning = true;
    wait_ = StartCoroutine(WaitForSlowDrag());
  }
}

engine::Routine AdvanceScrollHandler::WaitForSlowDrag() {
  co_await engine::WaitForSeconds(kSlowDragWait);
  cotoutineRunning = false;
  if (engine::Input::touchCount() > 0) simpleDragRunning = true;
}
