#include "game/farm/CameraEffectsController.h"

#include "engine/objects/Engine.h"
#include "game/core/StandInCalls.h"

namespace {

engine::Handle<CameraEffectsController>& Registered() {
  static engine::Handle<CameraEffectsController> registered;
  return registered;
}

}  // namespace

CameraEffectsController* CameraEffectsController::Instance() {
  auto& registered = Registered();
  if (!registered) registered = engine::Engine::Instance().FindObjectOfType<CameraEffectsController>(true);
  return registered.Get();
}

void CameraEffectsController::Awake() {
  if (!Registered()) Registered() = this;
}

void CameraEffectsController::OnDestroy() {
  if (Registered() == this) Registered() = nullptr;
}

void CameraEffectsController::SetLaunchAnimation() { StandInCalls::Record("CameraEffectsController.SetLaunchAnimation"); }

void CameraEffectsController::PlayLaunchAnimation(std::function<void()> mcallback) {
  StandInCalls::Record("CameraEffectsController.PlayLaunchAnimation");
  callback = std::move(mcallback);
  StopCoroutine(pendingStop);
  pendingStop = Invoke([this] { StopLaunchAnimation(); }, 2.0f);
}

void CameraEffectsController::StopLaunchAnimation() {
  auto action = std::move(callback);
  callback = nullptr;
  if (action) action();
}

void CameraEffectsController::StartBoostAnimation() { StandInCalls::Record("CameraEffectsController.StartBoostAnimation"); }
void CameraEffectsController::ResetCamera() { StandInCalls::Record("CameraEffectsController.ResetCamera"); }
