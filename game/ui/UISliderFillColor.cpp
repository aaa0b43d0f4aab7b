/*
 * Colours a slider's fill by its value: Start finds the slider and the image, subscribes
 * ValueChanged and paints the starting value once, and OnDestroy takes the subscription back.
 */
#include "game/ui/UISliderFillColor.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/ColorConstants.h"

engine::Color UISliderFillColor::FillColor(float value) {
  // A bound belongs to the band above it: 0.7 is already yellow and 0.9 already red. The raw value
  // is compared, whatever the slider's range.
  if (value < 0.7f) return ColorConstants::darkGreen;
  if (value < 0.9f) return ColorConstants::darkYellow;
  return ColorConstants::fillBarRed;
}

void UISliderFillColor::Start() {
  if (!mainSlider) mainSlider = GetComponent<engine::ui::Slider>();
  engine::ui::Slider* slider = mainSlider.Get();
  if (!slider) return;
  if (!fillImage)
    if (engine::ui::RectTransform* fill = slider->fillRect()) fillImage = fill->GetComponent<engine::ui::Image>();
  slider->onValueChanged.Subscribe(this, &UISliderFillColor::ValueChanged);
  subscribed_ = true;
  ValueChanged(slider->value());
}

void UISliderFillColor::OnDestroy() {
  if (engine::ui::Slider* slider = mainSlider.Get(); slider && subscribed_)
    slider->onValueChanged.Unsubscribe(this, &UISliderFillColor::ValueChanged);
}

void UISliderFillColor::ValueChanged(float value) {
  if (engine::ui::Image* fill = fillImage.Get()) fill->SetColor(FillColor(value));
}
