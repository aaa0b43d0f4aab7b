/*
 * Runs a construction effect as a loop that drives itself: SetHammerPosition places the hammer and
 * PlayHammerAnimation starts a tween sequence whose completion calls SetHammerPosition again,
 * until the positions run out and EndBuildingAnimation closes the effect. The shared count is both
 * the index of the next position and the number of strokes begun. Init has to run first, since it
 * resets that state and starts the loop.
 */
#include "game/progression/BuildingAnimationController.h"

#include <memory>

#include "engine/objects/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/ui/SoundController.h"

void BuildingAnimationController::Init() {
  count = 0;
  ended = false;
  hammerUpAngle = {0.0f, 0.0f, -20.0f};
  hammerDownAngle = {0.0f, 0.0f, -50.0f};
  if (engine::GameObject* rays = godRays.Get()) rays->SetActive(false);
  if (engine::Transform* container = hammerContainer.Get()) container->gameObject()->SetActive(true);
  SetHammerPosition();
  SoundController::PlayConstructionSound();
}

void BuildingAnimationController::SetHammerPosition() {
  if (ended) return;
  // With four positions the calls use indexes 0 to 3, and the fifth finds count at 4 and ends the
  // effect.
  if (count >= int(hammerPositions.size())) {
    EndBuildingAnimation();
    return;
  }
  engine::Transform* at = hammerPositions[std::size_t(count)].Get();
  engine::Transform* container = hammerContainer.Get();
  if (at && container) {
    container->SetLocalPosition(at->localPosition());
    container->SetLocalRotation(at->localRotation());
  }
  ++count;
  if (count == kGodRaysAtStroke) {
    if (engine::GameObject* rays = godRays.Get()) rays->SetActive(true);
    // The zero-second fade sets alpha to 0 at once, so the fade-in starts from invisible and not
    // from whatever alpha the material held.
    FadeGodRays(0.0f, 0.0f);
    FadeGodRays(1.0f, kGodRaysFadeIn);
  }
  PlayHammerAnimation();
}

void BuildingAnimationController::PlayHammerAnimation() {
  engine::Transform* hammer = hammerObject.Get();
  seq.Kill();
  seq = engine::Tweens::NewSequence();
  // The delay belongs to the sequence, so without a hammer it still completes after 0.05 s and the
  // loop moves on; with one, a stroke takes 0.53 s.
  seq.AppendInterval(kStrokeDelay);
  if (hammer) {
    seq.Append(engine::TransformTweens::LocalRotate(hammer, hammerDownAngle, 0.11f));
    seq.Append(engine::TransformTweens::LocalRotate(hammer, hammerUpAngle, 0.1f));
    seq.Append(engine::TransformTweens::LocalRotate(hammer, hammerDownAngle, 0.07f));
    seq.Append(engine::TransformTweens::LocalRotate(hammer, glm::vec3(0.0f), 0.2f));
  }
  seq.SetTarget(transform());
  // The callback resolves a handle instead of capturing this, so a completion after the effect is
  // gone does nothing.
  engine::Handle<BuildingAnimationController> self(this);
  seq.OnComplete([self] {
    if (BuildingAnimationController* effect = self.Get()) effect->SetHammerPosition();
  });
}

void BuildingAnimationController::EndBuildingAnimation() {
  if (ended) return;
  ended = true;
  FadeGodRays(0.0f, kGodRaysFadeOut);
  if (engine::Transform* container = hammerContainer.Get()) container->gameObject()->SetActive(false);
  if (engine::ParticleSystem* clouds = cloudParticles.Get()) clouds->Stop();
  SoundController::PlayBuildSound();
  engine::Destroy(gameObject(), kRemoveAfter);
}

void BuildingAnimationController::FadeGodRays(float alpha, float seconds) {
  engine::Renderer* sprite = godRaySprite.Get();
  if (!sprite) return;
  std::shared_ptr<engine::Material> material = sprite->material();
  // Fades are keyed by the material, so the previous one is stopped before a new one writes the
  // same alpha.
  engine::Tweens::Kill(material.get(), false);
  auto setAlpha = [material](const float& a) {
    engine::Color c = material->color();
    c.a = a;
    material->SetColor(c);
  };
  if (seconds <= 0.0f) {
    setAlpha(alpha);
    return;
  }
  engine::Tweens::To<float>([material] { return material->color().a; }, setAlpha, alpha, seconds,
                            engine::TweenTarget(material.get(), sprite));
}

void BuildingAnimationController::OnDestroy() {
  seq.Kill();
  if (engine::Renderer* sprite = godRaySprite.Get()) engine::Tweens::Kill(sprite->material().get(), false);
}
