/*
 * Switches the decorations on or off to match the event flag.
 */
#include "game/offers/EasterIsoController.h"

#include "game/core/Configs.h"

void EasterIsoController::UpdateIsoView() {
  if (engine::GameObject* props = propsObject.Get()) props->SetActive(Configs::kEasterEnabled);
}
