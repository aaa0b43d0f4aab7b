/*
 * Tweens a set of transforms between a normal and a pressed scale as pointer events arrive; Start
 * must have measured the normal scale first.
 */
#include "game/ui/UIButtonScaler.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

void UIButtonScaler::Start() {
  // Guarantees at least one entry, which the front() below needs.
  if (target.empty()) target.emplace_back(transform());
  if (!btn) btn = GetComponent<engine::ui::Button>();
  if (engine::Transform* first = target.front().Get()) normalStateScale = first->localScale();
  // The first target's scale serves for all: at 1.5 every target is pressed to 1.44.
  pressedStateScale = normalStateScale * 0.96f;
}

void UIButtonScaler::OnDisable() {
  if (target.size() == 1) target.front() = transform();
}

void UIButtonScaler::ScaleTargets(const glm::vec3& scale) {
  for (const auto& handle : target)
    if (engine::Transform* t = handle.Get()) engine::TransformTweens::Scale(t, scale, lastTimeButtonClicked);
}

void UIButtonScaler::OnPointerDown(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  if (const engine::ui::Button* button = btn.Get(); button && (!button->interactable() || !button->enabled())) return;
  ScaleTargets(pressedStateScale);
}

void UIButtonScaler::OnPointerUp(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  // No check of the button here, so one disabled during a press still grows back.
  ScaleTargets(normalStateScale);
}

void UIButtonScaler::OnPointerExit(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  ScaleTargets(normalStateScale);
}
