#pragma once
// Position, rotation and scale of a game object, its parent and its ordered children.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

namespace engine {

// m * (p, 1) as glm works it out, (m[0] p.x + m[1] p.y) + (m[2] p.z + m[3] 1) lane by lane,
// so the result is the same to the bit (a NaN may come out as another NaN); four lanes at a
// time and with the row of w left out, it is a handful of instructions, where glm's own
// product is a call of some fifty.
inline glm::vec3 TransformAffinePoint(const glm::mat4& m, const glm::vec3& p) {
  using Lanes = float __attribute__((vector_size(16)));
  Lanes c[4];
  std::memcpy(c, &m, sizeof c);
  const Lanes r = (c[0] * p.x + c[1] * p.y) + (c[2] * p.z + c[3]);
  return {r[0], r[1], r[2]};
}

// Aligned to a cache line: a moving object's placement (the first fields below) then takes
// one line.
class alignas(64) Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale under the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  std::size_t ChildCount() const { return children_.size(); }
  bool IsRectTransform() const { return isRect_; }
  // Counts the changes that can leave a UI element unplaced: a rect transform made, given a
  // new parent, or its object shown or hidden. While it stands still, the UI's per-frame
  // placement check has nothing to find and skips its walk.
  static std::uint64_t RectHierarchyVersion() { return rectHierarchyVersion_; }
  // Counts every change that can move what lies under a screen point in the UI: the above,
  // a rect transform's placement, size or sibling order, and a UI component (graphic, canvas
  // group, mask, canvas, table cell) starting or stopping to live. The event system's hit
  // test keeps its last answer while it stands still and the pointer does not move.
  static std::uint64_t UiChangeVersion() { return uiChangeVersion_; }
  static void UiChanged() { ++uiChangeVersion_; }
  Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return children_; }
  // A descendant by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  const glm::vec3& localPosition() const { return localPosition_; }
  // The setters and the world position are inline: moving objects call them every frame.
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    Invalidate();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Invalidate();
  }

  glm::vec3 position() const {
    if (!parent_) return localPosition_;
    parent_->Refresh();
    parent_->childrenRefreshed_ = true;  // this child's answer now rests on the parent's matrix
    return TransformAffinePoint(parent_->worldMatrix_, localPosition_);
  }
  void SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? TransformAffinePoint(parent_->WorldInverse(), world) : world);
  }
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  // A number that changes whenever a world placement worked out before may have stopped
  // holding, 0 while none is worked out: the same non-zero number at two reads means that
  // neither this transform nor an ancestor moved, turned or scaled in between. Numbers come
  // from one counter for all transforms, so no two transforms ever show the same one.
  std::uint64_t PlacementStamp() const { return worldValid_ ? placementStamp_ : 0; }
  // The stamp with the world placement worked out first, so never 0: an unmoved transform
  // shows the same one at the next look.
  std::uint64_t CurrentPlacementStamp() const {
    Refresh();
    return placementStamp_;
  }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // The engine's axes: x right, y up, z forward.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

 protected:
  bool IsBehaviour() const override { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // The world matrix and rotation are kept until this transform or an ancestor changes. A
  // child's cached placement exists only if it was worked out through this transform since
  // its last change (childrenRefreshed_), so marking stops where nothing below was read.
  void Invalidate() const {
    if (isRect_) UiChanged();
    if (worldValid_ || childrenRefreshed_) InvalidateNow();
  }
  void InvalidateNow() const;
  void Refresh() const {
    if (!worldValid_) RefreshNow();
  }
  void RefreshNow() const;
  const glm::mat4& WorldInverse() const {
    if (!worldValid_ || !inverseValid_) WorldInverseNow();
    return worldInverse_;
  }
  void WorldInverseNow() const;
  static std::uint64_t NextPlacementStamp() { return ++lastPlacementStamp_; }

  // What moving an object reads and writes every frame comes first, side by side, on a
  // cache line of its own.
  alignas(64) Transform* parent_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable bool worldValid_ = false;
  mutable bool inverseValid_ = false;
  mutable bool childrenRefreshed_ = false;  // a child read through this one's world matrix

 protected:
  // Set by the UI's rect transform, so walks over the UI find theirs without a type search
  // (beside the placement, as every placement write reads it).
  bool isRect_ = false;

 private:
  // Moves on each time the world matrix goes out of date.
  mutable std::uint64_t placementStamp_ = NextPlacementStamp();

 protected:
  static void RectHierarchyChanged() {
    ++rectHierarchyVersion_;
    ++uiChangeVersion_;
  }

 private:
  std::vector<Transform*> children_;
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  static inline std::uint64_t rectHierarchyVersion_ = 0;
  static inline std::uint64_t uiChangeVersion_ = 0;
  static inline std::uint64_t lastPlacementStamp_ = 0;
};

}  // namespace engine
