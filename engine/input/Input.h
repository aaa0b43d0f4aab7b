#pragma once
// Pointer, touch and key input. A front end (the desktop window, the headless script runner,
// a test) injects raw events whenever they arrive; the input step of the frame (step 2) turns
// the events queued so far into this frame's state, which stays the same for the whole frame.
//
// Events are taken in the order they were injected. A frame takes at most one press and one
// release of each button, key and finger: a second press of the same button, or the release
// of a finger that went down in this same frame, waits for the next frame together with every
// event after it, so a quick tap is still seen as a press and then a release.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

enum class TouchAction { Down, Move, Up, Cancel };

class Input {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;  // left, right, middle
  // Finger ids of the wheel's synthetic pinch; real fingers use small ids.
  static constexpr int kPinchFingerA = 1000, kPinchFingerB = 1001;
  static constexpr float kPinchSpan = 200.0f;      // pixels between the two synthetic fingers
  static constexpr float kPinchStepFactor = 0.1f;  // a notch moves them 10 % apart or together

  // --- this frame's state -------------------------------------------------------------
  static int touchCount();
  // Touches in the order their fingers went down; an index out of range gives a cancelled,
  // empty touch.
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Whether any mouse event was ever injected (a phone has no mouse).
  static bool mousePresent();
  static glm::vec2 mousePosition();
  // Wheel notches this frame; y > 0 is the wheel turned away from the player.
  static glm::vec2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKeyDown();
  // Takes this frame's press and release of a key: whoever reads it later in the frame sees
  // neither (an overlay that owns the back key while it is up).
  static void TakeKey(Key key);

  // The game never runs inside an editor.
  static constexpr bool isEditor() { return false; }

  // The left button's moves, presses and releases of this frame, in order, for the event
  // system, which replays them so a press and a release on one frame are both seen.
  struct MouseSample {
    enum class Kind { Move, Down, Up };
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};
  };
  static const std::vector<MouseSample>& MouseSamples();

  // --- injection ----------------------------------------------------------------------
  static void InjectMouseMove(glm::vec2 position);
  static void InjectMouseButton(int button, bool down, glm::vec2 position);
  static void InjectMouseButton(int button, bool down);  // at the pointer's last position
  static void InjectWheel(float notches);
  static void InjectWheel(float notches, glm::vec2 position);
  static void InjectKey(Key key, bool down);
  static void InjectTouch(int fingerId, TouchAction action, glm::vec2 position, bool synthetic = false);
  // Events injected after this are taken no earlier than the next frame.
  static void InjectFrameBreak();
  // The desktop wheel as a pinch: two synthetic touches 200 px apart round `centre` go down,
  // move apart (notches > 0) or together by 10 % a notch over the next frame, then end.
  static void InjectPinch(float notches, glm::vec2 centre);

  // --- the frame ----------------------------------------------------------------------
  // The input step: called by the frame hook, before the UI's event system.
  static void Update();
  // Installs the frame's input hook when it is missing (at first use and after
  // Engine::Reset, which drops every hook; state left from before a reset is cleared).
  static void EnsureFrameHook();
  // Work run in the input hook right after Update (the UI's event system). Kept across
  // Engine::Reset.
  static void AddAfterInputStep(std::function<void()> step);
  // Clears every queued event and all state (tests).
  static void Reset();

  // Events still queued for later frames.
  static std::size_t PendingEventCount();
};

}  // namespace engine
