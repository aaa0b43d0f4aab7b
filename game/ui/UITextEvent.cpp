/*
 * Polls a source label each frame and copies changed text to a target label.
 */
#include "game/ui/UITextEvent.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

void UITextEvent::Awake() {
  if (!text) text = GetComponent<engine::ui::Text>();
}

void UITextEvent::OnUpdateText(engine::ui::Text* label) {
  if (const engine::ui::Text* source = text.Get(); source && label) label->SetText(source->text());
}

void UITextEvent::Update() {
  const engine::ui::Text* source = text.Get();
  if (!source || source->text() == lastText) return;
  // Recorded even without a target, so a target set later waits for the next change.
  lastText = currentText = source->text();
  if (engine::ui::Text* mirror = targetText.Get()) {
    mirror->SetText(currentText);
    onTextChanged.Raise(mirror);
  }
}
