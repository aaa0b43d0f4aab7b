/*
 * Turns a timer and the carousel's position into animator parameters, and the animator's state
 * changes into clips. Awake subscribes PlayClip to the animator's state event and OnDestroy
 * removes it, while Update counts the time until SetAnimationID is due.
 */
#include "game/farm/DragonAnimationController.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "game/ui/ScrollRectSnapStatic.h"

void DragonAnimationController::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  if (engine::Animator* a = anim.Get()) {
    a->stateEntered.Subscribe(this, &DragonAnimationController::PlayClip);
    subscribed_ = true;
  }
}

void DragonAnimationController::OnDestroy() {
  // The animator may already be gone, and then there is nothing to unsubscribe from.
  if (engine::Animator* a = anim.Get(); a && subscribed_) a->stateEntered.Unsubscribe(this, &DragonAnimationController::PlayClip);
  subscribed_ = false;
}

void DragonAnimationController::PlayClip(const std::string& state) {
  if (auto* clips = GetComponent<engine::Animation>()) clips->Play(state);
}

void DragonAnimationController::Update() {
  timer += engine::Time::DeltaTime();
  if (timer > kPickSeconds) SetAnimationID();
}

void DragonAnimationController::DragonPurchased() {
  if (engine::Animator* a = anim.Get()) a->SetBool(kPurchasedParameter, true);
}

void DragonAnimationController::SetAnimationID() {
  engine::Animator* a = anim.Get();
  if (!a) return;
  // The greeting's flag holds only until the next pick, so the greeting does not start over.
  a->SetBool(kPurchasedParameter, false);
  const ScrollRectSnapStatic* snap = scrollSnap.Get();
  if (index == -1 || (snap && snap->currentItemNum == index)) {
    timer = 0.0f;
    a->SetInteger(kIdParameter, engine::Random::Range(1, 4));
  } else {
    // The timer stays above the second, so a model scrolled to the centre joins at once.
    a->SetInteger(kIdParameter, 0);
  }
}
