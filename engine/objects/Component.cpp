/*
 * Passes a component's enabled switch and timed routines on to the single Engine, which runs them;
 * a delayed call is simply a routine with one wait.
 */
#include "engine/objects/Component.h"

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"

namespace engine {

Component::~Component() = default;


void Component::SetEnabled(bool on) {
  if (enabledSelf_ == on) return;
  enabledSelf_ = on;
  Engine::Instance().Refresh(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Instance().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Engine::Instance().StopRoutine(handle); }
void Component::StopAllCoroutines() { Engine::Instance().StopRoutines(this); }

namespace {
// The parameters are taken by value so that the coroutine's frame owns them; references could
// dangle after the first wait.
Routine DelayedCall(std::function<void()> call, float seconds, bool realTime) {
  if (realTime)
    co_await WaitForSecondsRealtime(seconds);
  else
    co_await WaitForSeconds(seconds);
  call();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> call, float seconds, bool realTime) {
  return StartCoroutine(DelayedCall(std::move(call), seconds, realTime));
}

}  // namespace engine
