/*
 * Plays bursts round-robin from a fixed list, cutting short a system whose turn returns early.
 */
#include "game/farm/DroneParticleController.h"

#include "engine/objects/Transform.h"

void DroneParticleController::PlayEffectAtPosition(const glm::vec3& position) {
  if (particleEffects.empty()) return;
  particleCount = (particleCount + 1) % static_cast<int>(particleEffects.size());
  engine::ParticleSystem* burst = particleEffects[static_cast<std::size_t>(particleCount)];
  // An empty slot still uses up its turn.
  if (!burst) return;
  burst->Stop();
  burst->transform()->SetPosition(position);
  burst->Play();
}
