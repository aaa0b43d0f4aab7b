/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks and both public setters end in
 * Set, which may refuse to switch off, tells the group when switching on, then updates the graphic
 * and raises the event. The toggle joins its group when enabled and leaves it when disabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group && IsActiveAndEnabled()) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) {
    Color t = g->tint();
    // Only the alpha changes; the tint's other channels stay as they were.
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  // The last one on in a group that must keep one stays on.
  if (!on && g && IsActiveAndEnabled() && !g->allowSwitchOff && !g->AnyTogglesOnBesides(this)) return;
  // Stored before the group is told: the others' Set(false) looks for another toggle that is on,
  // and must find this one.
  isOn_ = on;
  if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine::ui
