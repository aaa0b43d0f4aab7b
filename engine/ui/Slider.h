#pragma once
// A value between a minimum and a maximum (whole numbers optionally), always clamped, shown
// by a fill (its anchors, or its fill amount when the fill is a filled image) and a handle.
// Pressing or dragging over it sets the value from the pointer.

#include "engine/core/Event.h"
#include "engine/objects/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  float value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); a value that is not a number is
  // ignored. Raises onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 across the range; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* fillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> fill_, handle_;
};

}  // namespace engine::ui
