#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out = Enabled();
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = float(Screen::width()), h = float(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::pixelWidth() const { return std::max(1, int(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, int(pixelRect().height)); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

glm::mat4 Camera::ViewMatrix() const {
  // The inverse of the camera's placement, without scale.
  glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
  return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix() * view;
  if (clip.w == 0.0f) return {0.5f, 0.5f, view.z};
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // The point at distance z along the ray through the viewport point.
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  float x = (viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * viewport.z;
  float y = (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z;
  return transform()->position() + transform()->rotation() * glm::vec3(x, y, viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  Rect r = pixelRect();
  return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::vec3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  Ray ray;
  ray.origin = transform()->position();
  ray.direction = glm::normalize(through - ray.origin);
  return ray;
}

}  // namespace engine
