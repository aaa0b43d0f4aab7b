/*
 * Writes an animator's integer parameter when one named state is entered or left, by listening to
 * the animator's events while enabled.
 */
#include "game/ui/ResetAnimationState.h"

#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"

void ResetAnimationState::OnEnable() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) {
    a->stateEntered.Subscribe(this, &ResetAnimationState::OnStateEnter);
    a->stateExited.Subscribe(this, &ResetAnimationState::OnStateExit);
    // Remembers the animator subscribed to, so OnDisable leaves that same one even if the public
    // field has been pointed elsewhere meanwhile.
    listened_ = a;
  }
}

void ResetAnimationState::OnDisable() {
  if (engine::Animator* a = listened_.Get()) {
    a->stateEntered.Unsubscribe(this, &ResetAnimationState::OnStateEnter);
    a->stateExited.Unsubscribe(this, &ResetAnimationState::OnStateExit);
  }
  listened_ = nullptr;
}

void ResetAnimationState::OnStateEnter(const std::string& entered) {
  // The events report each state of the animator, so others are filtered out by name.
  if (entered != state || dontSetIndexOnEnter) return;
  if (engine::Animator* a = listened_.Get()) a->SetInteger(stateName, stateIndexOnEnter);
}

void ResetAnimationState::OnStateExit(const std::string& exited) {
  if (exited != state || dontSetIndexOnExit) return;
  if (engine::Animator* a = listened_.Get()) a->SetInteger(stateName, stateIndexOnExit);
}
