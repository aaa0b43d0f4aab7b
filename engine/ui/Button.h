#pragma once
// A button: onClick is raised by a click (press and release over it) while it is interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Raises onClick as a click would (nothing while not interactable or not active).
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
