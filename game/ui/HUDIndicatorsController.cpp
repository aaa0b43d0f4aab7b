/*
 * Keeps a list of transforms in which the index is the slot, and tweens them whenever the list
 * changes. Showing appends and slides the newcomer in; hiding erases, sends the others to their
 * new indices and moves the hidden one off to the left. Targets are computed from the index by
 * SlotPosition, so the list alone decides where an indicator belongs.
 */
#include "game/ui/HUDIndicatorsController.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;

void HUDIndicatorsController::Initialize() {
  if (!indicators) indicators.emplace();
}

glm::vec3 HUDIndicatorsController::SlotPosition(int slot) const {
  const Transform* start = leftIndicatorsStartPosition.Get();
  const glm::vec3 origin = start ? start->localPosition() : glm::vec3(0.0f);
  // With the default step of -50 in y, slot 2 lies 100 below the start position.
  return origin + float(slot) * offsetPerIndicator;
}

int HUDIndicatorsController::IndexOf(const Transform* indicator) const {
  for (std::size_t i = 0; i < indicators->size(); ++i)
    if ((*indicators)[i].Get() == indicator) return int(i);
  return -1;
}

int HUDIndicatorsController::ShowIndicator(Transform* indicator) {
  Initialize();
  if (!indicator) return -1;
  if (int at = IndexOf(indicator); at >= 0) return at;
  const int slot = int(indicators->size());
  indicators->push_back(indicator);
  // Finishes a slide-out still running, which would otherwise carry the indicator away again after
  // it was shown.
  Tweens::Complete(indicator);
  const glm::vec3 target = SlotPosition(slot);
  glm::vec3 p = indicator->localPosition();
  // Only the height jumps to the slot; the tween then brings the indicator in sideways from where
  // it stands.
  p.y = target.y;
  indicator->SetLocalPosition(p);
  TransformTweens::LocalMove(indicator, target, 0.3f);
  return slot;
}

void HUDIndicatorsController::HideIndicator(Transform* indicator) {
  Initialize();
  if (!indicator) return;
  int slot = IndexOf(indicator);
  if (slot >= 0)
    indicators->erase(indicators->begin() + slot);
  else
    slot = 0;
  // Indicators whose objects went are dropped, so they leave no hole in the column.
  std::erase_if(*indicators, [](const engine::Handle<Transform>& h) { return !h; });
  // Runs after the drop above, because an index is a slot only once the list has no dead entries.
  for (std::size_t i = 0; i < indicators->size(); ++i) {
    Transform* other = (*indicators)[i].Get();
    // A slide still running towards an old slot would pull it back there afterwards.
    Tweens::Kill(other);
    TransformTweens::LocalMove(other, SlotPosition(int(i)), 0.1f);
  }
  Tweens::Complete(indicator);
  const glm::vec3 at = SlotPosition(slot);
  glm::vec3 p = indicator->localPosition();
  p.y = at.y;
  indicator->SetLocalPosition(p);
  TransformTweens::LocalMove(indicator, {at.x - offsetInXPerIndicator, at.y, at.z}, 1.0f);
}

bool HUDIndicatorsController::IsIndicatorVisible(Transform* indicator) {
  Initialize();
  return indicator && IndexOf(indicator) >= 0;
}

int HUDIndicatorsController::GetScreenWidth() {
  if (screenWidth == 0) screenWidth = std::min(engine::Screen::width(), engine::Screen::height());
  return screenWidth;
}
