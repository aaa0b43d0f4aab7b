#pragma once
// The root of a UI tree. An overlay canvas covers the screen and its units are screen pixels
// divided by the scale factor; a camera canvas fills the view of its camera at the plane
// distance in front of it, so its elements stand at world positions (a canvas of a camera at
// (0, 8, -d) looking along +z is centred on (0, 8, 0)). A root canvas sizes and places its
// own rectangle; a canvas inside another is an ordinary element unless it overrides sorting.
//
// Canvases draw and take pointers in order: camera canvases first (by camera depth, then sort
// order), overlay canvases over them (by sort order); equal keys keep the order they were
// enabled in. Later siblings draw over earlier ones.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Rect.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Camera.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
 public:
  Canvas() { SetUiKind(kUiCanvas); }
  int sortingOrder = 0;
  // A canvas inside another draws and takes pointers on its own, by its own sort order.
  bool overrideSorting = false;
  // A root canvas drawn only into offscreen captures through its world camera whose mask
  // holds its layer (a picture's frame), never into a frame; it takes no pointers.
  bool captureOnly = false;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a camera canvas; without one (or with it disabled) it acts as an overlay.
  Camera* worldCamera() const { return camera_.Get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  // Screen pixels per canvas unit. A CanvasScaler on the same object sets it each refresh.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;
  // Whether it is drawn through its camera (a camera canvas with a live camera).
  bool UsesCamera() const;
  // The part of the screen it covers, in pixels.
  Rect pixelRect() const;

  // Screen pixels of a world point on this canvas (through the root canvas's camera).
  glm::vec2 WorldToScreen(const glm::vec3& world) const;
  // The ray a screen point casts into this canvas's space.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // Size, scale and placement of a root canvas, then the placement of every element below.
  void Refresh();

  // Refreshes every canvas and rebuilds the layout groups (the frame does it before the
  // event system and before drawing).
  static void ForceUpdateCanvases();
  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& AllCanvases();
  // The canvases that draw on their own (roots and nested ones overriding sorting), active,
  // in drawing order: the first draws first, the last is on top. Capture-only canvases are
  // not among them.
  static std::vector<Canvas*> DrawOrder();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ReleaseRect();
  // Refresh for a canvas known to be a root.
  void RefreshRoot(RectTransform& rt);
  // Sizes, places and scales the root rectangle for the camera (none: the screen).
  void Place(RectTransform& rt, Camera* cam, const Rect& px, float scale);

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> camera_;
  float planeDistance_ = 100.0f;
  float scaleFactor_ = 1.0f;
  // The hierarchy version its tree was last walked at (none: walk at the next refresh).
  std::optional<std::uint64_t> checkedVersion_;
  // A camera canvas's world size of a screen pixel, and what it was worked out from (NaN:
  // nothing yet, as NaN equals nothing).
  struct PerPixel {
    float distance, fieldOfView, height, worldPerPixel;
  } perPixelFor_{NAN, NAN, NAN, 0.0f};
  // What the root rectangle was last placed from. While none of it changed (the stamps say
  // that neither the camera nor the rectangle moved since), the rectangle stands where it
  // was put and the refresh leaves it. A stamp of 0 (placement not worked out) matches none.
  struct PlacedFrom {
    const Camera* camera;
    Rect pixels;
    float scale, distance, fieldOfView;
    glm::vec2 pivot;
    std::uint64_t cameraStamp, rectStamp;
    bool operator==(const PlacedFrom&) const = default;
  };
  std::optional<PlacedFrom> placedFrom_;
};

}  // namespace engine::ui
