#pragma once
// The tap handler on the cloning-factory building: a tap clones one sheep, with the refusal
// sound when the factory could not take it, and the building gives a little punch. Like the
// clone button's tap, a tap holds back the draining of the cloning bar for a moment; the
// input that tapped last times that moment out.

#include <glm/vec3.hpp>

#include "game/ui/GenericIsoEventHandler.h"

class FactoryBuildingClicker : public GenericIsoEventHandler {
 public:
  // Seconds a tap holds back the bar's draining.
  static constexpr float kPressHoldTime = 0.25f;

  void OnPress(const glm::vec3& hitPoint) override;
  void PunchObject();

  float clickTime = 0.0f;

 protected:
  void Update() override;
};
