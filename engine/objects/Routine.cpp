/*
 * Records in a coroutine's promise what it waits for.
 */
#include "engine/objects/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void Routine::await_suspend(Handle parent) noexcept {
  // Only links the two: the child is not resumed here, and control returns to whoever resumed the
  // parent.
  parent.promise().child = handle_;
  handle_.promise().parent = parent;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.setFrame = Time::FrameCount();
  switch (kind) {
    case WaitKind::GameSeconds: p.due = Time::GameTime() + seconds; break;
    case WaitKind::RealSeconds: p.due = Time::UnscaledTime() + seconds; break;
    default: p.due = 0.0; break;
  }
  p.condition = std::move(condition);
}

}  // namespace engine
