#pragma once
// The cloning bar's look on the HUD: its fill images follow the HUD's factory-bar slider,
// and its border glows pulse while the bar is full (and dim when it is not).

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

class ClickerController : public engine::Component {
 public:
  static constexpr float kDimAlpha = 0.4f;

  // Every fill image takes the amount.
  void UpdateFillImages(float fillAmount);
  // Glows pulse while the slider reads full, else dim.
  void FillBarValueChanged();

  std::vector<engine::Handle<engine::ui::Image>> imagesToFill;
  std::vector<engine::Handle<engine::ui::Image>> borderGlow;
  engine::Handle<engine::ui::Slider> targetSlider;
  float speed = 0.001f;  // set in the scene; no rule applies it
  float lastFillValue = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float SliderValue() const;
};
