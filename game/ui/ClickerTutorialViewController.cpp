/*
 * Drives the tutorial's dog, speech bubble, pointing hand and clone button, and switches a list of
 * HUD elements off and on. ShowDogSpeechBubble resets the poses, works out the bubble's size and
 * the dog's height, then plays both in the sequence held by seq; HideDogSpeechBubble stops that
 * and sends them back. The two move the same transforms, so each first kills the tweens the other
 * may have left. bubbleShown_ decides whether a click on the bubble is passed on to
 * TutorialController.
 */
#include "game/ui/ClickerTutorialViewController.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

using engine::Ease;
using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;

void ClickerTutorialViewController::OnEnable() {
  // Guards against a second subscription if enabling runs twice without a disable between.
  if (subscribed_) return;
  EventManager::HatcheryFillNotification.Subscribe(this, &ClickerTutorialViewController::ShowIdleBigHand);
  subscribed_ = true;
}

void ClickerTutorialViewController::OnDisable() {
  if (subscribed_) EventManager::HatcheryFillNotification.Unsubscribe(this, &ClickerTutorialViewController::ShowIdleBigHand);
  subscribed_ = false;
  HideBigHand();
}

void ClickerTutorialViewController::HideHUD() {
  for (auto& element : HUDElementsToHide)
    if (engine::GameObject* object = element.Get()) object->SetActive(false);
}

void ClickerTutorialViewController::ShowHUD() {
  for (auto& element : HUDElementsToHide)
    if (engine::GameObject* object = element.Get()) object->SetActive(true);
}

// Empty handles are skipped, so an empty list counts as shown. It reads activeSelf, so an element
// hidden just by an inactive parent still counts as shown.
bool ClickerTutorialViewController::IsHUDShown() const {
  for (const auto& element : HUDElementsToHide)
    if (const engine::GameObject* object = element.Get(); object && !object->activeSelf()) return false;
  return true;
}

void ClickerTutorialViewController::ShowDogSpeechBubble(int id, bool largeBubble, bool showButton, bool showDragon) {
  Transform* dog = dogObject.Get();
  Transform* bubble = bubbleObject.Get();
  if (engine::ui::Text* text = speechBubbleText.Get())
    text->SetText(Language::Instance()->StringForKey(LanguageConstants::TutorialString, id));
  // The hide of the bubble before may still be running: it would fight the rise.
  if (seq) seq.Kill();
  if (dog) {
    // The hide's tweens are not part of seq, so killing seq alone would leave them running.
    Tweens::Kill(dog);
    glm::vec3 p = dog->localPosition();
    // The drop starts from wherever the dog stands, but the rise goes to a fixed height, so
    // repeated calls do not shift where it ends.
    p.y -= kDogDrop;
    dog->SetLocalPosition(p);
  }
  auto* rect = bubble ? dynamic_cast<engine::ui::RectTransform*>(bubble) : nullptr;
  if (bubble) {
    Tweens::Kill(bubble);
    bubble->SetLocalScale(glm::vec3(0.0f));
  }
  if (rect) {
    glm::vec2 at = rect->anchoredPosition();
    // Set outright on each call, so the lift added for a large bubble does not pile up from one
    // bubble to the next.
    at.y = showButton ? kButtonBubbleHeight : 0.0f;
    rect->SetAnchoredPosition(at);
  }
  if (Transform* container = dogBubbleContainer.Get()) container->gameObject()->SetActive(true);
  if (engine::GameObject* button = bubbleButtonObject.Get()) button->SetActive(showButton);

  yAxisMove = kSmallDogHeight;
  if (rect) {
    // Measured once, before the first resize, and reused as the base from then on. If the height
    // is 200 and the growth were 50, each large bubble is 250 high; measuring again would make the
    // second one 300.
    if (normalRect == glm::vec2(0.0f)) normalRect = rect->rect().size();
    finalRect = normalRect;
    if (largeBubble) {
      finalRect.y += kLargeBubbleGrowth;
      yAxisMove += kLargeDogRise;
      rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0.0f, kLargeBubbleLift));
    }
    // The measured width is dropped; just the height follows the bubble's kind.
    finalRect.x = kBubbleWidthDelta;
    rect->SetSizeDelta({kBubbleWidthDelta, finalRect.y});
  } else if (largeBubble) {
    // Without a RectTransform there is no size to change, but the dog still rises to the large
    // bubble's height.
    yAxisMove += kLargeDogRise;
  }

  bubbleShown_ = true;
  seq = Tweens::NewSequence();
  if (showDragon && dog) {
    seq.Append(TransformTweens::LocalMoveY(dog, yAxisMove, 2.0f).SetEase(Ease::OutBack));
    SoundController::PlayDogBarkSound(dog->position());
  }
  // Appended steps run one after another: behind a rising dog the bubble is full after 2.3 s,
  // otherwise after 0.3 s.
  if (bubble) seq.Append(TransformTweens::Scale(bubble, 1.0f, 0.3f).SetEase(Ease::OutBack));
}

void ClickerTutorialViewController::HideDogSpeechBubble() {
  // Cleared before the animation, so clicks on the shrinking bubble are ignored.
  bubbleShown_ = false;
  if (seq) seq.Kill();
  if (Transform* bubble = bubbleObject.Get()) {
    Tweens::Kill(bubble);
    TransformTweens::Scale(bubble, 0.0f, 0.5f).SetEase(Ease::OutBack);
  }
  if (Transform* dog = dogObject.Get()) {
    Tweens::Kill(dog);
    // Started apart from the bubble's tween and not in a sequence, so both run together: the
    // bubble is gone after 0.5 s and the dog is down after 1 s.
    TransformTweens::LocalMoveY(dog, -kDogDrop, 1.0f).SetEase(Ease::InBack);
  }
}

// The move is relative, so the earlier slide is completed rather than killed. From y = 0, a show
// of 100 followed at once by a hide ends at 0 again; killing the show halfway, at 50, would end
// the hide at -50.
void ClickerTutorialViewController::MoveClicker(float by) {
  Transform* clicker = clickerBtn.Get();
  if (!clicker) return;
  // A slide still running would shift the start of this one.
  Tweens::Complete(clicker);
  TransformTweens::LocalMoveY(clicker, clicker->localPosition().y + by, 0.4f).SetEase(Ease::Linear);
}

void ClickerTutorialViewController::ShowClicker() { MoveClicker(kClickerMove); }
void ClickerTutorialViewController::HideClicker() { MoveClicker(-kClickerMove); }

void ClickerTutorialViewController::ShowBigHand() {
  Transform* hand = bigHand.Get();
  if (!hand) return;
  // A missing tab controller counts as a closed panel, so the hand is still shown.
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get(); tabs && tabs->IsTabPanelOpen())
    return;
  hand->gameObject()->SetActive(true);
}

void ClickerTutorialViewController::ShowIdleBigHand() {
  ShowBigHand();
  // Stopping the earlier timer gives the hand its full time from the latest notification.
  if (idleHand_) StopCoroutine(idleHand_);
  idleHand_ = Invoke([this] {
    // The handle is cleared as the timer fires, so the next notification does not try to stop a
    // finished routine.
    idleHand_ = {};
    HideBigHand();
  }, kIdleHandSeconds);
}

void ClickerTutorialViewController::HideBigHand() {
  if (Transform* hand = bigHand.Get()) hand->gameObject()->SetActive(false);
}

void ClickerTutorialViewController::SpeechBubbleClicked() {
  if (!bubbleShown_ || !GameController::HasSharedInstance()) return;
  if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
    tutorial->SpeechBubbleClicked();
}
