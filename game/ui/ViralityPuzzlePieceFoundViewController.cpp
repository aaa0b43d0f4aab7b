/*
 * Shows how many new puzzle pieces were found and repeats a shine and glow while the view is up.
 * OnOpen fills the texts and starts the loop; the button and OnClose both end in
 * TakeMeThereClicked, which stops it, removes the bubble and the view, and asks the virality
 * controller for the puzzle.
 */
#include "game/ui/ViralityPuzzlePieceFoundViewController.h"

#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/online/ViralityController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

namespace {

ViralityController* Virality() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().viralityController.Get() : nullptr;
}

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void ViralityPuzzlePieceFoundViewController::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  SetText(descriptionText, language->GetText("ViralityPieceFoundDescription"));
  SetText(takeMeThereText, language->GetText("TakeMeThere"));
  const ViralityController* virality = Virality();
  const ViralityPuzzleController* puzzle = virality ? virality->viralityPuzzleController.get() : nullptr;
  SetText(countText, std::to_string(puzzle ? puzzle->NewPiecesFound() : 0));
  // Opening again without a close in between would otherwise leave two loops running.
  StopGlow();
  glowLoop_ = StartCoroutine(GlowLoop());
}

engine::Routine ViralityPuzzlePieceFoundViewController::GlowLoop() {
  for (;;) {
    if (engine::Transform* shine = shineImage.Get()) {
      engine::Tweens::Kill(shine);
      shine->SetLocalPosition(shineStartPosition);
      engine::Sequence sweep = engine::Tweens::NewSequence();
      sweep.AppendInterval(1.0f);
      sweep.Append(engine::TransformTweens::LocalMove(shine, shineEndPosition, 1.3f));
    }
    for (const auto& glow : {edgeGlow, edgeGlowSpot})
      if (engine::ui::Image* image = glow.Get()) {
        engine::Tweens::Kill(image);
        engine::Sequence flash = engine::Tweens::NewSequence();
        flash.AppendInterval(2.0f);
        flash.Append(engine::ui::UiTweens::Fade(image, 1.0f, 0.2f));
        flash.Append(engine::ui::UiTweens::Fade(image, 0.0f, 0.2f));
      }
    co_await engine::WaitForSeconds(kLoopSeconds);
  }
}

// Ends only the loop; a sweep or flash already started is not killed here.
void ViralityPuzzlePieceFoundViewController::StopGlow() {
  if (glowLoop_) StopCoroutine(glowLoop_);
  glowLoop_ = {};
}

void ViralityPuzzlePieceFoundViewController::TakeMeThereClicked() {
  StopGlow();
  // The local pointer keeps the model alive while RemoveNotification works on the reference.
  // Without a model the bubble is removed by its type.
  std::shared_ptr<NotificationModel> keep = std::move(nModel);
  nModel = nullptr;
  if (GameController::HasSharedInstance())
    if (NotificationController* notes = GameController::SharedInstance().notificationController.Get()) {
      if (keep)
        notes->RemoveNotification(*keep);
      else
        notes->RemoveNotification(NotificationType::PuzzlePieceFoundNotification);
    }
  // This view has to go first, because ShowPuzzleView opens nothing while another view is up.
  ViewController::Instance().RemoveView();
  if (ViralityController* virality = Virality()) virality->ShowPuzzleView();
}
