/*
 * Drives the repeat from two fields: an accepted press sets pressed and zeroes heldTime, Update
 * counts heldTime up while pressed is set, and release, pointer exit or disabling clears both.
 */
#include "game/ui/HudCloneButton.h"

#include "engine/core/Time.h"
#include "game/core/GameController.h"

bool HudCloneButton::AskForClone() {
  if (!GameController::HasSharedInstance()) return false;
  GameController& game = GameController::SharedInstance();
  if (!game.gameLoaded) return false;
  game.SpawnSheep(false);
  return true;
}

void HudCloneButton::OnPointerDown(engine::ui::PointerEventData&) {
  if (!AskForClone()) return;
  pressed = true;
  heldTime = 0.0f;
}

void HudCloneButton::OnPointerUp(engine::ui::PointerEventData&) {
  pressed = false;
  heldTime = 0.0f;
}

void HudCloneButton::OnPointerExit(engine::ui::PointerEventData&) {
  pressed = false;
  heldTime = 0.0f;
}

void HudCloneButton::OnDisable() {
  pressed = false;
  heldTime = 0.0f;
}

void HudCloneButton::Update() {
  if (!pressed) return;
  heldTime += engine::Time::DeltaTime();
  // At most one repeat a frame; a surplus carries over.
  if (heldTime >= kRepeatSeconds) {
    // Subtracting instead of zeroing keeps the rate: 0.13 s held leaves 0.03 s towards the next
    // request.
    heldTime -= kRepeatSeconds;
    if (!AskForClone()) pressed = false;
  }
}
