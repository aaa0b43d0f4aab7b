#pragma once
// Animator state machines defined in code: states with clip lengths, transitions on
// triggers, bools, ints, floats or exit time, parameters, events at clip times that call
// named methods on the object's receivers, state enter and exit hooks, and completion.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  std::optional<float> exitTime;              // normalised time of the source state
  bool canTransitionToSelf = false;           // an any-state transition re-entering the state playing
};

// A call at a clip time to the method named `function` of the object's receivers.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string function;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of its clip
  bool loop = true;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationEvent> events;
};

class AnimatorController {
 public:
  AnimatorState& AddState(std::string name, float length, bool loop = true);
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  // Transitions taken from whatever state is playing (checked before the state's own).
  void AddAnyStateTransition(AnimatorTransition transition);
  void SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    ++revision_;
  }

  const AnimatorState* FindState(const std::string& name) const;
  const std::string& DefaultState() const { return defaultState_; }
  const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
  const std::map<std::string, std::pair<AnimatorParameterType, float>>& Parameters() const { return parameters_; }
  // Counts the changes made through the Add/Set calls above; animators re-test their
  // transitions when it moves.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::vector<std::unique_ptr<AnimatorState>> states_;
  std::map<std::string, std::pair<AnimatorParameterType, float>> parameters_;
  std::vector<AnimatorTransition> anyState_;
  std::string defaultState_;
  std::uint64_t revision_ = 0;
};

// Components that take animation events implement this.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Jumps to a state at a normalised time.
  void Play(const std::string& state, float normalizedTime = 0.0f);
  const std::string& CurrentStateName() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // Time in the current state over its length (grows past 1 for looping states).
  float normalizedTime() const;

  float speed = 1.0f;

  Event<const std::string&> stateEntered;
  Event<const std::string&> stateExited;
  // A state that does not loop reached its end.
  Event<const std::string&> completed;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool Holds(const AnimatorCondition& c) const;
  // Adds to nextExitTime the exit times the normalised time has not reached.
  bool TryTransitions(const std::vector<AnimatorTransition>& transitions, float normalized, float& nextExitTime);
  void Enter(const std::string& state, float time);
  void FireEvents(const AnimatorState& state, float from, float to, bool toTheEnd);
  float Value(const std::string& name) const;
  void Store(const std::string& name, float value);
  const AnimatorState* CurrentState();

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, float> values_;
  std::string current_;
  const AnimatorState* state_ = nullptr;  // the controller's state named current_ (null if it has none)
  float time_ = 0.0f;
  bool completedSent_ = false;

  // Transitions are decided by the parameter values, the state playing, the controller and
  // the normalised time. When all of them failed and none of the first three has changed
  // since, only the normalised time reaching a pending exit time can make one pass: until
  // then a frame does not test them again.
  struct TestedTransitions {
    std::uint64_t changes = ~std::uint64_t(0);  // changes_ when they all failed
    std::uint64_t revision = 0;                 // the controller's revision then
    const AnimatorState* state = nullptr;       // the state whose own transitions were tested
    std::size_t stateTransitions = 0;           // and how many it had
    float nextExitTime = 0.0f;                  // the least exit time still ahead of them
  };
  std::uint64_t changes_ = 0;  // bumped by every change of a parameter's value and every state entered
  TestedTransitions tested_;
};

}  // namespace engine
