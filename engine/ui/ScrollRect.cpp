/*
 * Moves the content by writing its anchored position, from the drag and wheel handlers as events
 * come and from Step once per late update. Limits are worked out in CalculateOffset, which
 * compares the content's and the view's bounds in viewport space and returns the correction
 * needed. Step springs or glides the content while no drag is on, measures the velocity while one
 * is, then compares with the previous snapshot to decide whether to raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFrame.h"

namespace engine::ui {

namespace {

// Turns a distance past the edge into the smaller stretch shown, keeping its sign. The result
// grows ever more slowly and stays below viewSize: 100 past the edge of a 200 view shows as about
// 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// One step of a critically damped spring towards the target. The velocity is carried between calls
// by the caller, and the polynomial stands in for the exponential decay, so long steps stay
// stable.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // A step that would carry past the target lands on it and stops, so the spring does not swing
  // back and forth.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0 ? (output - originalTo) / dt : 0.0f;
  }
  return output;
}

}  // namespace

void ScrollRect::OnEnable() { EnsureUiFrameStep(); }

// A drag cut off by disabling must not still count as running on the next enable, since Step
// neither springs nor glides while dragging_ is set.
void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {0.0f, 0.0f};
}

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  // Dropping the snapshot keeps a drag velocity from being measured between two different
  // contents, and makes the next Step with content raise onValueChanged.
  hasPrev_ = false;
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  // The cast is done once and its result kept, even when it is null.
  if (!ownRectFound_) {
    ownRect_ = dynamic_cast<RectTransform*>(transform());
    ownRectFound_ = true;
  }
  return ownRect_;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  hasPrev_ = false;
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.Get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  // Going through world space takes in the content's own scale and rotation; the loop then boxes
  // the four corners along the viewport's axes.
  glm::mat4 toView = v->WorldToLocalMatrix() * c->LocalToWorldMatrix();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const glm::vec3& corner : c->LocalCorners()) {
    glm::vec3 p = glm::vec3(toView * glm::vec4(corner, 1.0f));
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Rect bounds = Rect::MinMax(x0, y0, x1, y1);
  // Content smaller than the view counts as filling it, placed by its pivot.
  Rect view = v->rect();
  glm::vec2 size = bounds.size(), centre = bounds.center(), pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = view.size()[axis] - size[axis];
    if (excess > 0) {
      // The added size is shared out by the pivot. With a view 200 high, content 120 high and
      // pivot y 1, the centre drops by 40 and the height becomes 200, so the top edge stays where
      // it was.
      centre[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = view.size()[axis];
    }
  }
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Gives the correction that closes a gap between content and view edges, supposing the content had
// first moved by delta. With the view at 0..200 and the content's left edge at 30, x is -30. Axes
// that may not scroll give 0, and the small tolerance ignores rounding noise.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view = ViewBounds(), contentBounds = ContentBounds();
  glm::vec2 min = contentBounds.min(), max = contentBounds.max();
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = view.xMax() - max.x, minOffset = view.xMin() - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = view.yMax() - max.y, minOffset = view.yMin() - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// An axis that may not scroll keeps its current coordinate, whatever the caller worked out for it.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  glm::vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::UpdatePrevData() {
  RectTransform* c = content_.Get();
  prevPosition_ = c ? c->anchoredPosition() : glm::vec2(0.0f);
  prevViewBounds_ = ViewBounds();
  prevContentBounds_ = ContentBounds();
  hasPrev_ = true;
}

// --- normalised positions ---------------------------------------------------------------

float ScrollRect::NormalizedOnAxis(int axis) const {
  Rect view = ViewBounds(), contentBounds = ContentBounds();
  float hidden = contentBounds.size()[axis] - view.size()[axis];
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0.001f) return view.min()[axis] > contentBounds.min()[axis] ? 1.0f : 0.0f;
  return (view.min()[axis] - contentBounds.min()[axis]) / hidden;
}

// Finds where the content's lower edge must lie and shifts the position by the difference. With
// the view starting at 0 and 300 hidden, 0.25 puts that edge at -75. The value is not clamped
// here, and a real move also ends any glide on the axis.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c || !std::isfinite(value)) return;
  Rect view = ViewBounds(), contentBounds = ContentBounds();
  float hidden = contentBounds.size()[axis] - view.size()[axis];
  float contentMin = view.min()[axis] - value * hidden;
  glm::vec2 position = c->anchoredPosition();
  float target = position[axis] + contentMin - contentBounds.min()[axis];
  if (std::abs(position[axis] - target) > 0.01f) {
    position[axis] = target;
    c->SetAnchoredPosition(position);
    velocity_[axis] = 0.0f;
  }
}

glm::vec2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
  SetNormalizedOnAxis(v.x, 0);
  SetNormalizedOnAxis(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

// --- pointer handlers ---------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  // Pressing on gliding content stops it, even if no drag follows.
  velocity_ = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
  pointerStartLocalCursor_ = {0.0f, 0.0f};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position, pointerStartLocalCursor_);
  // Both start points stay fixed for the whole drag, and OnDrag measures from them.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position, local)) return;
  // Counting from the drag's start rather than the last event keeps limits and rounding from
  // adding up, so the content meets the pointer again when it comes back inside.
  glm::vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  glm::vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    // The offset has already brought the content to its edge; taking off the rubber amount, which
    // has the offset's sign, lets it out again by the reduced stretch.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !content_.Get()) return;
  glm::vec2 delta = eventData.scrollDelta;
  delta.y *= -1.0f;  // the wheel turned up shows what lies above
  // A view that scrolls on one axis takes whichever wheel axis turned further, so either one can
  // drive it.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  if (eventData.IsScrolling()) scrolling_ = true;
  glm::vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Only clamped content is held back at once; elastic content may pass its edge here and is
  // pulled back by Step.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

// --- the late step ----------------------------------------------------------------------------

void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

void ScrollRect::Step(float dt) {
  RectTransform* c = content_.Get();
  if (!c) return;
  glm::vec2 offset = CalculateOffset({0.0f, 0.0f});
  // Skipped when the content is at rest within its limits, and during a drag, when the pointer
  // decides the position.
  if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // Wheel input since the last step makes the spring three times slower, so it resists the
        // wheel less.
        float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
        // Speeds under one unit per second are cut to zero, so the motion ends instead of creeping
        // on.
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to the power dt makes the slowdown independent of frame rate: at 0.135,
        // two steps of half a second each keep about 0.367, together 0.135.
        velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The glide may have carried the content past an edge, so the new position is checked before
      // it is written.
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
    glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the measured speed, by a fifth at dt 0.02, to smooth uneven pointer moves.
    // Holding still before release lets the velocity die away. This must come before
    // UpdatePrevData, which overwrites the position it measures from.
    velocity_ += (newVelocity - velocity_) * std::min(dt * 10.0f, 1.0f);
  }
  Rect view = ViewBounds(), contentBounds = ContentBounds();
  if (!hasPrev_ || view != prevViewBounds_ || contentBounds != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
    // The snapshot is taken before raising, so a move made by a listener is noticed in the next
    // step.
    UpdatePrevData();
    onValueChanged.Raise(normalizedPosition());
  }
  scrolling_ = false;
}

}  // namespace engine::ui
