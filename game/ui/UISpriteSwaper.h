#pragma once
// Press feedback by sprite: the target shows the pressed sprite while the pointer is down
// on an interactable button, and its normal sprite again when it goes up.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class UISpriteSwaper : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
 public:
  engine::Handle<engine::ui::Image> target;  // unset: its own
  std::shared_ptr<const engine::ui::Sprite> pressedStateSprite;
  std::shared_ptr<const engine::ui::Sprite> normalStateSprite;  // unset: the target's at start
  engine::Handle<engine::ui::Button> btn;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;

 protected:
  void Start() override;
};
