#pragma once
// One cell of the kennel carousel: a nest with its egg under a lock for a dog not owned, and
// the dog's model once it is owned. The egg's animator (bool "dragonPurchased") plays the
// hatching; each of its states plays the clip of the same name on the egg's clip player.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

namespace engine::ui {
class Image;
}

class DogCellController : public engine::Component {
 public:
  static constexpr float kModelTurnDegrees = -15.0f;

  // Keeps the model and seats it in dogContainer, turned a little towards the player.
  void UseDogObject(engine::GameObject* model);

  // Offered to the kennel's features; nothing calls them yet.
  void HideDecoObject();
  void HideDogObject();
  void ShowDogObject();
  bool IsDogHidden() const;  // true while the model is shown, as its callers read it
  void AnimateDog() {}
  void AnimatePurchasedDog() {}
  void StopDogAnimation() {}

  engine::Handle<engine::Transform> dogContainer;
  engine::Handle<engine::GameObject> puzzleDecoObj;
  engine::Handle<engine::Animation> anim;  // not driven
  engine::Handle<engine::GameObject> dogObject;
  std::vector<std::string> allAnimationNames;  // not driven
  std::string currentAnimation;                // not driven
  engine::Handle<engine::ui::Image> eggImage;
  engine::Handle<engine::ui::Image> nestImage;
  engine::Handle<engine::ui::Image> nestBackImage;
  engine::Handle<engine::GameObject> lockedObject;
  engine::Handle<engine::GameObject> nestObject;
  engine::Handle<engine::Animator> eggAnimation;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayEggClip(const std::string& state);
  engine::Handle<engine::Animator> subscribed_;
};
