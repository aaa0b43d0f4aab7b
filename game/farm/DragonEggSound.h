#pragma once
// The sound hooks of a kennel egg: its animator's hatching clip calls them by name through
// animation events ("PlayEggHatchingSound", "PlayEggCornerHitSound", "PlayEggBottomHitSound").
// The sound controller plays them at the volume the kennel asks for, 0.7.

#include "engine/anim/Animator.h"
#include "engine/objects/Component.h"

class DragonEggSound : public engine::Component, public engine::AnimationEventReceiver {
 public:

  void PlayEggHatchingSound();
  void PlayEggCornerHitSound();
  void PlayEggBottomHitSound();

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
