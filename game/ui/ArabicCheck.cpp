/*
 * Refills the list of text labels on each enable, clearing it first against duplicates.
 */
#include "game/ui/ArabicCheck.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

void ArabicCheck::OnEnable() {
  textLabels.clear();
  for (engine::ui::Text* text : gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
    textLabels.emplace_back(text);
}
