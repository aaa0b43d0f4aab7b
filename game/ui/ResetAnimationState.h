#pragma once
// Keeps an animator's integer parameter in step with one of its states: on entering the
// state it takes stateIndexOnEnter, on leaving it stateIndexOnExit (each unless told not to).
// It sits beside the animator and listens for that state.

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
}

class ResetAnimationState : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;  // unset: the one on its object
  std::string state;                          // the animator state it belongs to
  std::string stateName;                      // the integer parameter's name
  int stateIndexOnEnter = 0;
  int stateIndexOnExit = 0;
  bool dontSetIndexOnEnter = false;
  bool dontSetIndexOnExit = false;

  void OnStateEnter(const std::string& entered);
  void OnStateExit(const std::string& exited);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::Animator> listened_;
};
