/*
 * Pointer and selection events set flags, and ApplyState turns those flags, together with
 * interactability, into one state and tints the target graphic to match. LateUpdate applies it
 * again, since a canvas group or the colours can change without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"

namespace engine::ui {

void Selectable::Awake() {
  if (!targetChosen_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  EnsureUiFrameStep();
  ApplyState();
}

void Selectable::OnDisable() {
  // The flags are cleared here so that a later enable does not start out hovered, pressed or
  // selected.
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  if (Graphic* g = target_.Get()) g->SetTint(Color::White());
}

void Selectable::LateUpdate() { ApplyState(); }

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Otherwise a press under way would show again once it is made interactable.
  if (!on) isPointerDown_ = false;
  ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic is no longer tinted from here, so it would keep its last state colour.
  if (Graphic* old = target_.Get(); old && old != graphic) old->SetTint(Color::White());
  target_ = graphic;
  targetChosen_ = true;
  ApplyState();
}

// The order of the tests is the priority: a selected element under the pointer shows Selected, and
// a press covers both.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = target_.Get();
  // Looks again for a graphic added after Awake, but not once a target was chosen, so a chosen
  // null stays null.
  if (!g && !targetChosen_) {
    target_ = GetComponent<Graphic>();
    g = target_.Get();
  }
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when not interactable; Disabled still wins in the state until that changes.
  isPointerDown_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  isPointerDown_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  // The pressed flag is left alone, so an element held down stays Pressed when the pointer slides
  // off it.
  isPointerInside_ = false;
  ApplyState();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  ApplyState();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  ApplyState();
}

}  // namespace engine::ui
