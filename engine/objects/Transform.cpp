/*
 * Works out world placements on demand from local values and the parent chain, and caches them. A
 * read refreshes ancestors first and marks each parent it passes through; a change clears the
 * cache and follows those marks down to the children that may hold stale results. Changes to the
 * hierarchy go through SetParent, which keeps both sides of the parent and child link in step and
 * then invalidates.
 */
#include "engine/objects/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"

namespace engine {

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;  // a transform is among its parent's children once
  if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) siblings.erase(it);
  parent_ = nullptr;
  Invalidate();
}

void Transform::InvalidateNow() const {
  // Must come before the flag is cleared: the stamp moves on only when a valid placement is lost,
  // so repeated changes without a read in between cost one number.
  if (worldValid_) placementStamp_ = NextPlacementStamp();
  worldValid_ = false;
  inverseValid_ = false;
  // Children are visited only when one of them has worked out its world placement since the
  // last change (so a moving object whose parts nobody reads touches only itself).
  if (!childrenRefreshed_) return;
  childrenRefreshed_ = false;
  for (const Transform* child : children_) child->Invalidate();
}

void Transform::RefreshNow() const {
  if (parent_) {
    parent_->Refresh();
    // Without this mark a later change of the parent would not reach this transform, and its
    // cached matrix would go stale.
    parent_->childrenRefreshed_ = true;
    worldMatrix_ = parent_->worldMatrix_ * LocalMatrix();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    worldMatrix_ = LocalMatrix();
    worldRotation_ = localRotation_;
  }
  worldValid_ = true;
  // The inverse is left until someone asks for it, as many refreshes never need one.
  inverseValid_ = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parent chain, such as root and Refresh, run without end.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Transform::SetParent: an object cannot be its own ancestor");
    return;
  }
  // Read before detaching, since all three depend on the old parent.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (isRect_) RectHierarchyChanged();
  Invalidate();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale is 0
    // takes the world value to avoid dividing by zero.
    SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  // An object switched off itself stays off under any parent: none of its components
  // starts or stops living.
  if (gameObject() && gameObject()->activeSelf()) Engine::Instance().RefreshHierarchy(gameObject());
}

// Each path part is matched against direct children only, and the first match is taken without
// going back: with two children named "Arm", "Arm/Hand" searches just the first. An empty path
// gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->gameObject()->Name() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

std::size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return std::size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index is clamped after the removal: moving A in A, B, C to index 3 clamps to 2 and gives
  // B, C, A.
  s.insert(s.begin() + std::min(index, s.size()), this);
  if (isRect_) UiChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at the transform itself, so it counts as its own child; a null ancestor gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

glm::mat4 Transform::LocalMatrix() const {
  // Applied to a point, this scales first, then rotates, then translates.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  Refresh();
  return worldMatrix_;
}

void Transform::WorldInverseNow() const {
  // Refresh comes before the check because working out a new matrix clears inverseValid_.
  Refresh();
  if (!inverseValid_) {
    worldInverse_ = glm::inverse(worldMatrix_);
    inverseValid_ = true;
  }
}

glm::mat4 Transform::WorldToLocalMatrix() const { return WorldInverse(); }

glm::quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  parent_->Refresh();
  parent_->childrenRefreshed_ = true;
  return parent_->worldRotation_ * localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  // Undoes the parent's rotation, so that parent times local gives the requested world rotation
  // again.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// A per-axis product up the chain, worked out on each call; rotations between the levels are not
// taken into account.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  Refresh();
  return TransformAffinePoint(worldMatrix_, local);
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return TransformAffinePoint(WorldInverse(), world);
}
// Rotation only: neither position nor scale affects a direction.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

}  // namespace engine
