/*
 * Runs the wheel's HUD panel through three layouts: launch, spinning and prize. OnOpen fills the
 * labels, registers the view with the spin controller and shows the launch layout. A tap on the
 * spin button only requests a spin, either by an ad or by setting the controller's autoSpin flag;
 * the turn itself begins in Spin, which hands the prize to the wheel and gets it back in
 * SpinCompleted. The prize is claimed in KeepBtnClicked, before the tab panel closes. OnEnable and
 * OnDisable work as a pair on the tab panel's close button.
 */
#include "game/ui/SpinWheelView.h"

#include "engine/platform/Device.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/offers/BoostsController.h"
#include "game/offers/SpinWheelController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/SpinWheel.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TextFill.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

namespace {

// Null when the game, its view controller or its tab panel is absent, so callers test the result
// before use.
TabViewController* Tabs() {
  if (!GameController::HasSharedInstance()) return nullptr;
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->tabViewController.Get() : nullptr;
}

void Show(engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Looked up on first use and kept in the handle; an empty handle is looked up again on the next
// call. The result can still be null.
SpinWheelController* SpinWheelView::Controller() {
  if (!spinWheelController && GameController::HasSharedInstance())
    spinWheelController = GameController::SharedInstance().spinWheelController.Get();
  return spinWheelController.Get();
}

// Until OnOpen has set lang, the key itself serves as the text.
std::string SpinWheelView::Text(std::string_view key) const {
  return lang ? lang->GetText(key) : std::string(key);
}

void SpinWheelView::SetText(engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void SpinWheelView::GlowTo(float alpha, float seconds, int passes) {
  engine::ui::Image* image = glow.Get();
  if (!image) return;
  engine::Tweens::Kill(image);
  auto tween = engine::ui::UiTweens::Fade(image, alpha, seconds);
  if (passes > 1) tween.SetLoops(passes, engine::LoopType::Yoyo);
}

void SpinWheelView::OnOpen(const ViewObject& viewObject) {
  lang = Language::Instance();
  SetText(congratsText, Text("Congratulations"));
  SetText(spinningText, Text("SpinTheWheel"));
  SetText(watchAnotherButtonText, Text("TryAgain"));
  SetText(fatWatchButtonText, Text("WatchVideoToSpin"));
  SetText(fatNoButtonText, Text("IDontWantABonus"));
  if (SpinWheelController* controller = Controller()) controller->OnViewLoaded(this);
  if (GameController::HasSharedInstance())
    if (ViewController* views = GameController::SharedInstance().viewController.Get()) UIbgImage = views->UIbgImage;
  // The first opening skips this fade, because isInitializing is cleared only further down. On
  // later openings the kill stops a fade to 0 that OnDisable may have left running.
  if (!isInitializing)
    if (engine::ui::Image* background = UIbgImage.Get()) {
      engine::Tweens::Kill(background);
      engine::ui::UiTweens::Fade(background, kBackgroundAlpha, kBackgroundSeconds);
    }
  ShowLaunchView();
  isInitializing = false;
  // The pointer form of any_cast gives null for an empty or differently typed object instead of
  // throwing, so only a boxed true starts a spin request.
  if (const bool* spinNow = std::any_cast<bool>(&viewObject); spinNow && *spinNow) SpinButtonClicked();
}

void SpinWheelView::OnEnable() {
  // The view's own buttons are the way out: the tab panel's close button would take the prize
  // away unseen.
  if (TabViewController* tabs = Tabs()) {
    tabs->DisableCloseBtnAndBg();
    tabs->HideCloseButton();
  }
}

void SpinWheelView::OnDisable() {
  // However the view went (its buttons, the back key, the panel closed from elsewhere), the
  // panel gets its close button back.
  if (TabViewController* tabs = Tabs()) {
    tabs->EnableCloseBtnAndBg();
    tabs->ShowCloseButton();
  }
  // The shared background goes with the wheel, unless a view now wants it. A fade already
  // running (the blocker's own hiding) is completed, not dropped: its end switches the blocker
  // off, and a blocker left on would take every tap.
  const ViewController* views =
      GameController::HasSharedInstance() ? GameController::SharedInstance().viewController.Get() : nullptr;
  engine::ui::Image* background = UIbgImage.Get();
  // Without a view controller no view can claim the background, so it fades out.
  if (background && !(views && views->AnyViewShown())) {
    engine::Tweens::Complete(background);
    engine::ui::UiTweens::Fade(background, 0.0f, kBackgroundSeconds);
  }
}

// The order is worked out anew each frame, so views opening or closing need not tell the wheel: 99
// while one covers it, 101 otherwise.
void SpinWheelView::LateUpdate() {
  engine::ui::Canvas* canvas = wheelCanvas.Get();
  if (!canvas || !GameController::HasSharedInstance()) return;
  const ViewController* views = GameController::SharedInstance().viewController.Get();
  const bool covered = views && (views->ViewShown() || views->NotificationViewShown());
  canvas->sortingOrder = covered ? kUnderViewsOrder : kAboveBlockerOrder;
}

// The spinning and prize objects keep their state here. That is harmless to the other two layouts,
// as each of them sets all six objects itself.
void SpinWheelView::ShowLaunchView() {
  GlowTo(0.0f, kGlowOffSeconds);
  Show(msgboxObject, false);
  Show(fatWatchAdButtonObject, true);
}

void SpinWheelView::ShowSpinningView() {
  Show(msgboxObject, true);
  Show(spinningObject, true);
  Show(spinCompletedObject, false);
  Show(keepButtonObject, false);
  Show(WatchAdButtonObject, false);
  Show(fatWatchAdButtonObject, false);
}

void SpinWheelView::ShowCongratsView() {
  Show(msgboxObject, true);
  Show(spinCompletedObject, true);
  Show(keepButtonObject, true);
  Show(WatchAdButtonObject, true);
  Show(fatWatchAdButtonObject, false);
  Show(spinningObject, false);
}

// The connection is checked first, even when a spin is already available. Spin is not called from
// here: with a spin in hand, only the autoSpin flag is set.
void SpinWheelView::SpinButtonClicked() {
  if (!engine::Device::Current().IsInternetReachable()) {
    ViewController::Instance().CreateView(
        ViewController::GetViewModel(View::InternetWarningView, ViewTransition::BounceView));
    return;
  }
  SpinWheelController* controller = Controller();
  if (!controller) return;
  if (!controller->CanSpin())
    controller->ShowAdForSpin();
  else
    controller->autoSpin = true;
}

void SpinWheelView::Spin() {
  SpinWheelController* controller = Controller();
  if (!controller) return;
  // The prize is drawn before the wheel moves, so the animation plays towards a settled result.
  const float prize = controller->GetSpinReward();
  if (SpinWheel* wheel = spinWheel.Get()) {
    // The wheel may finish after this view is gone, so the callback holds a handle and does
    // nothing once it is empty.
    engine::Handle<SpinWheelView> self(this);
    wheel->SpinForXReward(prize, [self](float reward) {
      if (SpinWheelView* view = self.Get()) view->SpinCompleted(reward);
    });
  }
  SetText(spinningText, Text("Spininng"));
  ShowSpinningView();
  GlowTo(0.0f, kGlowOffSeconds);
}

// Shows the result without granting it; the boost waits for KeepBtnClicked. The hours stay 0 in
// the text when there is no boosts controller.
void SpinWheelView::SpinCompleted(float reward) {
  float hours = 0.0f;
  if (GameController::HasSharedInstance())
    if (const BoostsController* boosts = GameController::SharedInstance().boostsController.Get())
      hours = boosts->adsBoostTimeCap;
  SetText(congratsDescText, TextFill::Format(Text("YouGotXxBoostForXHours"), reward, hours));
  SetText(keepButtonText, Text("Keep") + " " + TextFill::ToText(reward) + "x");
  ShowCongratsView();
  GlowTo(1.0f, kGlowOnSeconds, kGlowPasses);
  SoundController::PlaySpinWheelPrizeSound();
}

void SpinWheelView::KeepBtnClicked() {
  if (SpinWheelController* controller = Controller()) controller->KeepReward();
  Close();
}

void SpinWheelView::Close() {
  TabViewController* tabs = Tabs();
  if (!tabs) return;
  tabs->ShowCloseButton();
  // The shared game is used unchecked because Tabs() returns a panel only when that game exists.
  GameController::SharedInstance().CloseTabPanel();
}
