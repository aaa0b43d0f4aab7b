/*
 * Answers a tap with a wobble and a sound, and can throw leaves from a particle template that it
 * registers itself on first use.
 */
#include "game/farm/TreeTap.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/ui/SoundController.h"

void TreeTap::RegisterLeavesTemplate() {
  // CreateParticle calls this before each burst, so a template that exists is left alone.
  if (engine::Templates::Exists(kLeavesTemplate)) return;
  engine::Templates::Register(kLeavesTemplate, [](engine::GameObject& root) {
    auto* leaves = root.AddComponent<engine::ParticleSystem>();
    leaves->loop = false;
    leaves->duration = 0.5f;
    leaves->playOnAwake = true;
    leaves->rateOverTime = 40.0f;  // a puff of about 20 leaves
    leaves->startLifetime = 1.5f;
    leaves->startSpeed = 1.5f;
    leaves->startSize = 0.25f;
    leaves->gravity = 2.0f;
    leaves->startColor = engine::Color(0.36f, 0.62f, 0.22f, 1.0f);
  });
}

void TreeTap::OnPress(const glm::vec3&) {
  PunchObject();
  if (playSoundEffect) SoundController::PlayTreeSound();
}

void TreeTap::PunchObject() {
  // A second tap restarts the wobble from the rest scale the first one returns to.
  engine::Tweens::Complete(transform());
  engine::TransformTweens::PunchScale(transform(), glm::vec3(kPunch), kPunchSeconds, 10.0f, 1.0f);
}

void TreeTap::CreateParticle(const glm::vec3& hitPoint) {
  RegisterLeavesTemplate();
  engine::GameObject* leaves = engine::Templates::Instantiate(kLeavesTemplate);
  // When no object could be made, particleObject keeps the earlier burst.
  if (!leaves) return;
  leaves->transform()->SetPosition(hitPoint);
  particleObject = leaves;
  // Leaves are given off for 0.5 seconds and live for 1.5, so the last is gone at 2.0, just when
  // the object is destroyed.
  engine::Destroy(leaves, kLeavesSeconds);
}
