/*
 * Places four HUD bars by local position, around rest positions it has recorded. HideHUD records
 * the rests and then puts each bar at rest plus an offset in one step; SlideHUD tweens the bars
 * back and relies on that recording, since it takes none itself. The isHUDShown flag gates both,
 * so a repeated call does nothing, and a bar without a transform is skipped.
 */
#include "game/ui/UIAnimateHUD.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"

using engine::Ease;
using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;

void UIAnimateHUD::Take(Bar& bar, const engine::Handle<Transform>& transform) {
  Transform* t = transform.Get();
  // A recorded bar keeps its rest even while it lies hidden; only a different transform is
  // measured anew, and a null one marks the bar unknown.
  if (bar.known && bar.transform.Get() == t) return;
  bar.transform = t;
  bar.known = t != nullptr;
  if (t) bar.rest = t->localPosition();
}

void UIAnimateHUD::TakeRestPositions() {
  // Only while shown: the scene places the bars in view.
  Take(top_, topBar);
  Take(bottom_, bottomBar);
  Take(clicker_, clickerBar);
  Take(left_, leftIcons);
}

void UIAnimateHUD::HideHUD() {
  if (!isHUDShown) return;
  TakeRestPositions();
  isHUDShown = false;
  auto place = [](Bar& bar, glm::vec3 offset) {
    if (Transform* t = bar.transform.Get()) {
      Tweens::Complete(t);
      t->SetLocalPosition(bar.rest + offset);
    }
  };
  place(top_, {0.0f, kTopOffset, 0.0f});
  place(bottom_, {0.0f, -kBottomOffset, 0.0f});
  place(clicker_, {0.0f, -kClickerOffset, 0.0f});
  place(left_, {-kLeftOffset, 0.0f, 0.0f});
}

void UIAnimateHUD::SlideHUD() {
  if (isHUDShown) return;
  isHUDShown = true;
  auto slide = [](Bar& bar, float seconds, Ease ease, float delay) -> engine::Tween {
    Transform* t = bar.transform.Get();
    if (!t) return {};
    Tweens::Complete(t);
    return TransformTweens::LocalMove(t, bar.rest, seconds).SetEase(ease).SetDelay(delay);
  };
  slide(top_, 0.9f, Ease::OutBounce, 0.0f);
  slide(bottom_, 0.4f, Ease::OutBack, 0.0f);
  const bool tutorial = GameController::HasSharedInstance() && GameController::SharedInstance().IsTutorialMode;
  if (!tutorial) slide(clicker_, 0.5f, Ease::OutBack, 0.5f);
  // No bar ends later than this one: 0.5 s delay + 0.5 s move = 1.0 s, against 0.9 s for the top
  // bar. Its end therefore stands for the whole slide-in.
  engine::Tween last = slide(left_, 0.5f, Ease::OutBack, 0.5f);
  if (last) {
    engine::Handle<UIAnimateHUD> self(this);
    last.OnComplete([self] {
      if (UIAnimateHUD* hud = self.Get(); hud && hud->onSlideCompleted) hud->onSlideCompleted();
    });
  } else if (onSlideCompleted) {
    // Nothing to slide: the slide-in is over at once.
    onSlideCompleted();
  }
}

void UIAnimateHUD::SlideClickerBarIn() {
  TakeRestPositions();
  Transform* t = clicker_.transform.Get();
  if (!t || !isHUDShown) return;
  Tweens::Complete(t);
  TransformTweens::LocalMove(t, clicker_.rest, 0.5f).SetEase(Ease::OutBack);
}
