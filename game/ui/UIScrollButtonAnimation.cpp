/*
 * Draws attention to a button that has been shown for a while without a press, first by bobbing
 * it, later by pulsing a ring. Enabling resets the clock and starts the Check routine, which
 * compares the time shown with two thresholds at a fixed interval. The play methods ignore
 * repeated calls through their flags, so Check may call them on each round. A press ends both the
 * checks and the tweens until the next enable.
 */
#include "game/ui/UIScrollButtonAnimation.h"

#include "engine/core/Time.h"
#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

engine::Transform* UIScrollButtonAnimation::Target() const {
  engine::Transform* set = buttonTransform.Get();
  return set ? set : transform();
}

void UIScrollButtonAnimation::Start() { initialScale = Target()->localScale(); }

void UIScrollButtonAnimation::OnEnable() {
  buttonShownTime = engine::Time::GameTime();
  buttonClicked = false;
  isButtonBobbing = false;
  isButtonPulsing = false;
  StartUpdating();
}

void UIScrollButtonAnimation::OnDisable() {
  StopUpdating();
  StopTweenAnimation();
}

void UIScrollButtonAnimation::StartUpdating() {
  if (checking_) return;
  checking_ = true;
  check_ = StartCoroutine(Check());
}

void UIScrollButtonAnimation::StopUpdating() {
  if (checking_) StopCoroutine(check_);
  checking_ = false;
}

engine::Routine UIScrollButtonAnimation::Check() {
  while (!buttonClicked) {
    const double shown = engine::Time::GameTime() - buttonShownTime;
    // The pulse is tested first, since a long wait may have passed both thresholds.
    if (shown > ButtonPulseTime)
      PlayPulseAnimation();
    else if (shown > ButtonBobTime)
      PlayBobbingAnimation(0.6f);
    co_await engine::WaitForSeconds(kCheckInterval);
  }
  checking_ = false;
}

void UIScrollButtonAnimation::PlayBobbingAnimation(float interval) {
  if (isButtonBobbing) return;
  isButtonBobbing = true;
  engine::Transform* t = Target();
  // Remembered so that the stop restores the transform that was really scaled, even if
  // buttonTransform has changed since.
  bobbed_ = t;
  bobbing_ = engine::Tweens::NewSequence();
  // One round takes 0.2 + 0.2 s plus the interval: 1.0 s at 0.6, or 0.5 s at the 0.1 used when
  // there is no ring.
  bobbing_.Append(engine::TransformTweens::Scale(t, initialScale * 1.2f, 0.2f).SetEase(engine::Ease::OutSine))
      .Append(engine::TransformTweens::Scale(t, initialScale, 0.2f).SetEase(engine::Ease::OutSine))
      .AppendInterval(interval)
      .SetLoops(-1);
}

void UIScrollButtonAnimation::PlayPulseAnimation() {
  if (isButtonPulsing) return;
  engine::ui::Image* ring = ringImage.Get();
  if (!ring) {
    // The slow bob must stop first, or its flag would turn the faster one away. The stop also
    // clears isButtonPulsing, so that is set only afterwards.
    StopTweenAnimation();
    PlayBobbingAnimation(0.1f);
    isButtonPulsing = true;
    return;
  }
  isButtonPulsing = true;
  engine::Transform* t = ring->transform();
  pulse_ = engine::Tweens::NewSequence();
  pulse_
      .AppendCallback([t, ring] {
        // Each loop starts here, because the round before left the ring at scale 2 and
        // transparent.
        t->SetLocalScale(glm::vec3(0.1f));
        ring->SetAlpha(1.0f);
      })
      .Append(engine::TransformTweens::Scale(t, 2.0f, 0.7f))
      .Join(engine::ui::UiTweens::Fade(ring, 0.0f, 0.7f))
      .AppendInterval(0.1f)
      .SetLoops(-1);
}

void UIScrollButtonAnimation::StopTweenAnimation() {
  // Completed only while what they move is there: on destruction the ring (a child) goes first.
  engine::ui::Image* ring = ringImage.Get();
  pulse_.Kill(ring != nullptr);
  if (ring) {
    // Scale 0 keeps the ring out of sight although its alpha is back at 1.
    ring->transform()->SetLocalScale(glm::vec3(0.0f));
    ring->SetAlpha(1.0f);
  }
  engine::Transform* bobbed = bobbed_.Get();
  bobbing_.Kill(bobbed != nullptr);
  if (bobbed) bobbed->SetLocalScale(initialScale);
  bobbed_ = nullptr;
  isButtonBobbing = false;
  isButtonPulsing = false;
}

void UIScrollButtonAnimation::OnPointerDown(engine::ui::PointerEventData& eventData) {
  (void)eventData;
  buttonClicked = true;
  StopUpdating();
  StopTweenAnimation();
}
