#pragma once
// What the event system tells handlers about one pointer (the mouse, or a finger).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {

class Graphic;
class Canvas;

enum class InputButton { Left, Right, Middle };

struct RaycastResult {
  Handle<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int depth = 0;  // drawing order within its canvas
  glm::vec2 screenPosition{0.0f};
  bool IsValid() const { return gameObject.Get() != nullptr; }
};

struct PointerEventData {
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;
  InputButton button = InputButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the last event of this pointer
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  double clickTime = 0.0;  // real seconds of the last press
  int clickCount = 0;

  Handle<GameObject> pointerEnter;     // the object under the pointer
  Handle<GameObject> pointerPress;     // the handler that took the press
  Handle<GameObject> rawPointerPress;  // the object under the pointer at the press
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;  // the drag handler of the press
  std::vector<Handle<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  // A drag begins only past the event system's threshold unless a handler clears this when
  // the drag is first possible (sliders follow the pointer at once).
  bool useDragThreshold = true;

  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
  bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
};

}  // namespace engine::ui
