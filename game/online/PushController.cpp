/*
 * Ties analytics to the engine's life: a frame-end hook flushes, while pause, quit and destruction
 * call the same Close, which can therefore run more than once.
 */
#include "game/online/PushController.h"

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Routine.h"
#include "game/online/AnalyticsController.h"

namespace {

engine::Routine WaitForDependencies() {
  co_await engine::WaitUntil([] { return AnalyticsController::IsDependenciesResolved(); });
}

}  // namespace

void PushController::Start() {
  engine::DontDestroyOnLoad(gameObject());
  // The hook captures nothing, so it does not depend on this component staying alive.
  engine::Engine::Instance().SetStageHook(engine::FrameStage::EndOfFrame, [] { AnalyticsController::Flush(); });
  StartCoroutine(WaitForDependencies());
}

void PushController::OnDestroy() {
  AnalyticsController::Close();
}

void PushController::OnApplicationPause(bool paused) {
  // Resuming, reported as false, does nothing here.
  if (paused) AnalyticsController::Close();
}

void PushController::OnApplicationQuit() { AnalyticsController::Close(); }
