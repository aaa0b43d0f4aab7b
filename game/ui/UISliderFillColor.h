#pragma once
// A slider whose fill turns from green to yellow at 0.7 and to red at 0.9.

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

class UISliderFillColor : public engine::Component {
 public:
  engine::Handle<engine::ui::Slider> mainSlider;  // unset: its own
  engine::Handle<engine::ui::Image> fillImage;    // unset: the image on the slider's fill

  static engine::Color FillColor(float value);
  void ValueChanged(float value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};
