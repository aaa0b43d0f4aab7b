/*
 * Runs the ticker as a chain of tweens: hiding parks both texts to the right, showing brightens
 * the background and sets UIShown, and a change of mission slides the old line out to the left and
 * hands over to PlayCompletion. UIShown and animating decide whether AnimateMission plays that
 * change or merely swaps the text. The callbacks hold a handle to the bar and test it, because the
 * bar may be gone by the time they fire.
 */
#include "game/ui/HudMissionBarController.h"

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/Language.h"
#include "game/ui/ViewController.h"

namespace {

constexpr float kReferenceWidth = 740.0f;

engine::Transform* TransformOf(engine::ui::Text* text) { return text ? text->transform() : nullptr; }

void PlaceX(engine::ui::Text* text, float x) {
  if (!text) return;
  glm::vec3 at = text->transform()->localPosition();
  at.x = x;
  text->transform()->SetLocalPosition(at);
}

engine::Color White(float alpha) { return engine::Color(1.0f, 1.0f, 1.0f, alpha); }

}  // namespace

float HudMissionBarController::OffScreenX() const {
  const float width = ViewController::Instance().screenSize.x;
  // A screen 740 wide parks the texts at x 1040; a width not yet known gives the same through
  // kReferenceWidth.
  return (width > 0.0f ? width : kReferenceWidth) + kOffScreen;
}

void HudMissionBarController::Init() {
  HideMissionBar();
  ShowMissionBar(5.0f);
}

void HudMissionBarController::HideMissionBar() {
  if (engine::ui::Image* bg = missionBg.Get()) {
    // A show still waiting would brighten the bar after it was hidden again.
    engine::Tweens::Kill(bg);
    bg->SetColor(White(kDimAlpha));
  }
  const float x = OffScreenX();
  PlaceX(missionText.Get(), x);
  PlaceX(completionText.Get(), x);
  if (engine::ui::Text* completion = completionText.Get()) {
    if (const Language* language = Language::Instance()) completion->SetText(language->GetText("MissionCompletedHud"));
    // Switched on only now that it stands off screen, so it cannot flash up inside the bar.
    completion->gameObject()->SetActive(true);
  }
}

void HudMissionBarController::ShowMissionBar(float transitionTime) {
  engine::Handle<HudMissionBarController> self(this);
  auto shown = [self] {
    HudMissionBarController* bar = self.Get();
    if (!bar) return;
    bar->UIShown = true;
    if (engine::Transform* text = TransformOf(bar->missionText.Get()))
      engine::TransformTweens::LocalMoveX(text, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutCubic);
  };
  if (engine::ui::Image* bg = missionBg.Get()) {
    // A repeated show restarts the wait instead of running two fades on one image.
    engine::Tweens::Kill(bg);
    engine::ui::UiTweens::Color(bg, White(kShownAlpha), kBrightenSeconds).SetDelay(transitionTime).OnComplete(shown);
  } else {
    // With no background to fade, a plain delay of the same total length keeps the timing: 5 s of
    // waiting plus 1 s of brightening gives 6 s.
    engine::Tweens::DelayedCall(transitionTime + kBrightenSeconds, shown);
  }
}

void HudMissionBarController::SetMission(const std::string& text) {
  newText = text;
  if (engine::ui::Text* line = missionText.Get()) line->SetText(text);
}

void HudMissionBarController::AnimateMission(const std::string& text) {
  newText = text;
  engine::ui::Text* line = missionText.Get();
  // newText is stored before this test: a change still sliding the old line out picks it up in
  // PlayCompletion, and later than that the line itself receives it here.
  if (!UIShown || animating) {
    if (line) line->SetText(text);
    return;
  }
  if (!line) return;
  animating = true;
  // Stops a slide-in still running, which would compete with the slide-out for the same x.
  engine::Tweens::Kill(line->transform());
  engine::Handle<HudMissionBarController> self(this);
  engine::TransformTweens::LocalMoveX(line->transform(), -OffScreenX(), kSlideSeconds)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([self] {
        if (HudMissionBarController* bar = self.Get()) bar->PlayCompletion();
      });
}

void HudMissionBarController::PlayCompletion() {
  engine::ui::Text* line = missionText.Get();
  engine::ui::Text* completion = completionText.Get();
  const float x = OffScreenX();
  PlaceX(completion, x);
  // The old line ended off the left side; it goes back to the right before it gets its new text,
  // so the swap is not seen.
  PlaceX(line, x);
  if (line) line->SetText(newText);
  engine::Handle<HudMissionBarController> self(this);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::Transform* c = TransformOf(completion)) {
    sequence.Append(engine::TransformTweens::LocalMoveX(c, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutCubic));
    // Already there: the line rests until the rest ends.
    sequence.Insert(kRestStart, engine::TransformTweens::LocalMoveX(c, 0.0f, kRestSeconds));
    // Timeline: in from 0 to 0.8 s, at rest from 1.0 to 2.5 s, out until 3.3 s, then the new
    // mission line in until 4.1 s.
    sequence.Append(engine::TransformTweens::LocalMoveX(c, -x, kSlideSeconds).SetEase(engine::Ease::InCubic));
  }
  if (engine::Transform* m = TransformOf(line))
    sequence.Append(engine::TransformTweens::LocalMoveX(m, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutCubic));
  // Cleared only at the very end, so a mission arriving on the way swaps the text rather than
  // starting a second change on the same transforms.
  sequence.AppendCallback([self] {
    if (HudMissionBarController* bar = self.Get()) bar->animating = false;
  });
  sequence.SetTarget(engine::TweenTarget(this, this));
}
