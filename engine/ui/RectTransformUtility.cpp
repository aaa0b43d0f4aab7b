/*
 * Casts a ray for the screen point, meets it with the rectangle's plane and passes the hit on in
 * world or local space. The local and containment tests build on the world one, so a null
 * rectangle or a missed plane gives false from each, with no output written.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                              glm::vec3& world) {
  if (!rect) return false;
  Canvas* canvas = rect->canvas();
  Ray ray;
  if (canvas) {
    ray = canvas->ScreenPointToRay(screen);
  } else {
    // With no canvas, screen units count as world units: an unrotated rectangle at z 0 is hit at t
    // = 1e6, with the screen point's own x and y.
    ray.origin = {screen.x, screen.y, -1e6f};
    ray.direction = {0, 0, 1};
  }
  (void)rect->rect();  // brings the placement up to date
  glm::vec3 normal = rect->rotation() * glm::vec3(0, 0, 1);
  glm::vec3 point = rect->position();
  float denom = glm::dot(normal, ray.direction);
  // A ray nearly parallel to the plane would mean dividing by almost zero.
  if (std::abs(denom) < 1e-9f) return false;
  float t = glm::dot(point - ray.origin, normal) / denom;
  if (t < 0.0f || !std::isfinite(t)) return false;
  world = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                              glm::vec2& local) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
  local = glm::vec2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen) {
  glm::vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform* rect, const glm::vec3& world) {
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas ? canvas->WorldToScreen(world) : glm::vec2(world);
}

}  // namespace engine::ui
