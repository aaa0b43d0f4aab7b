#pragma once
// The column of status indicators at the HUD's left edge (double cash, running-sheep bonus,
// unlimited sheep, unlimited birds, running-bonus boost). The column stays packed: a shown
// indicator slides into the next free slot, a hidden one slides out to the left while the
// others close the gap. Slot i lies at the start position plus i steps.

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class HUDIndicatorsController : public engine::Component {
 public:
  // Shows an indicator; returns its slot. Showing one that is shown already moves nothing.
  int ShowIndicator(engine::Transform* indicator);
  // Hides an indicator (null is ignored); one never shown slides out from slot 0's height.
  void HideIndicator(engine::Transform* indicator);
  bool IsIndicatorVisible(engine::Transform* indicator);
  // The screen's shorter side in pixels, measured on the first call.
  int GetScreenWidth();
  // Creates the list when missing; the other operations call it first.
  void Initialize();

  // The local position of slot i.
  glm::vec3 SlotPosition(int slot) const;

  // Its local position is slot 0.
  engine::Handle<engine::Transform> leftIndicatorsStartPosition;
  // The indicators now shown, in slot order.
  std::optional<std::vector<engine::Handle<engine::Transform>>> indicators;
  int indicatorCount = 0;
  glm::vec3 offsetPerIndicator{0.0f, -50.0f, 0.0f};
  float offsetInXPerIndicator = 265.0f;
  int screenWidth = 0;

 private:
  int IndexOf(const engine::Transform* indicator) const;
};
