#pragma once
// A tappable tree: a tap wobbles it (a short punch of its scale, restarted from rest on a
// second tap) and rustles. A burst of leaves at the tapped point is offered from the
// built-in leaves template; nothing calls it.

#include <glm/vec3.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/GenericIsoEventHandler.h"

class TreeTap : public GenericIsoEventHandler {
 public:
  // The built-in leaves particle template.
  static constexpr const char* kLeavesTemplate = "Particles/TreeLeaves";
  static constexpr float kPunch = 0.2f;
  static constexpr float kPunchSeconds = 0.25f;
  static constexpr float kLeavesSeconds = 2.0f;

  // Registers the leaves template when it is not there yet.
  static void RegisterLeavesTemplate();

  void OnPress(const glm::vec3& hitPoint) override;
  void PunchObject();
  void CreateParticle(const glm::vec3& hitPoint);

  engine::Handle<engine::GameObject> particleObject;  // the last leaves made
  bool playSoundEffect = true;
};
