/*
 * Runs state machines whose states stand for timed clips. An AnimatorController holds the states,
 * transitions and parameter defaults, while each Animator keeps its own parameter values, current
 * state and time. Update advances the time, fires the events it passed, raises completed, then
 * tries the any-state transitions before the state's own, taking at most one. Changed parameter
 * values and entered states bump changes_, which with the controller's revision tells Update
 * whether transitions that failed before need testing again.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
  auto state = std::make_unique<AnimatorState>();
  state->name = std::move(name);
  // Normalised time and the event passes divide by the length, so zero or negative lengths become
  // a tiny positive one.
  state->length = length > 0.0f ? length : 0.0001f;
  state->loop = loop;
  if (defaultState_.empty()) defaultState_ = state->name;
  // Each state has its own allocation, so the returned reference and the state pointers held by
  // animators stay valid when the vector grows.
  states_.push_back(std::move(state));
  ++revision_;
  return *states_.back();
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  // Adding a name again replaces its type and default. Animators copy defaults only in
  // SetController, so values they already hold do not change.
  parameters_[std::move(name)] = {type, defaultValue};
  ++revision_;
}

void AnimatorController::AddAnyStateTransition(AnimatorTransition transition) {
  anyState_.push_back(std::move(transition));
  ++revision_;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  current_.clear();
  state_ = nullptr;
  ++changes_;
  if (!controller_) return;
  for (auto& [name, p] : controller_->Parameters()) values_[name] = p.second;
  if (!controller_->DefaultState().empty()) Enter(controller_->DefaultState(), 0.0f);
}

float Animator::Value(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

void Animator::Store(const std::string& name, float value) {
  // A name never set reads as 0, which is what the new entry holds before the store.
  float& slot = values_[name];
  // Storing an equal value leaves changes_ alone, so setting the same bool every frame does not
  // force the transitions to be tested again.
  if (!(slot == value)) ++changes_;  // NaN counts as a change
  slot = value;
}

void Animator::SetTrigger(const std::string& name) { Store(name, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { Store(name, 0.0f); }
void Animator::SetBool(const std::string& name, bool value) { Store(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const { return Value(name) != 0.0f; }
void Animator::SetInteger(const std::string& name, int value) { Store(name, float(value)); }
// Every parameter is kept as a float, so this rounds to the nearest integer: a stored 2.6 reads as
// 3.
int Animator::GetInteger(const std::string& name) const { return int(std::lround(Value(name))); }
void Animator::SetFloat(const std::string& name, float value) { Store(name, value); }
float Animator::GetFloat(const std::string& name) const { return Value(name); }

float Animator::normalizedTime() const {
  const AnimatorState* s = state_ ? state_ : controller_ ? controller_->FindState(current_) : nullptr;
  return s ? time_ / s->length : 0.0f;
}

const AnimatorState* Animator::CurrentState() {
  // A state added to the controller after it was entered is found on the next look.
  if (!state_ && controller_ && !current_.empty()) state_ = controller_->FindState(current_);
  return state_;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Warningf("Animator on '{}' has no state '{}'", gameObject()->Name(), state);
    return;
  }
  // Enter takes seconds: normalised 0.5 in a 2 s state starts at 1 s.
  Enter(state, normalizedTime * s->length);
}

void Animator::OnEnable() {
  // Enters the default state only when none is current, so enabling the object again resumes where
  // it was. It also serves a controller that had no default state when it was set.
  if (controller_ && current_.empty() && !controller_->DefaultState().empty()) Enter(controller_->DefaultState(), 0.0f);
}

// Listeners of stateExited run while current_ still names the old state; those of stateEntered run
// once the name, time and completion flag are those of the new one.
void Animator::Enter(const std::string& state, float time) {
  if (!current_.empty()) stateExited.Raise(current_);
  current_ = state;
  state_ = controller_ ? controller_->FindState(current_) : nullptr;
  ++changes_;
  time_ = time;
  completedSent_ = false;
  stateEntered.Raise(current_);
}

bool Animator::Holds(const AnimatorCondition& c) const {
  float v = Value(c.parameter);
  switch (c.mode) {
    case AnimatorCondition::Mode::If: return v != 0.0f;
    case AnimatorCondition::Mode::IfNot: return v == 0.0f;
    case AnimatorCondition::Mode::Greater: return v > c.threshold;
    case AnimatorCondition::Mode::Less: return v < c.threshold;
    // Both sides are rounded, so a float that is slightly off still equals its integer: 2.9999
    // matches a threshold of 3.
    case AnimatorCondition::Mode::Equals: return std::lround(v) == std::lround(c.threshold);
    case AnimatorCondition::Mode::NotEqual: return std::lround(v) != std::lround(c.threshold);
  }
  return false;
}

bool Animator::TryTransitions(const std::vector<AnimatorTransition>& transitions, float normalized,
                              float& nextExitTime) {
  for (const AnimatorTransition& t : transitions) {
    if (t.to == current_ && !t.canTransitionToSelf) continue;
    if (t.exitTime && normalized < *t.exitTime) {
      // Keeps the least exit time still ahead, whatever the conditions say, so Update knows when a
      // new test could matter.
      nextExitTime = std::min(nextExitTime, *t.exitTime);
      continue;
    }
    bool ok = true;
    for (const AnimatorCondition& c : t.conditions) ok = ok && Holds(c);
    if (!ok) continue;
    // Triggers are used up by the transition that took them.
    for (const AnimatorCondition& c : t.conditions) {
      // Only parameters declared as triggers are reset; a bool or number keeps its value after the
      // transition.
      auto p = controller_->Parameters().find(c.parameter);
      if (p != controller_->Parameters().end() && p->second.first == AnimatorParameterType::Trigger)
        Store(c.parameter, 0.0f);
    }
    if (!controller_->FindState(t.to)) return false;
    Enter(t.to, 0.0f);
    return true;
  }
  return false;
}

void Animator::FireEvents(const AnimatorState& state, float from, float to, bool toTheEnd) {
  // toTheEnd lets an empty step through, so a state entered right at its end still fires the
  // events placed there.
  if (state.events.empty() || (to <= from && !toTheEnd)) return;
  // The receivers are looked up when the first event fires (nothing has run before it).
  std::vector<AnimationEventReceiver*> receivers;
  bool looked = false;
  for (const AnimationEvent& e : state.events) {
    // An event fires each pass over its time, loops included.
    float t = e.time;
    if (state.loop) {
      // Moves the event to its first occurrence at or after from. With length 2, a step from 3.9
      // to 4.1 and an event at 0.05, passes is 1, t becomes 2.05 and then 4.05, so it fires.
      float passes = std::floor(from / state.length);
      t += passes * state.length;
      if (t < from) t += state.length;
    }
    // The range leaves out its end, so an event exactly at to fires on the next step and not
    // twice. A state that stops has no next step, so its last one includes the end.
    if (t >= from && (t < to || (toTheEnd && t <= to))) {
      if (!looked) {
        receivers = gameObject()->GetComponents<AnimationEventReceiver>();
        looked = true;
      }
      for (AnimationEventReceiver* r : receivers) r->OnAnimationEvent(e);
    }
  }
}

void Animator::Update() {
  if (!controller_ || current_.empty()) return;
  const AnimatorState* state = CurrentState();
  if (!state) return;
  float before = time_;
  time_ += Time::DeltaTime() * speed * state->speed;
  bool reachedEnd = !state->loop && time_ >= state->length;
  // Clamping holds the normalised time at exactly 1, which lets an exit time of 1 pass.
  if (reachedEnd) time_ = state->length;
  // A finished state stays clamped at its end and reachedEnd is true on each later frame; without
  // this check its end events would fire every time.
  if (!completedSent_) FireEvents(*state, before, time_, reachedEnd);
  float normalized = time_ / state->length;
  if (!state->loop && time_ >= state->length && !completedSent_) {
    completedSent_ = true;
    completed.Raise(current_);
  }
  // Skips the tests while nothing that decides them has changed. If exit times 0.5 and 0.8 were
  // pending at 0.3, the next test waits for 0.5. The transition count is compared because a
  // transition appended through the reference from AddState does not move the revision.
  if (tested_.changes == changes_ && tested_.revision == controller_->Revision() && tested_.state == state &&
      tested_.stateTransitions == state->transitions.size() && normalized < tested_.nextExitTime)
    return;
  const std::uint64_t changesBefore = changes_;
  // Infinity stands for no pending exit time, so then only a change brings another test.
  float nextExitTime = std::numeric_limits<float>::infinity();
  if (TryTransitions(controller_->AnyStateTransitions(), normalized, nextExitTime)) return;
  if (TryTransitions(state->transitions, normalized, nextExitTime)) return;
  // A failed transition that used up a trigger changed a value mid-test: test again.
  if (changes_ != changesBefore) return;
  tested_ = {changes_, controller_->Revision(), state, state->transitions.size(), nextExitTime};
}

}  // namespace engine
