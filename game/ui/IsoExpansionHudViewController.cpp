/*
 * Runs the island's HUD: it slides the panels in and out, shows the orb figures and turns button
 * presses into views, a screenshot or the way back. OnEnable chooses between the full HUD and the
 * start of the tour, then listens for orb reports, which refresh the texts and the hammer, and for
 * building upgrades, which refresh the camera button. The button handlers first check what the
 * tour allows. Panel slides share seq, where a new one ends the old; the tour's top panel slide
 * runs outside it.
 */
#include "game/ui/IsoExpansionHudViewController.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/DragonStateController.h"
#include "game/online/IsoExpansionScreenShotEvents.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/IsoExpansionTutorialViewController.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace {

void Show(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

// --- Lookups --------------------------------------------------------------------------------

IsoMapExpansionController* IsoExpansionHudViewController::Island() const {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().isoMapExpansionController.Get() : nullptr;
}

// Prefers the tour set in the tutorial handle and otherwise looks for it on the view stack's tour
// object, anew at each call; null when neither is there.
IsoExpansionTutorialViewController* IsoExpansionHudViewController::Tour() const {
  if (IsoExpansionTutorialViewController* own = tutorial.Get()) return own;
  if (engine::GameObject* object = ViewController::Instance().isoExpansionTutorialViewController.Get())
    return object->GetComponent<IsoExpansionTutorialViewController>();
  return nullptr;
}

bool IsoExpansionHudViewController::TourCompleted() const {
  const IsoMapExpansionController* island = Island();
  return island && island->isTutorialCompleted;
}

// True from the moment the tour permits the way back until its guide has dropped out of view; in
// between, the build, bank, info and screenshot buttons do nothing.
bool IsoExpansionHudViewController::TourWaitsForWayBack() const {
  const IsoExpansionTutorialViewController* tour = Tour();
  return tour && tour->allowedToClickOnBackToBase;
}

// --- Life cycle -----------------------------------------------------------------------------

void IsoExpansionHudViewController::FirstEnable() {
  initialised_ = true;
  if (!refs) refs = GetComponent<IsoExpansionHudRefs>();
  // Whatever these three fields held before the first enable is replaced here.
  hammerDownAngle = {0.0f, 0.0f, -50.0f};
  hammerUpAngle = {0.0f, 0.0f, -20.0f};
  hammerDefaultPosition = {-120.0f, -130.0f, 0.0f};
  const Language* language = Language::Instance();
  if (IsoExpansionHudRefs* r = refs.Get()) {
    if (auto* text = r->buildButtonText.Get()) text->SetText(language->GetText("Build"));
    if (auto* text = r->takingScreenShotText.Get()) text->SetText(language->GetText("TakingScreenShot"));
    if (auto* flash = r->flash.Get()) flash->gameObject()->SetActive(false);
  }
}

void IsoExpansionHudViewController::OnEnable() {
  if (!initialised_) FirstEnable();
  // Built before the game is assembled: nothing to show or hear until the island exists.
  if (!Island()) return;
  IsoExpansionHudRefs* r = refs.Get();
  // The way back opens a moment after the arrival, so a double tap does not leave at once.
  backToBaseReady_ = false;
  if (r && r->backToBaseButton) r->backToBaseButton->SetInteractable(false);
  Invoke(
      [this] {
        backToBaseReady_ = true;
        if (IsoExpansionHudRefs* refs2 = refs.Get(); refs2 && refs2->backToBaseButton)
          refs2->backToBaseButton->SetInteractable(true);
      },
      backToBaseInteractionDelay);

  if (TourCompleted()) {
    ShowHudAnimation();
  } else {
    // The easter egg button stays hidden during the tour; the tour's BackToBaseClicked shows it
    // again.
    if (HudPanelViewController* hud = ViewController::Instance().hudPanelViewController.Get())
      hud->easterViewController.SetEasterEggButton(false);
    // During the tour the panels come back one at a time: the bottom one after the Next button,
    // the top one after the build button.
    HideHudAnimation();
    if (IsoMapExpansionController* island = Island()) island->ShowFirstDialogue();
  }
  SetCameraButtonState();

  // The flag keeps repeated enables from subscribing twice, and lets OnDisable skip the case where
  // OnEnable stopped early for want of an island.
  if (!subscribed_) {
    EventManager::UpdateBuilderOrbs.Subscribe(this, &IsoExpansionHudViewController::UpdateUI);
    EventManager::BaseBuildingUpgraded.Subscribe(this, &IsoExpansionHudViewController::SetCameraButtonState);
    subscribed_ = true;
  }
}

void IsoExpansionHudViewController::OnDisable() {
  if (!subscribed_) return;
  EventManager::UpdateBuilderOrbs.Unsubscribe(this, &IsoExpansionHudViewController::UpdateUI);
  EventManager::BaseBuildingUpgraded.Unsubscribe(this, &IsoExpansionHudViewController::SetCameraButtonState);
  subscribed_ = false;
}

// --- Orbs and the hammer --------------------------------------------------------------------

void IsoExpansionHudViewController::UpdateUI(double rate, double total) {
  if (IsoExpansionHudRefs* r = refs.Get()) {
    const std::string hour = Language::Instance()->GetText("TimeUnitHour");
    if (auto* text = r->orbsPerHourText.Get()) text->SetText(Utility::ConvertToUIHUDString(rate, true) + " / " + hour);
    if (auto* text = r->totalOrbsText.Get()) text->SetText(Utility::ConvertToUIHUDString(total, true));
  }
  UpdateBuildButtonAnim();
}

// Compares isAnimating with the island's count and acts only on a change, so repeated reports do
// not restart the swing. With counts 0, 2, 1, 0 the loop starts at 2, runs on at 1 and stops at
// the last 0. No island counts as 0.
void IsoExpansionHudViewController::UpdateBuildButtonAnim() {
  const IsoMapExpansionController* island = Island();
  const int affordable = island ? island->totalUpgradeableItems : 0;
  if (isAnimating && affordable == 0) {
    StopBuildButton();
  } else if (!isAnimating && affordable > 0) {
    AnimateBuildButton();
  }
}

void IsoExpansionHudViewController::StopBuildButton() {
  isAnimating = false;
  buildButtonSeq.Kill();
  IsoExpansionHudRefs* r = refs.Get();
  if (engine::Transform* icon = r ? r->buildIcon.Get() : nullptr) {
    // Killing the loop leaves the hammer wherever it was in its swing, so the rest pose is put
    // back by hand. The quaternion is written w first, which makes this no rotation.
    engine::Tweens::Kill(icon);
    icon->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    icon->SetLocalPosition(hammerDefaultPosition);
  }
}

void IsoExpansionHudViewController::AnimateBuildButton() {
  isAnimating = true;
  buildButtonSeq.Kill();
  IsoExpansionHudRefs* r = refs.Get();
  engine::Transform* icon = r ? r->buildIcon.Get() : nullptr;
  if (!icon) return;
  using engine::TransformTweens;
  buildButtonSeq = engine::Tweens::NewSequence();
  // One round takes 7.35 seconds, 6 of them at rest; the joined moves add no time. It ends in the
  // rest pose, x -120, y -130 and no rotation, so that the next round starts from the same place.
  // hammerDefaultPosition holds the same numbers and has to change together with these.
  buildButtonSeq.AppendInterval(3.0f)
      .Append(TransformTweens::LocalMoveY(icon, -30.0f, 0.3f))
      .Append(TransformTweens::LocalRotate(icon, hammerDownAngle, 0.2f))
      .Join(TransformTweens::LocalMoveX(icon, -150.0f, 0.2f))
      .Append(TransformTweens::LocalRotate(icon, hammerUpAngle, 0.15f))
      .Append(TransformTweens::LocalRotate(icon, hammerDownAngle, 0.1f))
      .Append(TransformTweens::LocalRotate(icon, glm::vec3(0.0f), 0.3f))
      .Join(TransformTweens::LocalMoveX(icon, -120.0f, 0.2f))
      .Append(TransformTweens::LocalMoveY(icon, -130.0f, 0.3f))
      .AppendInterval(3.0f)
      .SetLoops(-1)
      .SetTarget(this);
}

// --- Buttons --------------------------------------------------------------------------------

void IsoExpansionHudViewController::OpenBuildView() {
  ViewController::Instance().CreateView(ViewController::GetViewModel(View::BaseBuildingView, ViewTransition::BounceView));
}

// There are two gates: an unfinished tour must have allowed the press, and then neither a
// permitted way back nor an open view may stand in its way.
void IsoExpansionHudViewController::BuildClicked() {
  IsoExpansionTutorialViewController* tour = Tour();
  const bool completed = TourCompleted();
  if (!completed && !(tour && tour->allowedToClickOnBuild)) return;
  if (TourWaitsForWayBack() || ViewController::Instance().AnyViewShown()) return;
  SetBuildButton(false);
  if (!completed) {
    // The tour first moves its guide and brings in the top panel; the build view follows 1.3
    // seconds later.
    if (tour) tour->BuildButtonClicked();
    Invoke([this] { OpenBuildView(); }, kTourBuildViewDelay);
    return;
  }
  OpenBuildView();
}

// Ignored until the opening delay has passed and the tour is completed. After the tour's purchase
// allowedToClickOnBuy is still set, so the way back stays shut until the ending speech clears it.
void IsoExpansionHudViewController::BackToBaseClicked() {
  if (!backToBaseReady_ || !TourCompleted()) return;
  IsoExpansionTutorialViewController* tour = Tour();
  if ((tour && tour->allowedToClickOnBuy) || ViewController::Instance().AnyViewShown()) return;
  if (tour && tour->allowedToClickOnBackToBase) tour->BackToBaseClicked();
  // Must follow the tour's BackToBaseClicked: that call starts the top panel sliding in, and this
  // one ends the slide and sends both panels out.
  HideHudAnimation();
  if (GameController::HasSharedInstance()) GameController::SharedInstance().SwitchToMinesIsoView();
  if (IsoMapExpansionController* island = Island())
    if (DragonStateController* dogs = island->dragonStateController.Get()) dogs->DeactivateDragons();
  ViewController::Instance().ShowMainHud();
}

void IsoExpansionHudViewController::OpenKittyBankView() {
  if (!TourCompleted() || TourWaitsForWayBack()) return;
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->OpenTab(int(HUDTabButtons::KittyBank));
}

void IsoExpansionHudViewController::ShowBuilderOrbsInfo() {
  if (!TourCompleted() || TourWaitsForWayBack() || ViewController::Instance().AnyViewShown()) return;
  ViewController::Instance().CreateView(ViewController::GetViewModel(View::builderOrbsInfoView, ViewTransition::BounceView));
}

void IsoExpansionHudViewController::TakeScreenShot() {
  if (ViewController::Instance().AnyViewShown() || !TourCompleted() || TourWaitsForWayBack()) return;
  SetScreenShotObj(true);
  IsoExpansionScreenShotEvents::ScreenShotEvent.Raise(false);
}

// True shows the notice and its text at once. False hides the text at once but keeps the notice
// until the flash has faded in over 0.2 seconds and out over 0.1; without a flash image the notice
// goes straight away.
void IsoExpansionHudViewController::SetScreenShotObj(bool val) {
  IsoExpansionHudRefs* r = refs.Get();
  if (!r) return;
  if (auto* text = r->takingScreenShotText.Get()) text->gameObject()->SetActive(val);
  if (val) {
    Show(r->takingScreenShotObj.Get(), true);
    return;
  }
  engine::ui::Image* flash = r->flash.Get();
  if (!flash) {
    Show(r->takingScreenShotObj.Get(), false);
    return;
  }
  engine::Tweens::Kill(flash);
  flash->SetAlpha(0.0f);
  flash->gameObject()->SetActive(true);
  // The callback holds a handle instead of the pointer, since the elements may be gone by the time
  // the flash ends.
  engine::Handle<IsoExpansionHudRefs> handle(r);
  engine::Sequence flashSeq = engine::Tweens::NewSequence();
  flashSeq.Append(engine::ui::UiTweens::Fade(flash, 1.0f, 0.2f))
      .Append(engine::ui::UiTweens::Fade(flash, 0.0f, 0.1f))
      .OnComplete([handle] {
        IsoExpansionHudRefs* done = handle.Get();
        if (!done) return;
        Show(done->takingScreenShotObj.Get(), false);
        if (auto* f = done->flash.Get()) f->gameObject()->SetActive(false);
      })
      .SetTarget(flash);
}

// May be called before the first enable has filled refs; the elements are then looked up on this
// object.
void IsoExpansionHudViewController::SetBuildButton(bool value) {
  if (IsoExpansionHudRefs* r = refs ? refs.Get() : GetComponent<IsoExpansionHudRefs>())
    if (auto* button = r->buildButton.Get()) button->gameObject()->SetActive(value);
}

void IsoExpansionHudViewController::SetCameraButtonState() {
  const IsoMapExpansionController* island = Island();
  IsoExpansionHudRefs* r = refs ? refs.Get() : GetComponent<IsoExpansionHudRefs>();
  if (r) Show(r->cameraButton.Get(), island && island->HasUpgradeMade());
}

// --- Panels ---------------------------------------------------------------------------------

void IsoExpansionHudViewController::HideHudAnimation() {
  seq.Kill();
  IsoExpansionHudRefs* r = refs.Get();
  if (!r) return;
  // A lone slide of the top panel (the tour's) ends too.
  if (engine::Transform* top = r->topPanel.Get()) engine::Tweens::Kill(top);
  seq = engine::Tweens::NewSequence();
  if (engine::Transform* top = r->topPanel.Get())
    seq.Append(engine::TransformTweens::LocalMoveY(top, kTopPanelHidden, 0.5f).SetEase(engine::Ease::InBack));
  if (engine::Transform* bottom = r->bottomPanel.Get())
    seq.Join(engine::TransformTweens::LocalMoveY(bottom, kBottomPanelHidden, 0.5f).SetEase(engine::Ease::OutBack));
  seq.SetTarget(this);
}

// Does nothing before the tour is completed; until then the panels come in through the two
// single-panel methods below.
void IsoExpansionHudViewController::ShowHudAnimation() {
  if (!TourCompleted()) return;
  seq.Kill();
  IsoExpansionHudRefs* r = refs.Get();
  if (!r) return;
  seq = engine::Tweens::NewSequence();
  if (engine::Transform* top = r->topPanel.Get())
    seq.Append(engine::TransformTweens::LocalMoveY(top, kTopPanelShown, 0.9f).SetEase(engine::Ease::OutBounce));
  if (engine::Transform* bottom = r->bottomPanel.Get())
    seq.Join(engine::TransformTweens::LocalMoveY(bottom, kBottomPanelShown, 0.5f).SetEase(engine::Ease::OutBack));
  seq.SetTarget(this);
}

// Leaves seq alone, so a bottom panel slide in progress goes on. HideHudAnimation therefore has to
// end this tween through its target.
void IsoExpansionHudViewController::ShowTopPanelAnimation() {
  IsoExpansionHudRefs* r = refs.Get();
  if (engine::Transform* top = r ? r->topPanel.Get() : nullptr)
    engine::TransformTweens::LocalMoveY(top, kTopPanelShown, 0.9f).SetEase(engine::Ease::OutBounce);
}

// Ends whatever seq was doing, a top panel slide included, and then moves only the bottom panel.
void IsoExpansionHudViewController::ShowBottomPanelAnimation() {
  seq.Kill();
  IsoExpansionHudRefs* r = refs.Get();
  if (engine::Transform* bottom = r ? r->bottomPanel.Get() : nullptr) {
    seq = engine::Tweens::NewSequence();
    seq.Append(engine::TransformTweens::LocalMoveY(bottom, kBottomPanelShown, 0.5f).SetEase(engine::Ease::OutBack));
    seq.SetTarget(this);
  }
}
