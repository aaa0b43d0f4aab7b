#pragma once
// Gives a button its click: a release over the button counts a click for analytics, then
// sounds the normal click, or the refusal click while the button does not take presses.

#include <functional>

#include "engine/objects/Component.h"

class UIButtonSound : public engine::Component {
 public:
  // Whether the button on this object takes presses (interactable and enabled). Empty
  // while the object has no button: such a release sounds the normal click.
  std::function<bool()> buttonInteractable;

  // The UI layer calls this when the pointer is released over the object.
  void OnPointerUp();
};
