#include "game/ui/UIButtonSound.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/SoundController.h"

void UIButtonSound::Start() {
  if (buttonInteractable) return;  // set by hand (tests)
  if (auto* button = GetComponent<engine::ui::Button>()) {
    engine::Handle<engine::ui::Button> handle(button);
    buttonInteractable = [handle] { return !handle || (handle->interactable() && handle->enabled()); };
  }
}

void UIButtonSound::OnPointerUp(engine::ui::PointerEventData& eventData) {
  // Up goes to the object that took the down; the click sounds only when released over it.
  if (eventData.pointerCurrentRaycast.gameObject && eventData.pointerCurrentRaycast.gameObject->transform()->IsChildOf(transform()))
    OnPointerUp();
}

void UIButtonSound::OnPointerUp() {
  AnalyticsController::SendClicksAnalytics();
  if (buttonInteractable && !buttonInteractable())
    SoundController::PlayNegativeClickSound();
  else
    SoundController::PlayNormalClickSound();
}
