/*
 * Slides the HUD's tab panel up and down and keeps the history of views opened in it in
 * openedViewsStack, last opened at the back. OpenTab starts a fresh history, OpenSubTab adds to
 * the current one, and CloseTab steps back one view or hides the panel when none is left.
 * currentTabIndex follows the selected button and is -1 while no tab is open. Initialize must run
 * first: it records the positions, angles and colours that the slides, the close icon and the
 * buttons return to.
 */
#include "game/ui/TabViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/TutorialController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

// A panel within half a unit of its hidden height counts as closed, so a rounding remainder after
// the slide does not read as open.
constexpr float kPanelEpsilon = 0.5f;

ViewController* SceneViews() { return &ViewController::Instance(); }

// A panel without a RectTransform measures 0, which puts its hidden height at the shown height of
// 0.
float PanelHeight(engine::Transform* panel) {
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(panel)) return rect->size().y;
  return 0.0f;
}

}  // namespace

// --- Set-up ---------------------------------------------------------------------------------

void TabViewController::Initialize() {
  // The lists are emptied first so that a second Initialize does not append to the entries of the
  // first.
  openedViewsStack.clear();
  normalBtnPos.clear();
  popOutBtnPos.clear();
  if (engine::Transform* buttons = btnsContainer.Get()) {
    for (engine::Transform* button : buttons->Children()) {
      const glm::vec3 rest = button->localPosition();
      float height = 0.0f;
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(button)) height = rect->size().y;
      normalBtnPos.push_back(rest);
      // The raised position is a sixth of the button's height above its rest: a button 120 high
      // rises by 20.
      popOutBtnPos.push_back(rest + glm::vec3(0.0f, height / 6.0f, 0.0f));
    }
  }

  if (engine::Transform* icon = closeIcon.Get()) {
    normalCloseIconAngles = engine::Rotation::ToEuler(icon->localRotation());
    // Only the z angle differs from the rest angles. AnimateCloseButton turns to this pose when
    // there is an earlier view to step back to.
    tabCloseIconAngles = {normalCloseIconAngles.x, normalCloseIconAngles.y, 270.0f};
  }

  // The view stack's HUD views win over the ones the scene builder handed in.
  ViewController& views = ViewController::Instance();
  if (NewHudViewsController* hud = views.newHudViewsController.Get()) newHudViewsController = hud;

  if (engine::Transform* panel = popPanelContainer.Get()) {
    panel->gameObject()->SetActive(true);
    // The old tween is killed rather than completed because the position is set outright on the
    // next line. Shown is y 0; hidden is kHiddenPanelHeights panel heights below it.
    engine::Tweens::Kill(panel);
    panel->SetLocalPosition(glm::vec3(0.0f));
    popOutPanelPos = glm::vec3(0.0f);
    normalPanelPos = {0.0f, -kHiddenPanelHeights * PanelHeight(panel), 0.0f};
  }

  // The flag keeps a repeated Initialize from subscribing twice, which would run the trophy swap
  // twice for one event.
  if (!subscribed_) {
    MissionEvents::AllMissionCompleted.Subscribe(this, &TabViewController::UpdateTrophyCabnetIcon);
    subscribed_ = true;
  }
  bottomImagesColor.clear();
  // An empty image still gets an entry, white, so that indexes here keep matching those of
  // bottomImages.
  for (const auto& image : bottomImages)
    bottomImagesColor.push_back(image ? image->color() : engine::Color::White());
  // This comes last because it slides to normalPanelPos and restores bottomImagesColor, both
  // filled above. The camera is left alone, as no tab had moved it.
  HideTab(false);
}

void TabViewController::OnDestroy() {
  // The event outlives this component, so a subscription left behind would call into a destroyed
  // object.
  if (subscribed_) MissionEvents::AllMissionCompleted.Unsubscribe(this, &TabViewController::UpdateTrophyCabnetIcon);
  subscribed_ = false;
}

// --- Opening --------------------------------------------------------------------------------

void TabViewController::OpenTab(int index, const ViewObject& initObj) {
  if (SceneViews()->AnyViewShown() || isHudDisable) return;
  hudTabButtons = static_cast<HUDTabButtons>(index);
  // Pressing the open tab again steps back to its first view instead (the history is never
  // empty while a tab is open); only an empty history closes the panel here.
  if (index == currentTabIndex && hudTabButtons != HUDTabButtons::Build && openedViewsStack.empty()) {
    CloseTab();
    return;
  }
  EnableCloseBtnAndBg();
  // Switching tabs drops the old tab's history, so closing never steps back into another tab.
  openedViewsStack.clear();
  ShowTabPanel(index);
  SelectButtonIndex(index);
  if (hudTabButtons == HUDTabButtons::Build) {
    // The history was just emptied, so GetCurrentViewType falls back to BuildView, and that is
    // what gets pushed.
    PushAndShow(GetCurrentViewType(), initObj);
  } else {
    if (NewHudViewsController* hud = newHudViewsController.Get()) {
      // Showing maps the button once more: the tab's screen event goes out twice per opening.
      openedViewsStack.push_back(hud->GetHUDViewIDFor(hudTabButtons));
      hud->ShowViewByButtonId(hudTabButtons, initObj);
    } else {
      // Without a HUD controller nothing is shown, but the history still gets its first view, so
      // CloseTab finds one to take off.
      openedViewsStack.push_back(NewHudViewsController::FirstViewOf(hudTabButtons));
    }
  }
  AnimateCloseButton();
}

void TabViewController::OpenSubTab(HudView view, HUDTabButtons hudTabButton, const ViewObject& initObj) {
  // Refused while anything is shown, the spin wheel in this panel included.
  if (SceneViews()->AnyViewShown()) return;
  // Unlike OpenTab, this keeps the history: with [BuildView] open, asking for SpinWheelView gives
  // [BuildView, SpinWheelView], and closing then returns to the build view. The blocker goes up
  // for the wheel alone and comes down for other views.
  EnableCloseBtnAndBg();
  hudTabButtons = hudTabButton;
  currentTabIndex = static_cast<int>(hudTabButton);
  SetBlocker(view == HudView::SpinWheelView);
  ShowTabPanel(currentTabIndex);
  SelectButtonIndex(currentTabIndex);
  PushAndShow(view, initObj);
  AnimateCloseButton();
}

void TabViewController::PushAndShow(HudView view, const ViewObject& initObj) {
  // A view already in the history is shown again but not added a second time.
  if (!InHistory(view)) openedViewsStack.push_back(view);
  if (NewHudViewsController* hud = newHudViewsController.Get()) hud->ShowViewByHUDViewId(view, initObj);
}

// --- Closing --------------------------------------------------------------------------------

void TabViewController::CloseTab() {
  // With no history left there is nothing to step back to, so the panel is hidden whatever its
  // state.
  if (openedViewsStack.empty()) {
    SoundController::PlayMenuCloseSound();
    HideTab(true);
    return;
  }
  const HudView top = openedViewsStack.back();
  // The search cannot fail, since top was just read from the same list. From [BuildView,
  // SpinWheelView] the wheel goes here, BuildView is taken off below, and PushAndShow puts it
  // back, leaving [BuildView].
  openedViewsStack.erase(std::find(openedViewsStack.begin(), openedViewsStack.end(), top));
  if (openedViewsStack.empty()) {
    HideTab(true);
    return;
  }
  // The new top is opened again as a sub-tab of the current tab, and so pushed back on.
  const HudView previous = openedViewsStack.back();
  openedViewsStack.erase(std::find(openedViewsStack.begin(), openedViewsStack.end(), previous));
  EnableCloseBtnAndBg();
  // Stepping back from the wheel lowers its blocker here. These steps match OpenSubTab, except
  // that they are not refused while another view is shown.
  SetBlocker(previous == HudView::SpinWheelView);
  ShowTabPanel(currentTabIndex);
  SelectButtonIndex(currentTabIndex);
  PushAndShow(previous, ViewObject{});
  AnimateCloseButton();
}

void TabViewController::Close() {
  // The current view may keep the back key for itself, and then nothing closes.
  if (NewHudViewsController* hud = newHudViewsController.Get())
    if (const BaseView* shown = hud->currentHUDViewObject.Get(); shown && shown->HoldsBackKey()) return;
  if (GameController::HasSharedInstance()) {
    GameController& game = GameController::SharedInstance();
    // With a tab panel registered, the game's own CloseTabPanel does the closing; the direct call
    // below serves when there is no such route.
    if (ViewController* views = game.viewController.Get(); views && views->tabViewController.Get()) {
      game.CloseTabPanel();
      return;
    }
  }
  CloseTab();
}

// One CloseTab only steps back when two views are open, so a second call follows to hide the
// panel. If the first already hid it, currentTabIndex is -1 and the second is skipped.
void TabViewController::CloseAllTabs() {
  CloseTab();
  if (currentTabIndex != -1) CloseTab();
}

void TabViewController::HideTab(bool restoreCamera) {
  SetBlocker(false);
  currentTabIndex = -1;
  openedViewsStack.clear();
  if (engine::Transform* panel = popPanelContainer.Get()) {
    engine::Tweens::Complete(panel);
    // Set after Complete, because completing an earlier hide runs its callback, which would clear
    // the flag again.
    panelHiding_ = true;
    // The slide may outlast this component, so the callback holds a handle instead of a bare
    // pointer.
    engine::Handle<TabViewController> self(this);
    engine::TransformTweens::LocalMoveY(panel, normalPanelPos.y, kPanelSeconds).OnComplete([self] {
      if (TabViewController* tabs = self.Get()) tabs->panelHiding_ = false;
    });
  }
  // No button has index -1, so every one goes back to its resting icon and colour.
  SelectButtonIndex(-1);
  if (NewHudViewsController* hud = newHudViewsController.Get()) hud->HideCurrentView(true);
  if (restoreCamera && GameController::HasSharedInstance()) GameController::SharedInstance().RestoreCamera();
}

void TabViewController::OpenBuildViewSubTab() {
  // The second BuildView entry stands for the sub-tab: [BuildView] becomes [BuildView, BuildView],
  // which turns the close icon and makes the next CloseTab a step back. A history that already has
  // two or more views is left as it is.
  if (openedViewsStack.size() <= 1) openedViewsStack.push_back(HudView::BuildView);
  AnimateCloseButton();
}

void TabViewController::CloseBuildViewSubTab() {
  // Back to a single entry, so the icon returns to its rest angle and the next CloseTab hides the
  // panel.
  openedViewsStack = {HudView::BuildView};
  AnimateCloseButton();
}

// --- Queries --------------------------------------------------------------------------------

HudView TabViewController::GetCurrentViewType() const {
  return openedViewsStack.empty() ? HudView::BuildView : openedViewsStack.back();
}

// Judged by position, not by a flag, so a panel still sliding down reads as open until it nears
// its hidden height. ShowTabPanel checks panelHiding_ as well for that reason.
bool TabViewController::IsTabPanelOpen() const {
  const engine::Transform* panel = popPanelContainer.Get();
  if (!panel) return false;
  return std::abs(panel->localPosition().y - normalPanelPos.y) > kPanelEpsilon;
}

bool TabViewController::IsSpinViewPanelOpen() const { return InHistory(HudView::SpinWheelView); }

bool TabViewController::InHistory(HudView view) const {
  return std::find(openedViewsStack.begin(), openedViewsStack.end(), view) != openedViewsStack.end();
}

// --- Panel and buttons ----------------------------------------------------------------------

void TabViewController::ShowTabPanel(int index) {
  engine::Transform* panel = popPanelContainer.Get();
  // A panel on its way down counts as closed: a tab opened during the slide brings it back.
  if (panel && (!IsTabPanelOpen() || panelHiding_)) {
    // Completing a running hide puts the panel at its hidden height, so the rise starts from
    // there. A panel already up is not moved.
    engine::Tweens::Complete(panel);
    panelHiding_ = false;
    const float y = index == static_cast<int>(HUDTabButtons::KittyBank) ? kKittyBankPanelY : popOutPanelPos.y;
    engine::TransformTweens::LocalMoveY(panel, y, kPanelSeconds).SetEase(engine::Ease::OutBack);
  }
  if (GameController::HasSharedInstance()) {
    if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
      tutorial->HideClickerHand();
  }
}

void TabViewController::SelectButtonIndex(int index) {
  currentTabIndex = index;
  engine::Transform* buttons = btnsContainer.Get();
  // The icon list gives the count when there is no button container. The size checks below allow
  // the sprite, image and colour lists to be shorter than the row of buttons.
  const std::size_t count = buttons ? buttons->ChildCount() : btnIcons.size();
  for (std::size_t j = 0; j < count; ++j) {
    if (buttons) engine::Tweens::Complete(buttons->GetChild(j));
    const bool active = static_cast<int>(j) == index;
    const std::vector<std::string>& sprites = active ? bottomActiveBtnIconSprites : bottomBtnIconSprites;
    if (j < btnIcons.size() && btnIcons[j] && j < sprites.size()) btnIcons[j]->SetSprite(sprites[j]);
    // The active button's image colour is left untouched; only the others get their recorded
    // colour back.
    if (!active && j < bottomImages.size() && bottomImages[j] && j < bottomImagesColor.size())
      bottomImages[j]->SetColor(bottomImagesColor[j]);
  }
}

void TabViewController::AnimateCloseButton() {
  engine::Transform* icon = closeIcon.Get();
  if (!icon) return;
  engine::Tweens::Complete(icon);
  // The angle depends on the history's size, so callers change the history first and call this
  // afterwards.
  const glm::vec3 angles = openedViewsStack.size() < 2 ? normalCloseIconAngles : tabCloseIconAngles;
  engine::TransformTweens::LocalRotate(icon, angles, kCloseIconSeconds);
}

void TabViewController::ShowCloseButton() {
  if (engine::GameObject* button = closeButton.Get()) button->SetActive(true);
}

void TabViewController::HideCloseButton() {
  if (engine::GameObject* button = closeButton.Get()) button->SetActive(false);
}

// This switches the icon's object, while ShowCloseButton and HideCloseButton switch the
// closeButton object. The wheel view turns both off, so both must be turned on again.
void TabViewController::EnableCloseButton() {
  if (engine::Transform* icon = closeIcon.Get()) icon->gameObject()->SetActive(true);
}

void TabViewController::DisableCloseButton() {
  if (engine::Transform* icon = closeIcon.Get()) icon->gameObject()->SetActive(false);
}

void TabViewController::EnableCloseBtnAndBg() {
  EnableCloseButton();
  if (engine::GameObject* background = bg.Get()) background->SetActive(true);
}

void TabViewController::DisableCloseBtnAndBg() {
  DisableCloseButton();
  if (engine::GameObject* background = bg.Get()) background->SetActive(false);
}

void TabViewController::SetBlocker(bool shown) {
  ViewController* views = SceneViews();
  if (shown)
    views->ShowBlockerView();
  else
    views->HideBlockerView();
}

// --- Trophy cabinet -------------------------------------------------------------------------

void TabViewController::UpdateTrophyCabnetIcon() {
  engine::GameObject* trophy = TrophyCabnet.Get();
  engine::GameObject* mission = Mission.Get();
  if (DatabaseManager::GetBool("IsTrophyCabnetInitialized", false)) {
    // The two share one place on the bar: the mission button goes as the trophy one comes.
    if (trophy) trophy->SetActive(true);
    if (mission) mission->SetActive(false);
  } else if (trophy) {
    engine::Transform* t = trophy->transform();
    const glm::vec3 p = t->localPosition();
    // On a first unlock the trophy button starts from kTrophyDropY, so that it can rise into place
    // at y 0.
    t->SetLocalPosition({p.x, kTrophyDropY, p.z});
    trophy->SetActive(true);
    if (mission) mission->SetActive(false);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (mission) sequence.Append(engine::TransformTweens::LocalMoveY(mission->transform(), kTrophyDropY, kTrophySlideSeconds));
    // Appended steps run one after the other, so the trophy rises once the mission button's slide
    // time is over, or at once when there is no mission button.
    sequence.Append(engine::TransformTweens::LocalMoveY(t, 0.0f, kTrophySlideSeconds).SetEase(engine::Ease::OutBack));
  }
  // Raised in either case, without waiting for the slide to end.
  TrophyCabnetEvents::StartTrophyCabnet.Raise();
}
