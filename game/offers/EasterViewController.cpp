/*
 * Animates the HUD's egg button and the greeting card that opens from it. The resting places and
 * scale of the moving parts are recorded once, before the first tween, and later animations end at
 * or return to them. Showing the card hides the egg and starts two endless loops; hiding it brings
 * the egg back and stops them. The overlay's active flag doubles as the record of whether the card
 * is open.
 */
#include "game/offers/EasterViewController.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/GameController.h"
#include "game/offers/EasterController.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

void SetActive(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

bool TutorialRuns() { return GameController::HasSharedInstance() && GameController::SharedInstance().IsTutorialMode; }

}  // namespace

// Each value is taken only while it is still unset. Taking it again later could record a position
// or scale halfway through a tween and make that the new rest.
void EasterViewController::TakeRestPositions() {
  if (!eggRest_ && eggButton) eggRest_ = eggButton->localPosition();
  if (!cardRest_ && viewPanel) cardRest_ = viewPanel->localPosition();
  if (!eweRest_ && eweSheep) eweRest_ = eweSheep->localPosition();
  if (!shareScaleRest_ && shareButton) shareScaleRest_ = shareButton->localScale();
}

void EasterViewController::Initialize() {
  TakeRestPositions();
  const bool on = Configs::kEasterEnabled;
  if (engine::Transform* panel = notificationPanel.Get()) {
    glm::vec3 position = panel->localPosition();
    // Set for both states of the event, so this has to stay ahead of the early return below.
    position.y = on ? kNotificationPanelYEventOn : kNotificationPanelYEventOff;
    panel->SetLocalPosition(position);
  }
  if (!on || !eggButton || TutorialRuns()) return;
  // From below the screen up into its place.
  engine::Transform* egg = eggButton.Get();
  egg->gameObject()->SetActive(true);
  // Holds a value here, since TakeRestPositions has just run and the egg button is not null.
  const glm::vec3 rest = *eggRest_;
  egg->SetLocalPosition({rest.x, -kScreenHeight, rest.z});
  engine::Tweens::Kill(egg);
  // The egg starts at -kScreenHeight, so the distance is rest.y plus kScreenHeight; dividing it by
  // the speed keeps the average speed the same wherever the egg rests.
  engine::TransformTweens::LocalMove(egg, rest, (rest.y + kScreenHeight) / kEggButtonSpeed).SetEase(engine::Ease::OutCubic);
}

void EasterViewController::SetEasterEggButton(bool show) {
  if (!Configs::kEasterEnabled || !eggButton) return;
  eggButton->gameObject()->SetActive(show);
}

void EasterViewController::ShowEasterCard() {
  // Repeated here so that *cardRest_ below is set even if the card is shown before Initialize has
  // run.
  TakeRestPositions();
  SetActive(overlayBgImage.Get(), true);
  if (const Language* language = Language::Instance()) {
    if (engine::ui::Text* text = shareTheLoveText.Get()) text->SetText(language->GetText("ShareTheLove"));
    if (engine::ui::Text* text = greetingText.Get()) text->SetText(language->GetText("HappyEaster"));
  }
  if (GameController::HasSharedInstance()) {
    ViewController* views = GameController::SharedInstance().viewController.Get();
    if (TabViewController* tabs = views ? views->tabViewController.Get() : nullptr) tabs->CloseTab();
  }

  // The card grows out of the egg button into its place.
  if (engine::Transform* card = viewPanel.Get()) {
    engine::Tweens::Kill(card);
    // The world position puts the card over the egg whatever their parents are, while the move
    // that follows ends at the card's own local rest.
    if (eggButton) card->SetPosition(eggButton->position());
    card->SetLocalScale(glm::vec3(kCardStartScale));
    engine::TransformTweens::LocalMove(card, *cardRest_, kCardOpenSeconds).SetEase(engine::Ease::OutSine);
    engine::TransformTweens::Scale(card, kCardScale, kCardOpenSeconds).SetEase(engine::Ease::OutSine);
  }
  if (eggButton) eggButton->gameObject()->SetActive(false);

  // Reopening starts the loops afresh instead of stacking a second set.
  StopCardLoops();
  if (engine::Transform* ewe = eweSheep.Get()) {
    // Swings between the resting height and kEweLowY, taking kEweSeconds each way. StopCardLoops
    // has just put the ewe back at rest, so the upper end does not drift when the card is
    // reopened.
    engine::TransformTweens::LocalMoveY(ewe, kEweLowY, kEweSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (engine::Transform* share = shareButton.Get()) {
    // One round is a punch of the scale followed by a pause, repeated without end.
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(engine::TransformTweens::PunchScale(share, glm::vec3(kSharePunch), kSharePunchSeconds, 10.0f, 1.0f))
        .AppendInterval(kShareRestSeconds)
        .SetLoops(-1);
  }
}

// Killing a tween leaves its target where it was, so the resting position and scale are put back
// by hand.
void EasterViewController::StopCardLoops() {
  if (engine::Transform* ewe = eweSheep.Get()) {
    engine::Tweens::Kill(ewe);
    if (eweRest_) ewe->SetLocalPosition(*eweRest_);
  }
  if (engine::Transform* share = shareButton.Get()) {
    engine::Tweens::Kill(share);
    if (shareScaleRest_) share->SetLocalScale(*shareScaleRest_);
  }
}

void EasterViewController::HideEasterCard() {
  if (eggButton) eggButton->gameObject()->SetActive(true);
  SetActive(overlayBgImage.Get(), false);
  StopCardLoops();
}

// The card closes even when there is no controller to share it. The controller does the sharing
// after a delay, from the file, so hiding the card here does not disturb it.
void EasterViewController::ShareEasterCard() {
  if (GameController::HasSharedInstance())
    if (EasterController* easter = GameController::SharedInstance().easterController.Get()) easter->ShareEasterCard();
  HideEasterCard();
}

// ShowEasterCard and HideEasterCard switch the overlay; without an overlay the card counts as
// closed.
bool EasterViewController::IsEasterCardOpen() const { return overlayBgImage && overlayBgImage->activeSelf(); }
