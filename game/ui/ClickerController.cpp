#include "game/ui/ClickerController.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

float ClickerController::SliderValue() const {
  const engine::ui::Slider* slider = targetSlider.Get();
  return slider ? slider->value() : 0.0f;
}

void ClickerController::Start() { UpdateFillImages(SliderValue()); }

void ClickerController::Update() {
  if (!targetSlider) return;
  const float value = SliderValue();
  // Compared with last frame's value: a bar that dips below full for one frame and is full
  // again the next (a small clone refilled at once) must light its glow again.
  if ((value == 1.0f) != (lastFillValue == 1.0f)) FillBarValueChanged();
  lastFillValue = value;
  UpdateFillImages(value);
}

void ClickerController::UpdateFillImages(float fillAmount) {
  for (auto& handle : imagesToFill)
    if (engine::ui::Image* image = handle.Get()) image->SetFillAmount(fillAmount);
}

void ClickerController::FillBarValueChanged() {
  const bool full = SliderValue() == 1.0f;
  for (auto& handle : borderGlow) {
    engine::ui::Image* glow = handle.Get();
    if (!glow) continue;
    engine::Tweens::Complete(static_cast<engine::ui::Graphic*>(glow));
    if (full)
      engine::ui::UiTweens::Fade(glow, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    else
      engine::ui::UiTweens::Fade(glow, kDimAlpha, 0.1f);
  }
}
