#pragma once
// The feather bursts of a tapped eagle: a few particle systems used in turn, so that quick
// taps each get a burst of their own.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/Component.h"

class DroneParticleController : public engine::Component {
 public:
  // The next system of the list in turn: stopped, moved to the point and played.
  void PlayEffectAtPosition(const glm::vec3& position);

  std::vector<engine::ParticleSystem*> particleEffects;
  int particleCount = -1;  // the system played last
};
