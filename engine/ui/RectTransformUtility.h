#pragma once
// Screen points against UI rectangles, through each rectangle's canvas (and its camera).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
 public:
  // The point of the rectangle's plane under a screen point, in the rectangle's local space
  // (relative to its pivot). False when the plane is not in front of the pointer's ray.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen, glm::vec2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screen, glm::vec3& world);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen);
  // Screen pixels of a world point of a UI element.
  static glm::vec2 WorldToScreenPoint(const RectTransform* rect, const glm::vec3& world);
};

}  // namespace engine::ui
