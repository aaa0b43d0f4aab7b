#pragma once
// The little pulse of a research row when a level is bought: up to 1.015 of its size in a
// third of the duration, then back in the whole duration. A request while it runs is ignored.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class ResearchRowAnimation : public engine::Component {
 public:
  void Play();
  // Ends a running pulse at the row's own size.
  void Finish();

  float scaleUp = 1.015f;
  glm::vec3 scaleDown{1.0f};
  float duration = 0.075f;
  bool isTweening = false;

 protected:
  void Awake() override;
};
