/*
 * Turns the platform's touches, or the mouse when there are none, into the same slot records.
 * Refresh lets the first call of a frame through and picks the source; both readers measure
 * movement against the position the slot kept from its previous fill. Slots from touchCount
 * upwards keep old values, so readers have to stop at that count.
 */
#include "game/farm/GenericInput.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void GenericInput::Refresh() {
  const std::int64_t frame = static_cast<std::int64_t>(engine::Time::FrameCount());
  // A second pass in one frame would measure against the position just stored, giving zero
  // movement, and would use up another queued mouse state.
  if (frame == refreshedFrame_) return;
  refreshedFrame_ = frame;
  if (engine::Input::touchCount() > 0)
    ReadTouches();
  else
    ReadMouse();
}

void GenericInput::ReadTouches() {
  touchCount = std::min(engine::Input::touchCount(), kMaxTouches);
  for (int i = 0; i < touchCount; ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    MyInput& slot = touches[static_cast<std::size_t>(i)];
    // Touches are stored by list place, so a slot can pass to another finger. Restarting from the
    // new position keeps the distance between the two fingers from counting as movement.
    if (touch.phase == engine::TouchPhase::Began || touch.fingerId != slot.fingerId) {
      slot.totalMovement = glm::vec2(0.0f);
      slot.position = touch.position;
    }
    slot.deltaPosition = touch.position - slot.position;
    // Adds signed steps, so moving 10 right and 5 back leaves 5, not 15.
    slot.totalMovement += slot.deltaPosition;
    slot.deltaTime = touch.deltaTime;
    slot.phase = touch.phase;
    slot.lastPosition = slot.position;
    slot.position = touch.position;
    slot.fingerId = touch.fingerId;
    slot.synthetic = touch.synthetic;
  }
}

void GenericInput::ReadMouse() {
  // This frame's button changes, in the order they happened. The input step takes at most
  // one press and one release a frame: both without the button held means the press came
  // first; both with it held, the release did.
  const bool held = engine::Input::GetMouseButton(0);
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  if (down && up) {
    // A click starting from a released button queues true, then false; letting go and pressing
    // again within one frame queues false, then true.
    mouseStates_.push_back(!held);
    mouseStates_.push_back(held);
  } else if (down || up) {
    mouseStates_.push_back(held);
  } else if (mouseStates_.empty()) {
    // Without a change, the present state is queued only if nothing is waiting, so a queued
    // release is played first. The queue therefore has an entry to take below.
    mouseStates_.push_back(held);
  }
  const bool wasHeld = mouseHeld_;
  mouseHeld_ = mouseStates_.front();
  mouseStates_.pop_front();

  MyInput& slot = touches[0];
  const glm::vec2 mouse = engine::Input::mousePosition();
  slot.synthetic = false;
  if (mouseHeld_) {
    touchCount = 1;
    if (!wasHeld) {
      slot.phase = engine::TouchPhase::Began;
      slot.deltaPosition = glm::vec2(0.0f);
      slot.totalMovement = glm::vec2(0.0f);
    } else {
      slot.deltaPosition = mouse - slot.position;
      slot.phase = glm::dot(slot.deltaPosition, slot.deltaPosition) < kStationarySqrMagnitude
                       ? engine::TouchPhase::Stationary
                       : engine::TouchPhase::Moved;
      slot.totalMovement += slot.deltaPosition;
    }
  } else {
    slot.phase = engine::TouchPhase::Ended;
    slot.deltaPosition = mouse - slot.position;
    slot.totalMovement += slot.deltaPosition;
    // The release frame still counts the touch, so its end is seen.
    if (!wasHeld) touchCount = 0;
  }
  // Has to follow the delta calculations above, which still need the old position.
  slot.lastPosition = slot.position;
  slot.position = mouse;
  slot.deltaTime = engine::Time::DeltaTime();
}
