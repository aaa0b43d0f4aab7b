/*
 * Plays the cart's arrival as a chain of tweens: AnimateCart scales, moves and turns it together,
 * the end of the scale tween calls PopCart, and that swells the cart and brings it back. With the
 * default durations this takes 0.5 + 0.1 + 0.1 = 0.7 seconds.
 */
#include "game/core/LoadingAnimController.h"

#include "engine/math/Rotation.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void LoadingAnimController::AnimateCart() {
  engine::Transform* t = cart.Get();
  if (!t) return;
  engine::TransformTweens::Scale(t, glm::vec3(1.0f), vehicleAnimDuration).OnComplete([this] { PopCart(); });
  engine::TransformTweens::LocalMove(t, {-24.0f, -150.0f, 0.0f}, vehicleAnimDuration);
  engine::TransformTweens::LocalRotate(t, glm::vec3(0.0f), vehicleAnimDuration);
}

void LoadingAnimController::PopCart() {
  engine::Transform* t = cart.Get();
  if (!t) return;
  // The completion below captures this handle and plain values, not the controller, and does
  // nothing if the cart has gone by then.
  engine::Handle<engine::Transform> handle(t);
  const float duration = PopCartDuration;
  const engine::Ease back = cartPopInEase;
  engine::TransformTweens::Scale(t, {cartPopScale, cartPopScale, 0.0f}, duration)
      .SetEase(cartPopOutEase)
      .OnComplete([handle, duration, back] {
        if (engine::Transform* again = handle.Get())
          engine::TransformTweens::Scale(again, glm::vec3(1.0f), duration).SetEase(back);
      });
}

void LoadingAnimController::ResetAndPlay() {
  engine::Transform* t = cart.Get();
  if (!t) return;
  t->SetLocalPosition({10.0f, 42.0f, 0.0f});
  t->SetLocalScale(glm::vec3(0.15f));
  t->SetLocalRotation(engine::Rotation::Euler({0.0f, 0.0f, -21.0f}));
  Invoke(
      [this] {
        // Tweens left from an earlier run would pull against the new ones.
        if (engine::Transform* again = cart.Get()) engine::Tweens::Kill(again);
        StartAnim();
      },
      1.0f);
}
