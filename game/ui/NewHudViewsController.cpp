/*
 * Switches between the HUD's tab views and slides them in and out. A button is mapped to the first
 * view of its tab, and ShowViewByHUDViewId then fetches that view from the container, sends the
 * one on screen away and brings the new one in. currentHUDViewObject ties the steps together: it
 * tells whether there is a view to slide out, and a finished slide-out consults it before
 * switching its view off. Create sets the canvas size from which the slide distances are taken.
 */
#include "game/ui/NewHudViewsController.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/offers/F2PController.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/HUDNewViewContainer.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

// The reference canvas, for a view stack that has not measured its own yet.
constexpr float kReferenceWidth = 740.0f;
constexpr float kReferenceHeight = 960.0f;

}  // namespace

// A template's place in the list is its HudView value, so the enum has to run from 0 to
// kHudViewCount - 1 without gaps.
NewHudViewsController::NewHudViewsController() {
  for (int i = 0; i < kHudViewCount; ++i) viewTemplates.push_back(HudViewTemplatePath(static_cast<HudView>(i)));
}

// Defined here because destroying the unique_ptr needs the full HUDNewViewContainer type, which
// the header merely declares.
NewHudViewsController::~NewHudViewsController() = default;

void NewHudViewsController::Create() {
  // Runs before the check for an existing container, so a second call still picks up a changed
  // canvas size. If either side is 0 or less, both are replaced by the reference size.
  screenSize = ViewController::Instance().screenSize;
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) screenSize = {kReferenceWidth, kReferenceHeight};
  // The views live for the run: a second call (a load started over) keeps them.
  if (hudNewViewContainer) return;
  hudNewViewContainer = std::make_unique<HUDNewViewContainer>(this);
  StartCoroutine(hudNewViewContainer->OpenAllViews());
}

HUDNewViewContainer& NewHudViewsController::Container() {
  // Asked before the load's end (a test, a scene without the load): built now, without the
  // open-all routine.
  if (!hudNewViewContainer) hudNewViewContainer = std::make_unique<HUDNewViewContainer>(this);
  return *hudNewViewContainer;
}

float NewHudViewsController::CanvasWidth() const { return screenSize.x > 0.0f ? screenSize.x : kReferenceWidth; }

// --- Mapping --------------------------------------------------------------------------------

HudView NewHudViewsController::FirstViewOf(HUDTabButtons button) {
  switch (button) {
    case HUDTabButtons::Boost: return HudView::BoostsNewView;
    case HUDTabButtons::Mission: return HudView::MissionsNewView;
    case HUDTabButtons::Menu: return HudView::MainMenuNewView;
    case HUDTabButtons::Shop: return HudView::ShopNewView;
    case HUDTabButtons::Build: return HudView::BuildView;
    case HUDTabButtons::TrophyCabnet: return HudView::TrophyCabnet;
    case HUDTabButtons::KittyBank: return HudView::OrbBankView;
    case HUDTabButtons::Research:
    case HUDTabButtons::BaseBuilding:
    case HUDTabButtons::None: return HudView::ResearchesNewView;
  }
  // Reached by a value outside the listed buttons, which gets the same view as Research.
  return HudView::ResearchesNewView;
}

const char* NewHudViewsController::ScreenEventOf(HUDTabButtons button) {
  switch (button) {
    case HUDTabButtons::Research: return "UI_Research_Regular";
    case HUDTabButtons::Boost: return "UI_Boost";
    case HUDTabButtons::Mission: return "UI_Mission";
    case HUDTabButtons::Menu: return "UI_Main_Menu";
    case HUDTabButtons::Shop: return "UI_Market";
    case HUDTabButtons::TrophyCabnet: return "UI_Trophy";
    default: return "";
  }
}

// More than a lookup: it reports the screen event and, for the shop, fires the gacha trigger.
// FirstViewOf gives the same view without these effects. Buttons with an empty event name, such as
// Build, report nothing.
HudView NewHudViewsController::GetHUDViewIDFor(HUDTabButtons button) {
  const std::string event = ScreenEventOf(button);
  if (!event.empty()) AnalyticsController::UIScreenAnalytics(event);
  if (button == HUDTabButtons::Shop && GameController::HasSharedInstance()) {
    if (F2PController* gacha = GameController::SharedInstance().f2Pcontroller.Get())
      gacha->TriggerFire(kMarketClickTrigger);
  }
  return FirstViewOf(button);
}

// --- Showing --------------------------------------------------------------------------------

BaseView* NewHudViewsController::ShowViewByButtonId(HUDTabButtons button, const ViewObject& initObj) {
  return ShowViewByHUDViewId(GetHUDViewIDFor(button), initObj);
}

BaseView* NewHudViewsController::ShowViewByHUDViewId(HudView view, const ViewObject& initObj) {
  SoundController::PlayMenuOpenSound();
  BaseView* next = Container().GetViewObjectForID(view);
  if (!next) return nullptr;  // logged by the container; the view on screen stays
  BaseView* shown = currentHUDViewObject.Get();
  // Showing the view that is already on screen skips the slide-out, but it is still placed at the
  // left below and slides in again.
  if (shown && shown != next) AnimateViewSlideOut(shown);

  engine::Transform* t = next->transform();
  // Whatever slide it was in (going out, or coming in) gives way to this one.
  engine::Tweens::Kill(t);
  // On a canvas 740 wide the new view starts at x = -740. With nothing on screen before it, it is
  // put straight at its resting place and does not slide.
  t->SetLocalPosition(shown ? glm::vec3(-CanvasWidth(), 0.0f, 0.0f) : glm::vec3(0.0f));
  currentHUDViewObject = next;
  // Activation has to come before OnOpen: MissionsViewController, for one, starts its refresh
  // routine there only if its object is active in the hierarchy.
  next->gameObject()->SetActive(true);
  next->OnOpen(initObj);
  if (shown) AnimateViewSlideIn(next);
  return next;
}

void NewHudViewsController::HideCurrentView(bool closeTab) {
  BaseView* shown = currentHUDViewObject.Get();
  if (!shown) return;
  if (closeTab) {
    // The running slide is dropped because the view disappears at once. The place it stopped at
    // does not matter, since the next showing sets the position anew.
    engine::Tweens::Kill(shown->transform());
    shown->gameObject()->SetActive(false);
  } else {
    AnimateViewSlideOut(shown);
  }
  // Cleared in both cases, so the next view shown appears without a slide, and the slide-out's end
  // finds that its view is no longer the current one.
  currentHUDViewObject = nullptr;
}

BaseView* NewHudViewsController::GetViewObjectFor(HudView view) { return Container().GetViewObjectForID(view); }

void NewHudViewsController::AnimateViewSlideIn(BaseView* view) {
  if (!view) return;
  // OutBack runs slightly past the target and settles back, so the view overshoots its resting
  // place for a moment.
  engine::TransformTweens::LocalMove(view->transform(), glm::vec3(0.0f), kSlideSeconds).SetEase(engine::Ease::OutBack);
}

void NewHudViewsController::AnimateViewSlideOut(BaseView* view) {
  if (!view) return;
  engine::Transform* t = view->transform();
  // Finishes a slide still under way, so the new one starts from where that was heading and not
  // from halfway.
  engine::Tweens::Complete(t);
  // The callback runs after this method has returned, when the view or the controller may be gone,
  // so it holds handles and tests both instead of keeping raw pointers.
  engine::Handle<BaseView> leaving(view);
  engine::Handle<NewHudViewsController> self(this);
  engine::TransformTweens::LocalMove(t, glm::vec3(2.0f * CanvasWidth(), 0.0f, 0.0f), kSlideSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([leaving, self] {
        BaseView* gone = leaving.Get();
        NewHudViewsController* controller = self.Get();
        // A view shown again during its slide-out is the current one once more and must stay on.
        // Without a controller there is no current view to compare with, and the view is switched
        // off.
        if (gone && !(controller && controller->currentHUDViewObject.Get() == gone)) gone->gameObject()->SetActive(false);
      });
}
