/*
 * Plays a short scale pulse on a row, with isTweening blocking a second start until the sequence
 * completes or Finish ends it.
 */
#include "game/progression/ResearchRowAnimation.h"

#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void ResearchRowAnimation::Awake() { scaleDown = transform()->localScale(); }

void ResearchRowAnimation::Play() {
  if (isTweening) return;
  isTweening = true;
  // The callback holds a handle, not this, because the row may be destroyed before the sequence
  // completes.
  engine::Handle<ResearchRowAnimation> self(this);
  engine::Tweens::NewSequence()
      .Append(engine::TransformTweens::Scale(transform(), scaleDown * scaleUp, duration / 3.0f))
      .Append(engine::TransformTweens::Scale(transform(), scaleDown, duration))
      .OnComplete([self] {
        if (ResearchRowAnimation* row = self.Get()) row->isTweening = false;
      });
}

void ResearchRowAnimation::Finish() {
  engine::Tweens::Complete(transform());
  transform()->SetLocalScale(scaleDown);
  isTweening = false;
}
