/*
 * Drives a tapping hand and its ring with one endlessly looping sequence of timed callbacks.
 * Enabling starts the tour over the tap points; PlayHandAnimation replaces it with taps at one
 * point. Both keep their loop in seq and kill the previous one first, so two loops never move the
 * hand at once.
 */
#include "game/ui/UIHandController.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void UIHandController::OnEnable() { StartHandAnimation(); }

void UIHandController::OnDisable() { seq.Kill(true); }

glm::vec3 UIHandController::TapPoint(int index) const {
  // An index outside the list, like a missing marker, yields the local origin.
  if (index < 0 || index >= TapPointCount()) return glm::vec3(0.0f);
  const engine::Transform* marker = handPositions[std::size_t(index)].Get();
  return marker ? marker->localPosition() : glm::vec3(0.0f);
}

void UIHandController::ShowHand(int sprite) {
  if (bigHand && sprite < static_cast<int>(handSprites.size())) bigHand->SetSprite(handSprites[std::size_t(sprite)]);
}

void UIHandController::MakeRing() {
  if (engine::GameObject* object = ringObject.Get()) object->SetActive(true);
  engine::ui::Image* image = ring.Get();
  if (!image) return;
  // The ring grows from almost nothing to full size while it fades, both in 0.5 s. That is shorter
  // than either loop (1.3 s on tour, 0.7 s in place), so a ring is done before the next starts.
  image->transform()->SetLocalScale(glm::vec3(0.01f));
  // Its running fade and growth end: the new ring shows at full opacity.
  engine::Tweens::Kill(image);
  engine::Tweens::Kill(image->transform());
  image->SetAlpha(1.0f);
  engine::TransformTweens::Scale(image->transform(), 1.0f, 0.5f);
  engine::ui::UiTweens::Fade(image, 0.0f, 0.5f);
}

void UIHandController::StartHandAnimation() {
  seq.Kill();
  seq = engine::Tweens::NewSequence();
  seq.AppendCallback([this] { ShowHand(0); })
      .AppendInterval(0.5f)
      .AppendCallback([this] {
        if (TapPointCount() == 0) return;
        // The index advances before use: from 0 with three points the tour goes 1, 2, 0. It is not
        // reset on a restart, so the tour carries on from where it stopped.
        posIndex = (posIndex + 1) % TapPointCount();
        const glm::vec3 point = TapPoint(posIndex);
        if (engine::GameObject* object = ringObject.Get()) object->transform()->SetLocalPosition(point);
        if (bigHand) engine::TransformTweens::LocalMove(bigHand->transform(), point, 0.1f);
      })
      .AppendInterval(0.1f)
      .AppendInterval(0.5f)
      .AppendCallback([this] {
        ShowHand(1);
        MakeRing();
      })
      .AppendInterval(0.2f)
      .SetLoops(-1)
      .SetTarget(this);
}

void UIHandController::PlayHandAnimation(int index) {
  seq.Kill();
  if (engine::GameObject* object = ringObject.Get()) object->transform()->SetLocalPosition(TapPoint(index));
  seq = engine::Tweens::NewSequence();
  seq.AppendCallback([this] { ShowHand(0); })
      .AppendInterval(0.5f)
      .AppendCallback([this] {
        ShowHand(1);
        MakeRing();
      })
      .AppendInterval(0.2f)
      .SetLoops(-1)
      .SetTarget(this);
}
