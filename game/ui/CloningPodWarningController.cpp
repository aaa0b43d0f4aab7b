/*
 * Plays one warning at a time on five labels that ForEachText treats as one. AnimatedWarning
 * finishes whatever is still moving, returns to the hidden start state through Reset, sets the new
 * text and builds a sequence whose last callback calls Reset again. Reset writes back the position
 * that Awake stored, so Awake has to run before any warning.
 */
#include "game/ui/CloningPodWarningController.h"

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"

template <class F>
void CloningPodWarningController::ForEachText(F&& f) {
  // A label left unset is skipped. The flag is true for warningText alone, which is how Reset
  // tells the white text from its black copies.
  for (auto* handle : {&warningText, &warningTextTop, &warningTextLeft, &warningTextRight, &warningTextBottom})
    if (engine::ui::Text* text = handle->Get()) f(*text, handle == &warningText);
}

void CloningPodWarningController::Awake() {
  // Read before Reset, which moves the object to initialPos; in the other order it would jump to
  // the zero default.
  initialPos = transform()->localPosition();
  Reset();
}

void CloningPodWarningController::Reset() {
  // Setting the full colour also undoes the fade, which leaves a label's alpha at 0.
  ForEachText([](engine::ui::Text& text, bool main) {
    text.SetColor(main ? engine::Color::White() : engine::Color::Black());
  });
  ShowTexts(false);
  transform()->SetLocalPosition(initialPos);
  transform()->SetLocalScale(glm::vec3(0.95f));
  mySequence = engine::Sequence();
}

void CloningPodWarningController::AnimatedWarning(CloningBarWarning warning) {
  if (mySequence) {
    // Completing it runs its end callbacks, which clear mySequence.
    const engine::Sequence running = mySequence;
    // The end callbacks run inside this call and start new fades through HideShadows, so the
    // labels' tweens are killed after it and not before.
    running.Kill(true);
  }
  // Always, not only while a sequence runs: the last warning's fade-out outlives its
  // sequence by 0.4 s and would otherwise fade the new text away.
  ForEachText([](engine::ui::Text& text, bool) { engine::Tweens::Kill(static_cast<engine::ui::Graphic*>(&text), true); });
  // Completing leaves the object wherever its tweens end, so Reset has to follow to bring back the
  // start height and the 0.95 scale.
  engine::Tweens::Kill(transform(), true);
  Reset();
  SetText(GetText(warning));
  ShowTexts(true);

  engine::Transform* t = transform();
  // The callbacks run up to two seconds later; the handle lets them do nothing if the component
  // has been destroyed by then.
  engine::Handle<CloningPodWarningController> self(this);
  mySequence = engine::Tweens::NewSequence();
  mySequence.Append(engine::TransformTweens::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutSine));
  // Inserted at 0, the rise runs beside the 0.25 s growth and sets the sequence's length, so the
  // callbacks appended below run at 2 s. The target is absolute: a start height of 100 ends at
  // 140.
  mySequence.Insert(0.0f, engine::TransformTweens::LocalMoveY(t, initialPos.y + kRise, kSeconds)
                              .SetEase(engine::Ease::OutSine));
  mySequence.AppendCallback([self] {
    if (self) self->HideShadows();
  });
  mySequence.AppendCallback([self] {
    if (self) self->Reset();
  });
}

void CloningPodWarningController::HideShadows() {
  // The fade is started on the Graphic pointer, the same one AnimatedWarning passes to Kill; the
  // two casts have to stay alike for the fade to be found.
  ForEachText([](engine::ui::Text& text, bool) {
    engine::ui::UiTweens::Fade(static_cast<engine::ui::Graphic*>(&text), 0.0f, 0.4f).SetEase(engine::Ease::InSine);
  });
}

std::string CloningPodWarningController::GetText(CloningBarWarning warning) {
  // The house warning is the starting value, so a kind without a case below shows that text.
  std::string_view key = LanguageConstants::WarningHouseSpace;
  switch (warning) {
    case CloningBarWarning::WarningPodOutOfSpace: key = LanguageConstants::WarningCloningSpace; break;
    case CloningBarWarning::LoadingAds: key = LanguageConstants::LoadingVideo; break;
    case CloningBarWarning::InternetNotAvailable: key = LanguageConstants::InternetWarningText; break;
    default: break;
  }
  return Language::Instance()->GetText(key);
}

void CloningPodWarningController::SetText(const std::string& text) {
  ForEachText([&](engine::ui::Text& label, bool) { label.SetText(text); });
}

void CloningPodWarningController::ShowTexts(bool shown) {
  ForEachText([shown](engine::ui::Text& text, bool) { text.gameObject()->SetActive(shown); });
}
