/*
 * Keeps a value within a range and shows it by moving the fill and handle rectangles. Each change
 * of value goes through Set, which clamps it, redraws and optionally notifies; pointer input
 * arrives there as a fraction of the track's length, worked out by UpdateDrag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Set returns early when the value is unchanged, so the visuals need their own update here.
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The ends may be given in either order, while std::clamp requires low before high.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::nearbyint(v);
  return v;
}

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v)) return;
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

// The value is fitted to the new range, with a notification if it moved. The visuals are updated
// even if it did not, as its fraction changes: 5 is half of 0..10 but a quarter of 0..20.
void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v)) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // NaN would pass through the clamp and never equal the stored value; infinities just clamp to an
  // end.
  if (std::isnan(v)) return;
  float clamped = Clamp(v);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  // Raised last, so listeners see the new value and visuals, and setting the same value again from
  // one ends at the equality test.
  if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no fraction to give and would divide by zero. Swapped ends work: 7.5
  // between 10 and 0 gives 0.25.
  if (std::abs(max_ - min_) < 1e-9f) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = AxisOf(direction_);
  bool reversed = Reversed(direction_);
  if (RectTransform* fill = fill_.Get()) {
    Image* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(n);
    } else {
      glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
      // Stretches the fill from its starting side, leaving the other axis alone: at 0.3 the
      // anchors span 0..0.3, or 0.7..1 when reversed.
      lo[axis] = reversed ? 1.0f - n : 0.0f;
      hi[axis] = reversed ? 1.0f : n;
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handle_.Get()) {
    glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    // Equal anchors pin the handle to a point on the track, so its size does not vary with the
    // value.
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The value follows the pointer across the area the fill (or else the handle) moves in.
  RectTransform* area = nullptr;
  // The parent is measured because the fill's own rectangle can change with the value.
  if (RectTransform* fill = fill_.Get()) area = dynamic_cast<RectTransform*>(fill->parent());
  if (!area)
    if (RectTransform* handle = handle_.Get()) area = dynamic_cast<RectTransform*>(handle->parent());
  if (!area) area = dynamic_cast<RectTransform*>(transform());
  if (!area) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, local)) return;
  Rect r = area->rect();
  int axis = AxisOf(direction_);
  float length = r.size()[axis];
  if (length <= 0.0f) return;
  // The local point is relative to the pivot, so the lower edge is subtracted first: 50 in a 200
  // wide area starting at -100 gives 0.75, or 0.25 when reversed.
  float n = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed(direction_) ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // A press alone moves the value to the pointer, after the base class has handled selection and
  // the pressed state.
  if (eventData.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine::ui
