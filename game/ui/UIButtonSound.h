#pragma once
// Gives a button its click: a release over the button counts a click for analytics, then
// sounds the normal click, or the refusal click while the button does not take presses.

#include <functional>

#include "engine/objects/Component.h"
#include "engine/ui/EventHandlers.h"

class UIButtonSound : public engine::Component, public engine::ui::IPointerUpHandler {
 public:
  // Whether the button on this object takes presses (interactable and enabled). Taken from
  // the object's button at start; empty without one, and then a release sounds the normal click.
  std::function<bool()> buttonInteractable;

  void OnPointerUp();
  // The event system's release: only one over this object counts.
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;

 protected:
  void Start() override;
};
