#pragma once
// A camera: perspective projection of the world onto the screen (or a part of it).
// Looks along its transform's forward (+z), x right, y up; screen pixels count from the
// bottom-left. Viewport points run from (0, 0) at the bottom-left of the camera's rect to
// (1, 1) at its top-right; their z, like a screen point's, is the distance in front of the
// camera along its forward.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Texture.h"
#include "engine/objects/Component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera does to its viewport before drawing. The world is painted back to front,
// so there is no depth buffer to clear: Depth and Nothing both draw over what is there.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = ~0;  // bit n set: objects on layer n are drawn
  float depth = 0.0f;    // cameras draw in rising depth; later ones paint over earlier
  float orthographicSize = 5.0f;  // kept as a value; the projection is always perspective
  Rect rect{0, 0, 1, 1};  // viewport in normalised screen coordinates, clamped to the screen

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera, in depth order (equal depths in the order they were enabled).
  static std::vector<Camera*> AllCameras();
  static void AllCameras(std::vector<Camera*>& out);

  // The viewport on the screen, in pixels. Width and height are at least 1, so that they
  // can divide; pixelRect itself may be empty when the rect lies off the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;
  float aspect() const;
  // The viewport in a target of the given size (an offscreen capture).
  Rect PixelRectIn(int targetWidth, int targetHeight) const;

  // Everything the projection needs, taken once: for drawing and for batches of points.
  struct Projection {
    glm::mat4 worldToCamera{1.0f};  // rigid: the camera's scale plays no part
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Rect pixelRect;
    float aspect = 1.0f;
    float focal = 1.0f;  // 1 / tan(fieldOfView / 2)
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    glm::vec3 WorldToView(const glm::vec3& world) const;
    glm::vec3 ViewToWorld(const glm::vec3& view) const;
    glm::vec3 ViewToViewport(const glm::vec3& view) const;
    glm::vec3 ViewportToView(const glm::vec3& viewport) const;
    glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewport(const glm::vec3& screen) const;
    glm::vec3 ViewToScreen(const glm::vec3& view) const { return ViewportToScreen(ViewToViewport(view)); }
    // Screen pixels per world unit at a view depth (for things drawn at a world size).
    float PixelsPerUnit(float viewDepth) const;
  };
  Projection ProjectionFor(int targetWidth, int targetHeight) const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  // A ray from the near plane through the point, away from the camera.
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  // x, y in screen pixels (viewport units); z the distance in front of the camera, negative
  // behind it (where x and y come out mirrored, as through any pinhole).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The world point at the screen (viewport) point and depth z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

  // Draws what this camera sees of the layers in `mask` into a new width x height picture,
  // through the current render backend (also for a camera that is switched off). False,
  // with `out` left as it was, when there is no backend, the size is not within 1..8192 or
  // the backend fails.
  bool RenderToTexture(int width, int height, int mask, Texture& out) const;
  // The same, giving an empty texture on failure.
  Texture RenderToTexture(int width, int height, int mask) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
