/*
 * Queues raw input events and turns them once a frame into a snapshot that the getters read. The
 * Inject functions append to the queue; Update, run by a hook on the engine's input stage, drops
 * the last frame's one-frame flags, applies events in order until one has to wait or a frame break
 * is met, and then rebuilds the touch list. All of this lives in one static State, while the
 * after-input steps sit in a list of their own so that clearing the state keeps them. Nothing is
 * locked, so injecting, reading and updating belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"

namespace engine {

namespace {

// One shape for every kind of event; the type decides which of the fields mean anything.
struct RawEvent {
  enum class Type { MouseMove, MouseButton, Wheel, Key, Touch, FrameBreak };
  Type type = Type::FrameBreak;
  glm::vec2 position{0.0f};
  // False for button and wheel events injected without a place, which then leave the pointer where
  // it is.
  bool hasPosition = false;
  int button = 0;  // mouse button, finger id or key
  bool down = false;
  float amount = 0.0f;
  TouchAction action = TouchAction::Down;
  bool synthetic = false;
};

struct Finger {
  int id = 0;
  glm::vec2 position{0.0f};
  // Where the finger was when the last frame ended; the difference from position becomes the
  // touch's deltaPosition.
  glm::vec2 previous{0.0f};
  bool synthetic = false;
  bool began = false;  // went down this frame
  bool ended = false;  // went up (or was cancelled) this frame
  bool canceled = false;
};

constexpr int kKeyCount = int(Key::Count);

struct State {
  std::deque<RawEvent> queue;

  std::vector<Finger> fingers;      // down, in the order they went down
  std::vector<int> ignoredFingers;  // beyond the tenth; dropped until they lift
  std::vector<Touch> touches;

  bool mousePresent = false;
  glm::vec2 mousePosition{0.0f};
  glm::vec2 wheel{0.0f};
  // Held lasts from press to release, while down and up are wiped at the start of each Update.
  std::array<bool, Input::kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  std::vector<Input::MouseSample> samples;

  std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{};

  void Clear() { *this = State{}; }
};

State& S() {
  static State state;
  return state;
}

std::vector<std::function<void()>>& AfterSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}

// The hook's guard: when Engine::Reset (or anyone) drops the hook, its captured guard dies
// and tells us to clear and install again on next use.
bool hookInstalled = false;
// Set when a guard dies and read by EnsureFrameHook, which then clears the state before installing
// a new hook.
bool stateStale = false;
struct HookGuard {
  ~HookGuard() {
    hookInstalled = false;
    stateStale = true;
  }
};

// These two checks guard the array indexing. The Inject functions drop invalid buttons and keys
// before queueing, so Apply can index without testing again.
bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }
bool ValidKey(Key k) { return int(k) > int(Key::None) && int(k) < kKeyCount; }

Finger* FindFinger(int id) {
  for (Finger& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

void Enqueue(RawEvent e) {
  // Comes before the push: installing the hook may clear stale state, queue included, and would
  // take the new event with it.
  Input::EnsureFrameHook();
  S().queue.push_back(e);
}

// Applies one event to this frame's state; false when it must wait for the next frame.
bool Apply(const RawEvent& e) {
  State& s = S();
  switch (e.type) {
    case RawEvent::Type::FrameBreak:
      return true;  // handled by the caller
    case RawEvent::Type::MouseMove:
      s.mousePresent = true;
      s.mousePosition = e.position;
      s.samples.push_back({Input::MouseSample::Kind::Move, e.position});
      return true;
    case RawEvent::Type::MouseButton: {
      int b = e.button;
      if (e.hasPosition) s.mousePosition = e.position;
      s.mousePresent = true;
      if (e.down) {
        if (s.buttonHeld[b]) return true;   // a repeated press while held: nothing new
        // Press, release, press in one frame: the release has cleared the held flag but the down
        // flag is still set, so the second press stays queued and shows up as a new press next
        // frame.
        if (s.buttonDown[b]) return false;  // a second press this frame waits
        s.buttonHeld[b] = s.buttonDown[b] = true;
        if (b == 0) s.samples.push_back({Input::MouseSample::Kind::Down, s.mousePosition});
      } else {
        if (!s.buttonHeld[b]) return true;  // a release without a press
        // Unlike a finger, a button may be pressed and released in the same frame. Down and up are
        // then both true while held is already false, so code that polls only the held flag misses
        // the click.
        s.buttonHeld[b] = false;
        s.buttonUp[b] = true;
        if (b == 0) s.samples.push_back({Input::MouseSample::Kind::Up, s.mousePosition});
      }
      return true;
    }
    case RawEvent::Type::Wheel:
      s.mousePresent = true;
      if (e.hasPosition) s.mousePosition = e.position;
      // Several wheel events in a frame add up: 1, 1 and -1 give 1.
      s.wheel.y += e.amount;
      return true;
    case RawEvent::Type::Key: {
      int k = e.button;
      if (e.down) {
        if (s.keyHeld[k]) return true;  // auto-repeat
        if (s.keyDown[k]) return false;
        s.keyHeld[k] = s.keyDown[k] = true;
      } else {
        if (!s.keyHeld[k]) return true;
        s.keyHeld[k] = false;
        s.keyUp[k] = true;
      }
      return true;
    }
    case RawEvent::Type::Touch: {
      int id = e.button;
      // Checked first, so a finger that was turned away stays unseen for its whole contact, even
      // if a place frees up meanwhile. Its lift removes the id, and its next touch is judged
      // afresh.
      auto ignored = std::find(s.ignoredFingers.begin(), s.ignoredFingers.end(), id);
      if (ignored != s.ignoredFingers.end()) {
        if (e.action == TouchAction::Up || e.action == TouchAction::Cancel) s.ignoredFingers.erase(ignored);
        return true;
      }
      Finger* f = FindFinger(id);
      switch (e.action) {
        case TouchAction::Down:
          if (f) return f->ended ? false : true;  // a new touch of a finger that just lifted waits
          if (int(s.fingers.size()) >= Input::kMaxTouches) {
            s.ignoredFingers.push_back(id);
            return true;
          }
          // The previous position starts equal to the current one, and began is the one flag set.
          s.fingers.push_back({id, e.position, e.position, e.synthetic, true, false, false});
          return true;
        case TouchAction::Move:
          if (f && !f->ended) {
            f->position = e.position;
            if (f->began) f->previous = e.position;  // a touch's first frame has no movement
          }
          return true;
        case TouchAction::Up:
        case TouchAction::Cancel:
          // A lift for a finger that is not known, or has already ended this frame, is dropped
          // instead of holding up the queue.
          if (!f || f->ended) return true;
          if (f->began) return false;  // seen down for one frame before it lifts
          f->ended = true;
          f->canceled = e.action == TouchAction::Cancel;
          f->position = e.position;
          return true;
      }
      return true;
    }
  }
  return true;
}

}  // namespace

// --- state --------------------------------------------------------------------------------

int Input::touchCount() {
  EnsureFrameHook();
  return int(S().touches.size());
}

const Touch& Input::GetTouch(int index) {
  EnsureFrameHook();
  static const Touch none{};
  const auto& t = S().touches;
  return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : none;
}

// Update refills this same vector, so a reference kept across frames shows the newer frame's
// touches; copy it to keep the old ones.
const std::vector<Touch>& Input::touches() {
  EnsureFrameHook();
  return S().touches;
}

bool Input::mousePresent() {
  EnsureFrameHook();
  return S().mousePresent;
}
glm::vec2 Input::mousePosition() {
  EnsureFrameHook();
  return S().mousePosition;
}
glm::vec2 Input::mouseScrollDelta() {
  EnsureFrameHook();
  return S().wheel;
}
bool Input::GetMouseButton(int button) {
  EnsureFrameHook();
  return ValidButton(button) && S().buttonHeld[std::size_t(button)];
}
bool Input::GetMouseButtonDown(int button) {
  EnsureFrameHook();
  return ValidButton(button) && S().buttonDown[std::size_t(button)];
}
bool Input::GetMouseButtonUp(int button) {
  EnsureFrameHook();
  return ValidButton(button) && S().buttonUp[std::size_t(button)];
}

bool Input::GetKey(Key key) {
  EnsureFrameHook();
  return ValidKey(key) && S().keyHeld[std::size_t(key)];
}
bool Input::GetKeyDown(Key key) {
  EnsureFrameHook();
  return ValidKey(key) && S().keyDown[std::size_t(key)];
}
bool Input::GetKeyUp(Key key) {
  EnsureFrameHook();
  return ValidKey(key) && S().keyUp[std::size_t(key)];
}
void Input::TakeKey(Key key) {
  EnsureFrameHook();
  if (!ValidKey(key)) return;
  // The held flag stays as it is, so GetKey still reports the key, and a release in a later frame
  // is still seen by GetKeyUp.
  S().keyDown[std::size_t(key)] = false;
  S().keyUp[std::size_t(key)] = false;
}
// Counts the three mouse buttons as keys, but not touches.
bool Input::anyKeyDown() {
  EnsureFrameHook();
  const auto& d = S().keyDown;
  return std::any_of(d.begin(), d.end(), [](bool b) { return b; }) || S().buttonDown[0] || S().buttonDown[1] ||
         S().buttonDown[2];
}

const std::vector<Input::MouseSample>& Input::MouseSamples() {
  EnsureFrameHook();
  return S().samples;
}

// --- injection ----------------------------------------------------------------------------

void Input::InjectMouseMove(glm::vec2 position) {
  RawEvent e;
  e.type = RawEvent::Type::MouseMove;
  e.position = position;
  e.hasPosition = true;
  Enqueue(e);
}

void Input::InjectMouseButton(int button, bool down, glm::vec2 position) {
  if (!ValidButton(button)) return;
  RawEvent e;
  e.type = RawEvent::Type::MouseButton;
  e.button = button;
  e.down = down;
  e.position = position;
  e.hasPosition = true;
  Enqueue(e);
}

// The position is settled when the event is applied, not when it is injected, so moves queued
// before it count.
void Input::InjectMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  RawEvent e;
  e.type = RawEvent::Type::MouseButton;
  e.button = button;
  e.down = down;
  Enqueue(e);
}

void Input::InjectWheel(float notches) {
  // A NaN or infinite amount would spoil the whole frame's wheel total, and zero would add
  // nothing.
  if (!std::isfinite(notches) || notches == 0.0f) return;
  RawEvent e;
  e.type = RawEvent::Type::Wheel;
  e.amount = notches;
  Enqueue(e);
}

void Input::InjectWheel(float notches, glm::vec2 position) {
  if (!std::isfinite(notches) || notches == 0.0f) return;
  RawEvent e;
  e.type = RawEvent::Type::Wheel;
  e.amount = notches;
  e.position = position;
  e.hasPosition = true;
  Enqueue(e);
}

void Input::InjectKey(Key key, bool down) {
  if (!ValidKey(key)) return;
  RawEvent e;
  e.type = RawEvent::Type::Key;
  e.button = int(key);
  e.down = down;
  Enqueue(e);
}

// Finger ids need no range check: they are looked up by value and never used as an index.
void Input::InjectTouch(int fingerId, TouchAction action, glm::vec2 position, bool synthetic) {
  RawEvent e;
  e.type = RawEvent::Type::Touch;
  e.button = fingerId;
  e.action = action;
  e.position = position;
  e.synthetic = synthetic;
  Enqueue(e);
}

void Input::InjectFrameBreak() {
  RawEvent e;
  e.type = RawEvent::Type::FrameBreak;
  Enqueue(e);
}

void Input::InjectPinch(float notches, glm::vec2 centre) {
  if (!std::isfinite(notches) || notches == 0.0f) return;
  // Compounded per notch, so several notches never bring the fingers to or past each other.
  float factor = notches > 0 ? std::pow(1.0f + kPinchStepFactor, notches) : std::pow(1.0f - kPinchStepFactor, -notches);
  // One notch gives a factor of 1.1, so each finger goes from 100 to 110 pixels off the centre and
  // the gap from 200 to 220. Two notches give 1.21 and a gap of 242; minus two give 0.81 and a gap
  // of 162.
  float half = kPinchSpan * 0.5f, moved = half * factor;
  // The pinch starts on a frame of its own, so the fingers are seen down before they move.
  InjectFrameBreak();
  InjectTouch(kPinchFingerA, TouchAction::Down, centre - glm::vec2(half, 0), true);
  InjectTouch(kPinchFingerB, TouchAction::Down, centre + glm::vec2(half, 0), true);
  InjectFrameBreak();
  InjectTouch(kPinchFingerA, TouchAction::Move, centre - glm::vec2(moved, 0), true);
  InjectTouch(kPinchFingerB, TouchAction::Move, centre + glm::vec2(moved, 0), true);
  InjectFrameBreak();
  // Lifts where the move ended, so the closing frame adds no movement of its own. The break after
  // it keeps later events out of that frame.
  InjectTouch(kPinchFingerA, TouchAction::Up, centre - glm::vec2(moved, 0), true);
  InjectTouch(kPinchFingerB, TouchAction::Up, centre + glm::vec2(moved, 0), true);
  InjectFrameBreak();
}

// --- the frame ----------------------------------------------------------------------------

void Input::Update() {
  EnsureFrameHook();
  State& s = S();
  // Last frame's ended touches are gone; last frame's presses and releases are over.
  std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
  for (Finger& f : s.fingers) {
    f.began = false;
    // Done before any event is applied, so the delta covers all of this frame's moves together.
    f.previous = f.position;
  }
  s.buttonDown = {};
  s.buttonUp = {};
  s.keyDown = {};
  s.keyUp = {};
  s.wheel = {0.0f, 0.0f};
  s.samples.clear();

  // A break at the head only separates this frame from the previous one.
  while (!s.queue.empty() && s.queue.front().type == RawEvent::Type::FrameBreak) s.queue.pop_front();
  while (!s.queue.empty()) {
    const RawEvent& e = s.queue.front();
    if (e.type == RawEvent::Type::FrameBreak) {
      s.queue.pop_front();
      break;
    }
    // The waiting event stays at the head and holds back everything behind it, which keeps the
    // order of injection intact across frames.
    if (!Apply(e)) break;
    s.queue.pop_front();
  }

  // Unscaled, so slowing or stopping game time does not change the time reported with a touch.
  float dt = Time::UnscaledDeltaTime();
  s.touches.clear();
  for (const Finger& f : s.fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.synthetic = f.synthetic;
    t.deltaTime = dt;
    if (f.began) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = f.position - f.previous;
      if (f.ended)
        t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      else
        t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    s.touches.push_back(t);
  }
}

void Input::EnsureFrameHook() {
  if (hookInstalled) return;
  if (stateStale) {
    S().Clear();
    stateStale = false;
  }
  // The guard is held by shared pointer, so copies of the hook share it and it dies with the last
  // of them, not with a temporary copy.
  Engine::Instance().SetStageHook(FrameStage::Input, [guard = std::make_shared<HookGuard>()] {
    Input::Update();
    for (auto& step : AfterSteps()) {
      // Each step has its own try block, so one that throws is logged and the steps after it still
      // run.
      try {
        step();
      } catch (...) {
        Log::CurrentException();
      }
    }
  });
  // Set after the call: replacing an older hook of ours runs its guard's destructor.
  hookInstalled = true;
  // The replaced guard's destructor raises this flag too, although the state it refers to has just
  // been dealt with.
  stateStale = false;
}

// Steps run in the order they were added, and one added twice runs twice. Add them from outside a
// step: the hook is walking this vector while steps run, and growing it would invalidate that
// walk.
void Input::AddAfterInputStep(std::function<void()> step) { AfterSteps().push_back(std::move(step)); }

void Input::Reset() {
  // Forgets the mouse as well, so mousePresent is false until the next mouse event. The
  // after-input steps remain.
  S().Clear();
  EnsureFrameHook();
}

// Frame breaks still in the queue are counted too.
std::size_t Input::PendingEventCount() { return S().queue.size(); }

}  // namespace engine
