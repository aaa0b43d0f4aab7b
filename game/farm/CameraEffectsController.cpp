/*
 * Boost and launch effects swap the world camera for an effect camera, then swap it back on a
 * timer or when a stop method is called directly. The launch effect has two phases:
 * SetLaunchAnimation shows its camera held on the opening pose, and PlayLaunchAnimation then runs
 * the clip without showing the camera itself, so the calls belong in that order. Both effects
 * switch the same world camera object.
 */
#include "game/farm/CameraEffectsController.h"

#include "engine/anim/Animation.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/Transform.h"

namespace {

engine::Handle<CameraEffectsController>& Registered() {
  static engine::Handle<CameraEffectsController> registered;
  return registered;
}

engine::Animation* ClipPlayer(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

CameraEffectsController* CameraEffectsController::Instance() {
  auto& registered = Registered();
  // An empty handle leads to a new scene search, so the lookup repeats until an instance is found.
  if (!registered) registered = engine::Engine::Instance().FindObjectOfType<CameraEffectsController>(true);
  return registered.Get();
}

void CameraEffectsController::Awake() {
  if (!Registered()) Registered() = this;
}

void CameraEffectsController::OnDestroy() {
  // Only the registered instance clears the handle, so destroying a duplicate leaves the first
  // registration in place.
  if (Registered() == this) Registered() = nullptr;
}

TouchCamera* CameraEffectsController::Touch() {
  if (!touchCamera) {
    engine::GameObject* object = worldMainCamera.Get();
    if (!object) object = engine::GameObject::FindWithTag("MainCamera");
    if (object) touchCamera = object->GetComponent<TouchCamera>();
  }
  return touchCamera.Get();
}

void CameraEffectsController::Show(engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void CameraEffectsController::StartBoostAnimation() {
  // A restart drops the earlier stop. A second flash begun 0.4 s into the first ends 1.0 s after
  // the first began, not at 0.6 s.
  StopCoroutine(pendingBoostStop);
  // The flash camera looks where the world camera looks.
  if (engine::GameObject* boost = boostAnimCamera.Get())
    if (engine::GameObject* world = worldMainCamera.Get()) {
      boost->transform()->SetPosition(world->transform()->position());
      boost->transform()->SetRotation(world->transform()->rotation());
    }
  Show(worldCameraObj, false);
  Show(boostAnimCamera, true);
  pendingBoostStop = Invoke([this] { StopBoostAnimation(); }, kBoostFlashSeconds);
}

void CameraEffectsController::StopBoostAnimation() {
  Show(worldCameraObj, true);
  Show(boostAnimCamera, false);
}

void CameraEffectsController::SetLaunchAnimation() {
  Show(worldCameraObj, false);
  Show(launchAnimCamera, true);
  if (engine::Animation* player = ClipPlayer(launchAnimCamera.Get())) {
    player->Stop();
    // Held on the clip's first pose until it plays.
    if (const engine::AnimationClip* clip = player->GetClip(kLaunchClip))
      for (const engine::AnimationTrack& track : clip->tracks) {
        engine::Transform* t = launchAnimCamera->transform();
        if (track.property == engine::AnimationTrack::Property::LocalPosition)
          t->SetLocalPosition(track.Sample(0.0f));
        else if (track.property == engine::AnimationTrack::Property::LocalRotation)
          t->SetLocalRotation(engine::Rotation::Euler(track.Sample(0.0f)));
      }
  }
}

// A new call replaces a callback still waiting, which then never runs. The timer starts even
// without a clip player, so the callback doesn't depend on the animation.
void CameraEffectsController::PlayLaunchAnimation(std::function<void()> mcallback) {
  callback = std::move(mcallback);
  StopCoroutine(pendingLaunchStop);
  if (engine::Animation* player = ClipPlayer(launchAnimCamera.Get())) player->Play(kLaunchClip);
  pendingLaunchStop = Invoke([this] { StopLaunchAnimation(); }, kLaunchSeconds);
}

void CameraEffectsController::StopLaunchAnimation() {
  if (TouchCamera* touch = Touch()) touch->ResetCamera();
  Show(worldCameraObj, true);
  Show(launchAnimCamera, false);
  // The callback is moved out and the field cleared before the call, so an action that starts
  // another launch can store its own callback without it being wiped here.
  auto action = std::move(callback);
  callback = nullptr;
  if (action) action();
}

void CameraEffectsController::ResetCamera() {
  if (TouchCamera* touch = Touch()) touch->ResetCamera();
}
