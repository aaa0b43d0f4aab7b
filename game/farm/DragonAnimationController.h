#pragma once
// Drives the animator of a dog model shown in the kennel: once a second the model of the
// centred carousel item (or a model whose index is -1) picks one of three animations at
// random ("ID" 1 to 3); the others rest ("ID" 0). "dragonPurchased" plays the model's
// hatching greeting. Each animator state entered plays the clip of the same name on the
// model's clip player, when it has one.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class ScrollRectSnapStatic;

class DragonAnimationController : public engine::Component {
 public:
  static constexpr const char* kPurchasedParameter = "dragonPurchased";
  static constexpr const char* kIdParameter = "ID";
  static constexpr float kPickSeconds = 1.0f;

  void DragonPurchased();
  void SetAnimationID();

  engine::Handle<engine::Animator> anim;
  float timer = 0.0f;
  int index = -1;  // the carousel item of this model; -1 for any
  engine::Handle<ScrollRectSnapStatic> scrollSnap;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayClip(const std::string& state);
  bool subscribed_ = false;
};
