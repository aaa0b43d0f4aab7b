#pragma once
// A camera: perspective projection of the world onto the screen (or a part of it).
// Looks along its transform's forward (+z); screen pixels count from the bottom-left.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/objects/Component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool clearColor = true;       // false: draws over what is there
  int cullingMask = ~0;         // layers drawn
  float depth = 0.0f;           // lower draws first
  float orthographicSize = 5.0f;  // kept as a value; the projection is perspective
  Rect rect{0, 0, 1, 1};        // viewport in normalised screen coordinates

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main();
  // Every enabled camera, in depth order.
  static std::vector<Camera*> AllCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;
  float aspect() const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  Ray ScreenPointToRay(glm::vec2 screen) const;
  // x, y in screen pixels; z the distance in front of the camera along its forward.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // A screen point (x, y pixels) at depth z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
