/*
 * Leads the player through the island tour: intro, build button, statue, purchase and way back.
 * Each step changes the speech, moves the guide or the hand and grants the next permission flag,
 * mostly after a delay; the island HUD reads these flags to decide which presses count. The steps
 * share handToShow, which the build, statue and buy clicks advance, and seq, in which one movement
 * replaces the last. Init turns island and camera touch off, and BackToBaseClicked turns them on
 * again.
 */
#include "game/ui/IsoExpansionTutorialViewController.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/Language.h"
#include "game/ui/SoundController.h"
#include "game/ui/UIHandController.h"
#include "game/ui/ViewController.h"

namespace {

GameController* Game() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

void SetEasterEggButton(bool show) {
  if (HudPanelViewController* hud = ViewController::Instance().hudPanelViewController.Get())
    hud->easterViewController.SetEasterEggButton(show);
}

}  // namespace

IsoMapExpansionController* IsoExpansionTutorialViewController::Island() const {
  GameController* game = Game();
  return game ? game->isoMapExpansionController.Get() : nullptr;
}

// Tries the hud handle, then the component on the view stack's island HUD object. When both are
// missing the tour still runs, without moving the panels.
IsoExpansionHudViewController* IsoExpansionTutorialViewController::Hud() const {
  if (IsoExpansionHudViewController* own = hud.Get()) return own;
  if (engine::GameObject* object = ViewController::Instance().isoExpansionHudViewController.Get())
    return object->GetComponent<IsoExpansionHudViewController>();
  return nullptr;
}

engine::GameObject* IsoExpansionTutorialViewController::GuideObject() const {
  engine::Transform* container = tutorialContainer.Get();
  return container ? container->gameObject() : nullptr;
}

void IsoExpansionTutorialViewController::ShowElement(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

void IsoExpansionTutorialViewController::SetSpeech(const char* key) {
  if (engine::ui::Text* text = speechText.Get()) text->SetText(Language::Instance()->GetText(key));
}

void IsoExpansionTutorialViewController::CancelPending() { StopAllCoroutines(); }

// --- Steps ----------------------------------------------------------------------------------

void IsoExpansionTutorialViewController::Init() {
  delayCr = kPermissionDelay;
  seq.Kill();
  seq = engine::Tweens::NewSequence();
  ShowElement(GuideObject(), false);
  awaitingGuideReturn = false;
  panEndedEarly = false;
  if (GameController* game = Game()) {
    game->DisableISOTouch();
    game->DisableCameraTouch();
  }
}

void IsoExpansionTutorialViewController::ShowStartingDialog() {
  // After Init has hidden the guide, this drop happens unseen and the rise that follows shows it:
  // 0.5 and 1.0 seconds down, then 1.0 up and 0.3 for the bubble.
  DragonGoesDown(true, false, 0.5f, 1.0f);
  ShowElement(handObjectContainer.Get(), false);
  ShowElement(ring.Get(), true);
  ShowElement(nextButton.Get(), true);
  if (engine::ui::Button* button = nextButtonObj.Get()) button->SetInteractable(true);
  SetSpeech("BaseBuildingIntro");
  Invoke([this] { PlayDragonSound(); }, kBarkDelay);
}

// The same button means three things. In the intro it leads on to the build button. After the
// purchase allowedToClickOnBuy is still set, so with the tour completed a press brings the ending
// speech, which clears that flag. A press after that is the way back.
void IsoExpansionTutorialViewController::NextClicked() {
  if (allowedToClickOnBackToBase && !allowedToClickOnBuy) {
    BackToBaseClicked();
    return;
  }
  ShowElement(ring.Get(), false);
  ShowElement(nextButton.Get(), false);
  IsoMapExpansionController* island = Island();
  if (island && island->isTutorialCompleted) {
    IterateSpeechBubble(2);
    TutorialEndingSpeechComplete();
    return;
  }
  IterateSpeechBubble(1);
  SetSpeech("ClickBuildButton");
  SetAllowedToClick(true, 1);
  if (engine::ui::Button* button = nextButtonObj.Get()) button->SetInteractable(false);
}

void IsoExpansionTutorialViewController::TutorialEndingSpeechComplete() {
  allowedToClickOnBuy = false;
  SetSpeech("ClickBackToBase");
}

void IsoExpansionTutorialViewController::BuildButtonClicked() {
  ++handToShow;
  // Has to come before the statue permission is scheduled below, so that only older waits are
  // cancelled, such as the one for the hand from IterateSpeechBubble.
  CancelPending();
  ShowElement(handObjectContainer.Get(), false);
  allowedToClickOnBuild = false;
  DragonGoesDown(true, true, 0.5f, 1.0f);
  if (IsoExpansionHudViewController* islandHud = Hud()) islandHud->ShowTopPanelAnimation();
  SetSpeech("ClickStatue");
  SetAllowedToClick(true, 2);
}

// The guide and bubble do not move in this step, so the hand and the permission to buy come at
// once.
void IsoExpansionTutorialViewController::StatueClicked() {
  ++handToShow;
  ShowElement(handObjectContainer.Get(), false);
  allowedToClickOnStatue = false;
  SetSpeech("ClickBuy");
  allowedToClickOnBuy = true;
  ShowTutorialHand();
}

// Leaves allowedToClickOnBuy set. Until TutorialEndingSpeechComplete clears it, the flag keeps the
// HUD's way back shut and keeps a finished drop of the guide from ending the tour.
void IsoExpansionTutorialViewController::BuyClicked() {
  ++handToShow;
  DragonGoesDown(false, false, 0.1f, 0.3f);
  // The camera now pans to the new statue; whichever comes last of its arrival and the way
  // back's permission brings the guide back.
  awaitingGuideReturn = true;
  panEndedEarly = false;
  SetAllowedToClick(true, 4);
  ShowElement(handObjectContainer.Get(), false);
  SetSpeech("BaseBuildingEndSpeech");
}

// Tells the caller whether the guide may return now, and says yes once per purchase. If the
// permission came before the camera arrived, the answer is true. If the camera was first,
// panEndedEarly records that, and the delayed permission in SetAllowedToClick calls the camera
// back instead.
bool IsoExpansionTutorialViewController::TakeGuideReturn() {
  if (!awaitingGuideReturn) return false;
  if (!allowedToClickOnBackToBase) {
    panEndedEarly = true;
    return false;
  }
  awaitingGuideReturn = false;
  return true;
}

// The guide returns with the speech BuyClicked set. NextClicked had hidden the button and locked
// it, so both are undone here.
void IsoExpansionTutorialViewController::CameraBackToPosition() {
  DragonGoesUp(false);
  ShowElement(ring.Get(), true);
  ShowElement(nextButton.Get(), true);
  if (engine::ui::Button* button = nextButtonObj.Get()) button->SetInteractable(true);
}

void IsoExpansionTutorialViewController::BackToBaseClicked() {
  CancelPending();
  if (IsoExpansionHudViewController* islandHud = Hud()) islandHud->ShowTopPanelAnimation();
  if (GameController* game = Game()) {
    game->EnableISOTouch();
    game->EnableCameraTouch();
  }
  SetEasterEggButton(true);
  // The way-back flag stays set during this drop of 1.5 seconds; its completion clears the flag
  // and hides the guide.
  DragonGoesDown(false, false, 0.5f, 1.0f);
  ShowElement(handObjectContainer.Get(), false);
}

// --- Movements ------------------------------------------------------------------------------

void IsoExpansionTutorialViewController::DragonGoesUp(bool showHand) {
  seq.Kill();
  ShowElement(GuideObject(), true);
  seq = engine::Tweens::NewSequence();
  if (engine::Transform* container = tutorialContainer.Get())
    seq.Append(engine::TransformTweens::LocalMoveY(container, float(animOffset), 1.0f).SetEase(engine::Ease::InBack));
  if (engine::Transform* bubble = bubbleObject.Get())
    seq.Append(engine::TransformTweens::Scale(bubble, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
  seq.OnComplete([this, showHand] {
    if (showHand) ShowTutorialHand();
  });
  seq.SetTarget(this);
}

// Closes the bubble, then lowers the guide to kGuideDrop below animOffset. With bringBack the
// completion starts DragonGoesUp, which puts a new movement in seq.
void IsoExpansionTutorialViewController::DragonGoesDown(bool bringBack, bool showHand, float bubbleTime, float guideTime) {
  seq.Kill();
  seq = engine::Tweens::NewSequence();
  if (engine::Transform* bubble = bubbleObject.Get())
    seq.Append(engine::TransformTweens::Scale(bubble, 0.0f, bubbleTime).SetEase(engine::Ease::OutBack));
  if (engine::Transform* container = tutorialContainer.Get())
    seq.Append(engine::TransformTweens::LocalMoveY(container, float(animOffset) - kGuideDrop, guideTime)
                   .SetEase(engine::Ease::InBack));
  seq.OnComplete([this, bringBack, showHand] {
    if (bringBack) {
      ShowElement(GuideObject(), true);
      DragonGoesUp(showHand);
    }
    // The way back was taken: the tour is over.
    if (allowedToClickOnBackToBase && !allowedToClickOnBuy) {
      allowedToClickOnBackToBase = false;
      ShowElement(GuideObject(), false);
    }
  });
  seq.SetTarget(this);
}

// Closes and reopens the bubble in 0.8 seconds, then brings in the bottom panel for type 1 or the
// top one for type 2. For type 1 the hand follows 1.1 seconds later, 1.9 after the call, when the
// panel's half-second slide is over.
void IsoExpansionTutorialViewController::IterateSpeechBubble(int type) {
  seq.Kill();
  seq = engine::Tweens::NewSequence();
  if (engine::Transform* bubble = bubbleObject.Get()) {
    seq.Append(engine::TransformTweens::Scale(bubble, 0.0f, 0.5f).SetEase(engine::Ease::OutBack));
    seq.Append(engine::TransformTweens::Scale(bubble, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
  }
  seq.OnComplete([this, type] {
    IsoExpansionHudViewController* islandHud = Hud();
    if (type == 1) {
      if (islandHud) islandHud->ShowBottomPanelAnimation();
      Invoke([this] { ShowTutorialHand(); }, 1.1f);
    } else if (type == 2) {
      if (islandHud) islandHud->ShowTopPanelAnimation();
      Invoke([this] { ShowTutorialHand(); }, 0.6f);
    }
  });
  seq.SetTarget(this);
}

void IsoExpansionTutorialViewController::ShowTutorialHand() {
  // An index outside handPositions leaves the hand as it is. The place is copied as a local
  // position, so it fits only if hand and places share a parent space.
  if (handToShow < 0 || handToShow >= int(handPositions.size())) return;
  engine::Transform* hand = handObject.Get();
  const engine::Transform* place = handPositions[std::size_t(handToShow)].Get();
  if (hand && place) hand->SetLocalPosition(place->localPosition());
  ShowElement(handObjectContainer.Get(), true);
  if (UIHandController* animator = uiHandController.Get()) animator->PlayHandAnimation(handToShow);
}

void IsoExpansionTutorialViewController::PlayDragonSound() {
  const engine::Transform* guide = tutorialContainer.Get();
  SoundController::PlayDogBarkSound(guide ? guide->position() : glm::vec3(0.0f));
}

// Sets one flag after delayCr seconds: 1 build, 2 statue, 3 buy, 4 way back. Other types change
// nothing.
void IsoExpansionTutorialViewController::SetAllowedToClick(bool value, int type) {
  Invoke(
      [this, value, type] {
        switch (type) {
          case 1: allowedToClickOnBuild = value; break;
          case 2: allowedToClickOnStatue = value; break;
          case 3: allowedToClickOnBuy = value; break;
          case 4:
            allowedToClickOnBackToBase = value;
            // The camera already arrived at the statue: it comes back now.
            if (value && awaitingGuideReturn && panEndedEarly) {
              // Both marks are cleared before the camera is called, so a TakeGuideReturn reached
              // from that call answers false.
              awaitingGuideReturn = false;
              panEndedEarly = false;
              if (IsoMapExpansionController* island = Island()) island->SwitchCameraToBase();
            }
            break;
          default: break;
        }
      },
      delayCr);
}

// --- Setters --------------------------------------------------------------------------------

void IsoExpansionTutorialViewController::SetNextButtonComponent(bool value) {
  // Governs only whether the button can be pressed; SetNextButton governs whether it is seen.
  if (engine::ui::Button* button = nextButtonObj.Get()) button->SetInteractable(value);
}
void IsoExpansionTutorialViewController::SetHandObject(bool value) { ShowElement(handObjectContainer.Get(), value); }
void IsoExpansionTutorialViewController::SetRing(bool value) { ShowElement(ring.Get(), value); }
void IsoExpansionTutorialViewController::SetNextButton(bool value) { ShowElement(nextButton.Get(), value); }
// Takes finished text, where SetSpeech takes a language key.
void IsoExpansionTutorialViewController::SetSpeechText(const std::string& text) {
  if (engine::ui::Text* t = speechText.Get()) t->SetText(text);
}
