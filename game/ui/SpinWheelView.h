#pragma once
// The spin wheel's HUD view under the boost tab: the launch panel with the big watch button,
// the spinning panel, and the prize panel with the keep and try-again buttons. While it is
// shown the tab panel's close button and background are hidden; the view's own buttons (or
// the back key) close it, and only the keep button starts the prize's boost.

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseView.h"

class Language;
class SpinWheel;
class SpinWheelController;

class SpinWheelView : public BaseView {
 public:
  // A boxed true asks for a spin at once.
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { Close(); }
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the view above the view stack's blocker, and under the views opened over it.
  void LateUpdate() override;

  void Spin();
  void SpinButtonClicked();
  void KeepBtnClicked();
  void Close();
  void SpinCompleted(float reward);
  void ShowLaunchView();
  void ShowSpinningView();
  void ShowCongratsView();

  engine::Handle<engine::GameObject> msgboxObject, spinCompletedObject, spinningObject, fatWatchAdButtonObject,
      keepButtonObject, WatchAdButtonObject;
  engine::Handle<SpinWheel> spinWheel;
  engine::Handle<engine::ui::Image> glow;
  engine::Handle<engine::ui::Text> congratsText, congratsDescText, spinningText, keepButtonText, watchAnotherButtonText,
      fatWatchButtonText, fatNoButtonText;
  engine::Handle<SpinWheelController> spinWheelController;
  Language* lang = nullptr;
  engine::Handle<engine::ui::Image> UIbgImage;
  bool isInitializing = true;
  // The view's own canvas (see kAboveBlockerOrder).
  engine::Handle<engine::ui::Canvas> wheelCanvas;

  static constexpr float kBackgroundAlpha = 0.57f;
  static constexpr float kBackgroundSeconds = 0.25f;
  static constexpr float kGlowOffSeconds = 0.03f;
  static constexpr float kGlowOnSeconds = 0.5f;
  static constexpr int kGlowPasses = 7;
  // The view's own canvas: the tab panel shows the view stack's blocker under the wheel, so
  // the wheel draws and takes touches above it, except while a view or dialog is over it.
  static constexpr int kAboveBlockerOrder = 101;
  static constexpr int kUnderViewsOrder = 99;

 private:
  void SetText(engine::Handle<engine::ui::Text>& label, const std::string& text);
  std::string Text(std::string_view key) const;
  void GlowTo(float alpha, float seconds, int passes = 1);
  SpinWheelController* Controller();
};
