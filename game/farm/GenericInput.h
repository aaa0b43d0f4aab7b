#pragma once
// The touch adapter: every frame it copies up to five of the platform's touches, or the
// mouse as one touch, into ten reused slots, so that the camera and the world tap router
// read one shape of input on the phone and on the desktop.
//
// The slots are filled once a frame: in Update, or earlier by a reader that calls Refresh
// first (a reader whose Update may run before this one's).

#include <array>
#include <cstdint>
#include <deque>

#include "engine/objects/Component.h"
#include "game/farm/MyInput.h"

class GenericInput : public engine::Component {
 public:
  static constexpr int kSlotCount = 10;
  static constexpr int kMaxTouches = 5;
  // Below this squared movement (pixels) a held mouse counts as stationary.
  static constexpr float kStationarySqrMagnitude = 9.9999994e-11f;

  void Update() override { Refresh(); }
  // Fills the slots from this frame's input; later calls in the same frame do nothing.
  void Refresh();

  std::array<MyInput, kSlotCount> touches{};
  int touchCount = 0;  // slots in use this frame (0 to 5)

 private:
  void ReadTouches();
  void ReadMouse();

  std::int64_t refreshedFrame_ = -1;
  // The left button as the slot sees it, one state a frame. A press and its release in one
  // frame (a quick click, a scripted tap) are played over two frames, so the slot still
  // shows a touch that began and then ended.
  std::deque<bool> mouseStates_;
  bool mouseHeld_ = false;
};
