/*
 * Passes the names of the states the egg's animator enters to the egg's clip player, from Awake
 * until OnDestroy, and seats the dog's model in the cell, where it can be hidden and shown later.
 */
#include "game/farm/DogCellController.h"

#include "engine/math/Rotation.h"

void DogCellController::Awake() {
  if (engine::Animator* egg = eggAnimation.Get()) {
    egg->stateEntered.Subscribe(this, &DogCellController::PlayEggClip);
    // Kept apart from eggAnimation, a public handle that can be pointed elsewhere, so OnDestroy
    // unsubscribes from the animator that was really subscribed to.
    subscribed_ = egg;
  }
}

void DogCellController::OnDestroy() {
  if (engine::Animator* egg = subscribed_.Get()) egg->stateEntered.Unsubscribe(this, &DogCellController::PlayEggClip);
  subscribed_ = nullptr;
}

void DogCellController::PlayEggClip(const std::string& state) {
  if (engine::Animator* egg = eggAnimation.Get())
    if (auto* clips = egg->GetComponent<engine::Animation>()) clips->Play(state);
}

void DogCellController::UseDogObject(engine::GameObject* model) {
  dogObject = model;
  if (!model) return;
  engine::Transform* t = model->transform();
  t->SetParent(dogContainer.Get(), false);
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The turn starts from the identity rotation set just above, so seating the same model twice
  // still leaves it at -15 degrees, not -30.
  t->SetLocalRotation(t->localRotation() * engine::Rotation::Euler({0.0f, kModelTurnDegrees, 0.0f}));
}

void DogCellController::HideDecoObject() {
  if (engine::GameObject* deco = puzzleDecoObj.Get()) deco->SetActive(false);
}

void DogCellController::HideDogObject() {
  if (engine::GameObject* model = dogObject.Get()) model->SetActive(false);
}

void DogCellController::ShowDogObject() {
  if (engine::GameObject* model = dogObject.Get()) model->SetActive(true);
}

bool DogCellController::IsDogHidden() const {
  const engine::GameObject* model = dogObject.Get();
  return model && model->activeSelf();
}
