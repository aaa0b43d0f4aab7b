/*
 * Keeps a rectangle described by anchors, pivot, size delta and anchored position in step with the
 * plain local position of a transform. Setters first validate, then change their field and apply,
 * which works out the size from the parent, writes the local position and passes a new size or
 * pivot on to the children. written_ remembers the last position written or taken in here; a
 * different local position means someone moved the transform directly, and that move is turned
 * back into an anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
RectTransform* AsRect(Transform* t) { return t && t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr; }
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

RectTransform::RectTransform() {
  isRect_ = true;
  RectHierarchyChanged();  // a new element waits for its first placement
}

// The pointer alone is not enough, because a new parent could be allocated at the address of a
// destroyed one; the lifetime token tells them apart. Having no parent both times counts as the
// same.
bool RectTransform::SameParent() const {
  return parent() == appliedParent_ && (!appliedParent_ || !appliedParentLife_.expired());
}

Rect RectTransform::ParentRect() const {
  const Transform* t = parent();
  const RectTransform* p = SameParent() ? appliedParentRect_ : dynamic_cast<const RectTransform*>(t);
  if (!p) return {};
  p->Validate();
  return {-p->appliedPivot_.x * p->size_.x, -p->appliedPivot_.y * p->size_.y, p->size_.x, p->size_.y};
}

// The pivot chooses the point between the two anchors: anchors 0 and 1 with pivot 0.5 refer to the
// parent's middle.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.min() + parent.size() * anchor;
}

// Anchors 0 to 1 in a 200 wide parent with a delta of -20 give 180; closed anchors leave just the
// delta.
glm::vec2 RectTransform::ComputeSize(const Rect& parent) const {
  return parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::ValidateSlow() const {
  if (drivingCanvas_) return;  // the canvas places it
  glm::vec3 lp = localPosition();
  bool external = lp != written_;
  // A pointer compare: the parent's lifetime is checked where its rectangle is read.
  if (!applied_ || parent() != appliedParent_) {
    // An outside position is converted against the new parent before applying; otherwise ApplyNow
    // would overwrite it with the old anchored position.
    if (external) {
      Rect pr = ParentRect();
      anchored_ = glm::vec2(lp) - AnchorReference(pr);
      z_ = lp.z;
      written_ = lp;
    }
    // Placement is done lazily on reads, so a const getter may have to apply it.
    const_cast<RectTransform*>(this)->ApplyNow();
    return;
  }
  // With the parent unchanged, the transform already stands where it was put; only the anchored
  // position has to catch up.
  if (external) {
    anchored_ = glm::vec2(lp) - AnchorReference(ParentRect());
    z_ = lp.z;
    written_ = lp;
  }
}

void RectTransform::SyncChildren() {
  // Before this rectangle changes, children moved from outside keep the place they were
  // given, read against the rectangle they were moved in.
  Rect mine{-appliedPivot_.x * size_.x, -appliedPivot_.y * size_.y, size_.x, size_.y};
  for (Transform* t : Children()) {
    RectTransform* c = AsRect(t);
    if (!c || c->drivingCanvas_ || !c->applied_ || !c->SameParent()) continue;
    glm::vec3 lp = c->localPosition();
    if (lp == c->written_) continue;
    // A child anchored to the right edge of a 200 wide parent with pivot 0 and moved to x = 150 is
    // stored as -50, so it lands at 250 when the parent grows to 300.
    c->anchored_ = glm::vec2(lp) - c->AnchorReference(mine);
    c->z_ = lp.z;
    c->written_ = lp;
  }
}

void RectTransform::ApplyNow() {
  Rect pr = ParentRect();
  glm::vec2 newSize = drivingCanvas_ ? drivenSize_ : ComputeSize(pr);
  bool wasApplied = applied_;
  bool resized = newSize != size_;
  bool repivoted = pivot_ != appliedPivot_;
  // SyncChildren reads the old size_ and appliedPivot_, so it has to run before they are
  // overwritten.
  if (resized || repivoted) {
    SyncChildren();
    UiChanged();  // its rectangle is another one now
  }
  size_ = newSize;
  appliedPivot_ = pivot_;
  if (!drivingCanvas_) {
    anchorRef_ = AnchorReference(pr);
    glm::vec3 lp(anchorRef_ + anchored_, z_);
    SetLocalPosition(lp);
    written_ = lp;
  }
  // Set, along with the parent cache, before the children are applied: they validate this
  // rectangle through ParentRect, and an unapplied one would start applying again.
  applied_ = true;
  if (!SameParent()) {
    appliedParent_ = parent();
    appliedParentRect_ = dynamic_cast<const RectTransform*>(appliedParent_);
    appliedParentLife_ = appliedParent_ ? appliedParent_->LifetimeToken() : std::weak_ptr<const void>();
  }
  // Children depend only on this rectangle's size and pivot, so a mere move does not touch them.
  if (resized || repivoted) {
    for (Transform* t : Children())
      if (RectTransform* c = AsRect(t)) {
        c->Validate();
        c->ApplyNow();
      }
  }
  // The first placement is not reported as a resize. A handler that throws is logged and the
  // remaining ones are still called.
  if (resized && wasApplied) {
    sizeChanged.Raise();
    if (GameObject* go = gameObject())
      for (auto& comp : go->Components())
        if (auto* h = dynamic_cast<IRectSizeChangedHandler*>(comp.get()); h && comp->IsActiveAndEnabled()) {
          try {
            h->OnRectTransformDimensionsChange();
          } catch (...) {
            Log::CurrentException();
          }
        }
  }
}

void RectTransform::Apply() {
  // Takes in a move made from outside first, which ApplyNow alone would overwrite.
  Validate();
  ApplyNow();
}

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // A NaN or infinity would spread into the sizes of the whole subtree, so such values are
  // ignored.
  if (!Finite(min) || !Finite(max)) return;
  // Must precede the change, so that an outside move is read against the old anchors.
  Validate();
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyNow();
}

void RectTransform::SetPivot(glm::vec2 v) {
  if (!Finite(v)) return;
  Validate();
  if (v == pivot_) return;
  pivot_ = v;
  ApplyNow();
}

glm::vec2 RectTransform::anchoredPosition() const {
  Validate();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  if (!Finite(v)) return;
  Validate();
  if (v == anchored_) return;
  anchored_ = v;
  // anchorRef_ belongs to the last applied parent, so the short path below is valid only while
  // that parent is unchanged.
  if (drivingCanvas_ || !SameParent()) {
    ApplyNow();
    return;
  }
  // Only the position moves (lists scroll this way): the anchor point is the one last
  // applied, once the parent is known to be up to date.
  if (appliedParentRect_) appliedParentRect_->Validate();
  glm::vec3 lp(anchorRef_ + anchored_, z_);
  SetLocalPosition(lp);
  written_ = lp;
}

glm::vec3 RectTransform::anchoredPosition3D() const {
  Validate();
  return {anchored_, z_};
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
  if (!Finite(glm::vec2(v)) || !std::isfinite(v.z)) return;
  Validate();
  if (glm::vec2(v) == anchored_ && v.z == z_) return;
  anchored_ = glm::vec2(v);
  z_ = v.z;
  ApplyNow();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (!Finite(v)) return;
  Validate();
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  ApplyNow();
}

// Distances of the lower-left and upper-right corners from their anchors: anchored 10, delta 100
// and pivot 0.5 give -40 and 60.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

// Moves one corner and keeps the opposite one. From -40 to -20 the delta drops from 100 to 80 and
// anchored rises from 10 to 20, so offsetMax stays 60. Calling offsetMin also does the validation.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  if (!Finite(v)) return;
  glm::vec2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchored_ += offset * (glm::vec2(1.0f) - pivot_);
  ApplyNow();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  if (!Finite(v)) return;
  glm::vec2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchored_ += offset * pivot_;
  ApplyNow();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) return;
  Validate();
  int i = int(axis);
  glm::vec2 delta = sizeDelta_;
  // The inverse of ComputeSize: size 150 in a 200 wide parent with anchors 0 to 0.5 needs a delta
  // of 50.
  delta[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

Rect RectTransform::rect() const {
  Validate();
  return {-appliedPivot_.x * size_.x, -appliedPivot_.y * size_.y, size_.x, size_.y};
}

glm::vec2 RectTransform::size() const {
  Validate();
  return size_;
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
  Rect r = rect();
  return {glm::vec3(r.xMin(), r.yMin(), 0), glm::vec3(r.xMin(), r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.yMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  auto corners = LocalCorners();
  glm::mat4 m = LocalToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
  return corners;
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  auto corners = WorldCorners();
  for (int i = 0; i < 4; ++i) out[i] = corners[std::size_t(i)];
}

float RectTransform::zRotation() const { return glm::degrees(glm::eulerAngles(localRotation()).z); }

void RectTransform::SetZRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  // Replaces the whole rotation, so a tilt about x or y is lost.
  SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// The search starts at this object, so its own canvas wins over one further up.
Canvas* RectTransform::canvas() const {
  for (const Transform* t = this; t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

void RectTransform::ValidateTree() {
  // Goes first because the children's places are worked out from this rectangle. A child without a
  // rect transform ends the walk on its branch.
  Validate();
  for (Transform* t : Children()) {
    // Hidden branches are validated when something reads them; the frame skips them.
    if (!t->gameObject()->activeSelf()) continue;
    if (RectTransform* c = AsRect(t)) c->ValidateTree();
  }
}

}  // namespace engine::ui
