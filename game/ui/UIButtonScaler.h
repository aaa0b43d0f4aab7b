#pragma once
// Press feedback: the targets shrink to 96 % while the pointer is down on the button and
// grow back when it goes up or leaves. A button that is not interactable does not shrink.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

class UIButtonScaler : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerExitHandler {
 public:
  std::vector<engine::Handle<engine::Transform>> target;  // empty: its own
  glm::vec3 normalStateScale{1.0f};                       // the first target's, taken at start
  glm::vec3 pressedStateScale{0.96f};
  float lastTimeButtonClicked = 0.1f;  // the scale tween's duration
  engine::Handle<engine::ui::Button> btn;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void ScaleTargets(const glm::vec3& scale);
};
