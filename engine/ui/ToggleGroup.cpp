/*
 * Keeps a list of weak handles to toggles and switches the others off when one comes on. All
 * changes go through Toggle::Set, which asks back here whether another toggle is on before it lets
 * one go off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle* toggle) {
  for (auto& h : toggles_)
    if (h.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // Handles whose toggle is gone are swept out on the same pass.
  std::erase_if(toggles_, [toggle](const Handle<Toggle>& h) { return !h.Get() || h.Get() == toggle; });
}

// The result is a copy, so a callback that registers or unregisters a toggle does not disturb a
// loop over it.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (Toggle* t = h.Get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return AnyTogglesOnBesides(nullptr); }

bool ToggleGroup::AnyTogglesOnBesides(const Toggle* toggle) const {
  for (Toggle* t : Toggles())
    if (t != toggle && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* t : Toggles())
    if (t != toggle && t->isOn()) t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle that is
  // on.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, sendCallback);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  auto toggles = Toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
  // More than one on (set while the group was inactive): the first keeps its place.
  auto on = ActiveToggles();
  if (on.size() > 1) NotifyToggleOn(on.front(), true);
}

}  // namespace engine::ui
