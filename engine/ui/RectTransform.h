#pragma once
// The placement of a UI element: a rectangle inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle; the pivot is the fraction of the element's own
// rectangle that its position refers to; the anchored position is the pivot's offset from
// the anchor point; the size delta is the element's size less the anchors' span.
//
// The transform's local position is kept in step: setting any of these writes it, and a
// local position set from outside (a tween of the transform, SetParent keeping the world
// position) is read back as a new anchored position the next time it is asked for, so world
// math (position(), TransformPoint) works for UI as for any object. A change of size moves
// the children at once. Rotation and scale are the transform's own. After SetParent without
// keeping the world position, the new placement is applied by the next call on the rect
// transform (any of the below) or by the frame's UI refresh, whichever comes first.

#include <array>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/objects/Transform.h"

namespace engine::ui {

class Canvas;

// Components on a UI object that want to hear when its rectangle changes size.
class IRectSizeChangedHandler {
 public:
  virtual ~IRectSizeChangedHandler() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
 public:
  RectTransform();

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(glm::vec3 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);
  // Offsets of the lower-left and upper-right corners from their anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Makes the element `size` long on one axis, whatever its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  glm::vec2 size() const;
  // Lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> LocalCorners() const;
  std::array<glm::vec3, 4> WorldCorners() const;
  void GetWorldCorners(glm::vec3 out[4]) const;

  // The local rotation about z, in degrees.
  float zRotation() const;
  void SetZRotation(float degrees);

  // The nearest canvas at or above this element, or null.
  Canvas* canvas() const;

  // Raised after the rectangle changed size (also sent to IRectSizeChangedHandler components).
  Event<> sizeChanged;

  // Brings this element and everything below it up to date with changes made behind its back
  // (a new parent, a local position set from outside), hidden branches left to be brought up
  // to date when they are read. The UI refresh does this every frame.
  void ValidateTree();

 private:
  friend class Canvas;

  bool SameParent() const;
  Rect ParentRect() const;
  glm::vec2 AnchorReference(const Rect& parent) const;
  glm::vec2 ComputeSize(const Rect& parent) const;
  // Adopts a local position set from outside; applies first when never applied or reparented.
  // The check that nothing changed is inline: every call on a rect transform makes it.
  void Validate() const {
    if (drivingCanvas_ || (applied_ && parent() == appliedParent_ && localPosition() == written_)) return;
    ValidateSlow();
  }
  void ValidateSlow() const;
  // Something was left for the per-frame walk to place (a canvas let go of its rectangle).
  static void MarkUnplaced() { RectHierarchyChanged(); }
  void Apply();
  void ApplyNow();
  void SyncChildren();

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchored_{0.0f};
  mutable float z_ = 0.0f;

  // What was last written, to tell our own writes from others'.
  mutable glm::vec3 written_{0.0f};
  mutable const Transform* appliedParent_ = nullptr;
  mutable const RectTransform* appliedParentRect_ = nullptr;  // the same, when it is a rect
  mutable std::weak_ptr<const void> appliedParentLife_;  // so a new object at a dead one's address is not taken for it
  mutable bool applied_ = false;
  glm::vec2 size_{100.0f, 100.0f};
  glm::vec2 appliedPivot_{0.5f, 0.5f};
  glm::vec2 anchorRef_{0.0f};  // the anchor point in the parent, as last applied

  // A root canvas sizes and places its own rectangle.
  Canvas* drivingCanvas_ = nullptr;
  glm::vec2 drivenSize_{0.0f};
};

}  // namespace engine::ui
