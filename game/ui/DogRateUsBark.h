#pragma once
// The beagle of the rate-us dialog: each time the dialog shows it, the dog lies down and
// then rests, breathing, for as long as the dialog stays.

#include "engine/anim/Animation.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class DogRateUsBark : public engine::Component {
 public:
  static constexpr const char* kLieDownClip = "BeagleIdleToLay";
  static constexpr const char* kRestClip = "BeagleLayIdleLong";

  engine::Handle<engine::Animation> anim;

 protected:
  void OnEnable() override;
};
