#pragma once
// The loading art's cart: it rolls into place, pops, and can be sent round again.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Ease.h"

class LoadingAnimController : public engine::Component {
 public:
  void Start() override { StartAnim(); }

  void StartAnim() { AnimateCart(); }
  void AnimateCart();
  void PopCart();
  // Back to the start pose, and the arrival again after a second.
  void ResetAndPlay();

  engine::Handle<engine::Transform> cart;
  float vehicleAnimDuration = 0.5f;
  float PopCartDuration = 0.1f;
  float cartPopScale = 1.2f;
  engine::Ease cartPopOutEase = engine::Ease::InSine;
  engine::Ease cartPopInEase = engine::Ease::OutSine;
};
