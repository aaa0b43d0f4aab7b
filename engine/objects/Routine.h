#pragma once
// Timed routines: C++20 coroutines hosted by a component, run by the engine after the
// frame's updates. A routine awaits game seconds, real seconds, the next frame, a
// condition, or another routine (which then runs to its end first).
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame();
//   }
//   host->StartCoroutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Condition };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double due = 0.0;              // game or real time at which the wait ends
    std::int64_t setFrame = 0;     // frame in which the wait was set
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;   // routine being awaited
    std::coroutine_handle<promise_type> parent;  // routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return bool(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits this many game seconds (scaled by the time scale).
inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Waits this many real seconds; it ends even when the time scale is 0.
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Condition, 0.0, std::move(condition)};
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {WaitKind::Condition, 0.0, [c = std::move(condition)] { return !c(); }};
}

// Identifies a started routine, to stop it.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
