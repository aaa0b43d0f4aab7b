#pragma once
// The walk over a canvas's tree that drawing and hit-testing share: every active object in
// drawing order (parents before children, siblings in order), with its placement and what
// it inherits from above (canvas-group alpha and raycast blocking, the clip of masks).

#include <array>
#include <functional>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// World points of one canvas tree to screen pixels.
struct ScreenMapper {
  bool perspective = false;
  glm::mat4 worldToClip{1.0f};
  Rect pixelRect;
  glm::vec2 Map(const glm::vec3& world) const;
  static ScreenMapper For(const Canvas& canvas);
};

struct CanvasNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for an object without a rect transform
  glm::mat4 localToWorld{1.0f};
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;  // screen pixels; none means the whole screen
  bool hideGraphics = false; // a mask that does not show its own graphic
  const ScreenMapper* mapper = nullptr;

  glm::vec2 ToScreen(glm::vec2 local) const;
  std::array<glm::vec2, 4> ScreenCorners(const Rect& local) const;
  // Screen pixels per local unit, measured up the local y axis.
  float ScreenScale() const;
};

// Visits the tree of `canvas` (a draw root); nested canvases that sort on their own are left
// for their own walk. Subtrees a mask clips away entirely are skipped.
void WalkCanvas(Canvas& canvas, const std::function<void(const CanvasNode&)>& visit);

// The screen bounds of four points.
Rect BoundsOf(const std::array<glm::vec2, 4>& points);
// Whether p lies in the convex quad (either winding).
bool QuadContains(const std::array<glm::vec2, 4>& quad, glm::vec2 p);

}  // namespace engine::ui
