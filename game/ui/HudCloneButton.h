#pragma once
// The clone button's press until the clone button's own handler arrives: a press asks for
// one clone (as a tap of the factory's request does) and holding it repeats the request
// about ten times a second. Nothing before the game has loaded.

#include "engine/objects/Component.h"
#include "engine/ui/EventHandlers.h"

class HudCloneButton : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerExitHandler {
 public:
  static constexpr float kRepeatSeconds = 0.1f;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;

  bool pressed = false;
  float heldTime = 0.0f;  // seconds held not yet turned into clones

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  static bool AskForClone();
};
