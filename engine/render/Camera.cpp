/*
 * Tracks the enabled cameras and converts points between world, view, viewport and screen space.
 * Each conversion first takes a Projection snapshot of the transform, lens and pixel rect for a
 * target size, then chains its small steps: world to view to viewport to screen, or the same path
 * backwards. The public point, ray and matrix calls take that snapshot for the current screen
 * size, while a capture passes its own size on to the draw list builder.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {
// Holds plain pointers it does not own, so a camera must be out of the list before it is
// destroyed. The order is the order of enabling, which main() and the tie-breaking in AllCameras
// rely on.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

constexpr int kMaxCaptureSide = 8192;

// Keeps a division by a depth of zero finite, with the sign of the side it came from.
float SafeDepth(float z) {
  constexpr float kTiny = 1e-6f;
  return std::abs(z) >= kTiny ? z : (z < 0.0f ? -kTiny : kTiny);
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.assign(Enabled().begin(), Enabled().end());
  // Sorts the caller's copy, so the shared list keeps its enabling order; the sort must be stable
  // for equal depths to keep it too.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

// A rect with x 0.5 and width 1 on a 1920-pixel-wide target clamps to 0.5..1 and gives pixels 960
// to 1920.
Rect Camera::PixelRectIn(int targetWidth, int targetHeight) const {
  // Normalised first, so a rect reaching past the screen's edge keeps only its visible part.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  float w = float(std::max(targetWidth, 1)), h = float(std::max(targetHeight, 1));
  // A rect wholly off the target, or with a negative size, ends here as an empty one; callers test
  // Empty() before dividing by its height.
  if (x1 <= x0 || y1 <= y0) return {x0 * w, y0 * h, 0.0f, 0.0f};
  return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}

Rect Camera::pixelRect() const { return PixelRectIn(Screen::width(), Screen::height()); }
int Camera::pixelWidth() const { return std::max(1, int(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, int(std::lround(pixelRect().height))); }
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.Empty() ? 1.0f : r.width / r.height;
}

Camera::Projection Camera::ProjectionFor(int targetWidth, int targetHeight) const {
  Projection p;
  p.position = transform()->position();
  p.rotation = transform()->rotation();
  // The inverse of a rigid transform without a general matrix inversion: move the camera to the
  // origin, then undo its rotation. The conjugate equals the inverse only for a unit quaternion.
  p.worldToCamera = glm::mat4_cast(glm::conjugate(p.rotation)) * glm::translate(glm::mat4(1.0f), -p.position);
  p.pixelRect = PixelRectIn(targetWidth, targetHeight);
  p.aspect = p.pixelRect.Empty() ? 1.0f : p.pixelRect.width / p.pixelRect.height;
  // A tween overshooting to 0 or 180 degrees must not make the projection blow up.
  float fov = std::clamp(fieldOfView, 0.001f, 179.0f);
  // 90 degrees gives 1, 60 degrees about 1.73: the narrower the view, the larger the factor.
  p.focal = 1.0f / std::tan(glm::radians(fov) * 0.5f);
  // The near plane stays in front of the camera and the far plane beyond it: 0 and 0 become 0.001
  // and 0.002. Equal planes would divide by zero in the perspective matrix.
  p.nearClip = std::max(nearClipPlane, 0.001f);
  p.farClip = std::max(farClipPlane, p.nearClip + 0.001f);
  return p;
}

glm::vec3 Camera::Projection::WorldToView(const glm::vec3& world) const {
  return glm::vec3(worldToCamera * glm::vec4(world, 1.0f));
}
glm::vec3 Camera::Projection::ViewToWorld(const glm::vec3& view) const { return position + rotation * view; }

// Only x is divided by the aspect, since the field of view is vertical. With focal 1, a point 5 up
// at depth 10 lands at viewport y 0.75. The returned z is the real depth, not the adjusted
// divisor, so ViewportToView can undo the step.
glm::vec3 Camera::Projection::ViewToViewport(const glm::vec3& v) const {
  float z = SafeDepth(v.z);
  return {0.5f + 0.5f * v.x * focal / (aspect * z), 0.5f + 0.5f * v.y * focal / z, v.z};
}

glm::vec3 Camera::Projection::ViewportToView(const glm::vec3& vp) const {
  return {(vp.x * 2.0f - 1.0f) * vp.z * aspect / focal, (vp.y * 2.0f - 1.0f) * vp.z / focal, vp.z};
}

glm::vec3 Camera::Projection::ViewportToScreen(const glm::vec3& vp) const {
  return {pixelRect.x + vp.x * pixelRect.width, pixelRect.y + vp.y * pixelRect.height, vp.z};
}

glm::vec3 Camera::Projection::ScreenToViewport(const glm::vec3& s) const {
  float w = pixelRect.width > 0 ? pixelRect.width : 1.0f, h = pixelRect.height > 0 ? pixelRect.height : 1.0f;
  return {(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z};
}

// With focal 1 and a rect 1080 pixels high, a unit at depth 10 covers 54 pixels. The result is
// negative behind the camera.
float Camera::Projection::PixelsPerUnit(float viewDepth) const {
  return 0.5f * focal * pixelRect.height / SafeDepth(viewDepth);
}

glm::mat4 Camera::ViewMatrix() const { return ProjectionFor(Screen::width(), Screen::height()).worldToCamera; }

glm::mat4 Camera::ProjectionMatrix() const {
  Projection p = ProjectionFor(Screen::width(), Screen::height());
  // The angle is recovered from focal, so the clamped field of view applies here as well.
  // Left-handed matches a camera looking along +z; depth maps to -1..1.
  return glm::perspectiveLH_NO(2.0f * std::atan(1.0f / p.focal), p.aspect, p.nearClip, p.farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  Projection p = ProjectionFor(Screen::width(), Screen::height());
  return p.ViewToViewport(p.WorldToView(world));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  Projection p = ProjectionFor(Screen::width(), Screen::height());
  return p.ViewToScreen(p.WorldToView(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  Projection p = ProjectionFor(Screen::width(), Screen::height());
  return p.ViewToWorld(p.ViewportToView(viewport));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  Projection p = ProjectionFor(Screen::width(), Screen::height());
  return p.ViewToWorld(p.ViewportToView(p.ScreenToViewport(screen)));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return ProjectionFor(Screen::width(), Screen::height()).ScreenToViewport(screen);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return ProjectionFor(Screen::width(), Screen::height()).ViewportToScreen(viewport);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  Projection p = ProjectionFor(Screen::width(), Screen::height());
  Ray ray;
  ray.origin = p.ViewToWorld(p.ViewportToView({viewport.x, viewport.y, p.nearClip}));
  // The near plane is at least 0.001 away, which keeps this vector from being zero before it is
  // normalised. Distances along the ray count from the near plane, not from the camera.
  ray.direction = glm::normalize(ray.origin - p.position);
  return ray;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::vec3 vp = ProjectionFor(Screen::width(), Screen::height()).ScreenToViewport({screen.x, screen.y, 0.0f});
  return ViewportPointToRay({vp.x, vp.y});
}

bool Camera::RenderToTexture(int width, int height, int mask, Texture& out) const {
  RenderBackend* backend = RenderBackend::Current();
  if (!backend) return false;
  if (width < 1 || height < 1 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
    Log::Errorf("Camera::RenderToTexture: {} x {} is not a picture size (1 to {} a side)", width, height,
                kMaxCaptureSide);
    return false;
  }
  // Shared by every capture from any camera, so two must not run at the same time.
  static DrawList list;  // kept between captures, as the frame's list is
  RenderPipeline::BuildCameraDrawList(*this, mask, list, width, height);
  // Drawn into a local picture and moved to the caller only after the size check, so that each
  // failure leaves the caller's texture untouched.
  Texture picture;
  if (!backend->Capture(list, width, height, picture)) return false;
  if (picture.width() != width || picture.height() != height) {
    Log::Errorf("Camera::RenderToTexture: the backend gave {} x {} for {} x {}", picture.width(), picture.height(),
                width, height);
    return false;
  }
  out = std::move(picture);
  return true;
}

Texture Camera::RenderToTexture(int width, int height, int mask) const {
  Texture out;
  RenderToTexture(width, height, mask, out);
  return out;
}

}  // namespace engine
