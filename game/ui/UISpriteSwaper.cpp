/*
 * Swaps an image's sprite while the pointer is down, with sprites and button resolved once in
 * Start.
 */
#include "game/ui/UISpriteSwaper.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void UISpriteSwaper::Start() {
  if (!target) target = GetComponent<engine::ui::Image>();
  if (!btn) btn = GetComponent<engine::ui::Button>();
  if (!normalStateSprite && target) normalStateSprite = target->sprite();
}

void UISpriteSwaper::OnPointerDown(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  engine::ui::Image* image = target.Get();
  if (!pressedStateSprite || !image) return;
  if (const engine::ui::Button* button = btn.Get(); button && (!button->interactable() || !button->enabled())) return;
  image->SetSprite(pressedStateSprite);
}

void UISpriteSwaper::OnPointerUp(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  // The button is not asked here: if it stops being interactable during a press, the image still
  // gets its normal sprite back.
  if (engine::ui::Image* image = target.Get(); image && normalStateSprite) image->SetSprite(normalStateSprite);
}
