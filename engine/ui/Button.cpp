/*
 * Turns left clicks into onClick through Press, so pointer and code presses share one check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

}  // namespace engine::ui
