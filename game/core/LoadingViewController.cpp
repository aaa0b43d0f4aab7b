/*
 * Runs the start of the game from the loading scene. StartUp begins the scene load, the back-end
 * client and the time limit, which then run side by side and meet in two numbers, sceneProgress
 * and serverProgress. Update draws both on the bar and, once serverProgress is exactly 1, opens
 * the game scene.
 */
#include "game/core/LoadingViewController.h"

#include "engine/core/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/DatabaseManager.h"
#include "game/core/PlayerWipeController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ServerController.h"

void LoadingViewController::Start() { StartCoroutine(StartUp()); }

engine::Routine LoadingViewController::StartUp() {
  co_await engine::NextFrame();
  // 1. The one-time preference migration (it never throws).
  PlayerWipeController::PlayerBackUpAndRestore();
  // 2.
  if (engine::ui::Image* image = loadingImage.Get()) image->SetSprite(androidSplash);
  // 3.
  if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(0.0f);
  // Cleared before the client starts, so that nothing it reports from Create onwards is wiped.
  sceneLoaded = false;
  serverProgress = 0.0f;
  sceneProgress = 0.0f;
  // 4, 5.
  DatabaseManager::SetTime("LastLogin", engine::DateTime::Now());
  if (engine::ui::Slider* bar = slider.Get()) bar->gameObject()->SetActive(true);
  // 6.
  StartCoroutine(PreLoadNextScene());
  // 7.
  engine::Handle<LoadingViewController> self(this);
  // The callbacks hold a handle, so a late answer from the client is ignored once this controller
  // is destroyed.
  ServerController::SharedInstance().Create([self] { if (self) self->LoadingSuccessfull(); },
                                            [self] { if (self) self->LoadingFailed(); },
                                            [self](float percentage) { if (self) self->UpdateServerProgress(percentage); },
                                            this);
  StartCoroutine(BackendLimit());
  // 9.
  DatabaseManager::SetTime("LastLogin", engine::DateTime::Now());
}

engine::Routine LoadingViewController::PreLoadNextScene() {
  asyncSceneLoadingProgress = engine::SceneManager::LoadSceneAsync(kGameScene);
  asyncSceneLoadingProgress->allowSceneActivation = false;
  while (!asyncSceneLoadingProgress->isDone()) {
    sceneProgress = asyncSceneLoadingProgress->progress();
    co_await engine::NextFrame();
  }
}

engine::Routine LoadingViewController::BackendLimit() {
  co_await engine::WaitForSecondsRealtime(kBackendLimitSeconds);
  ServerController& client = ServerController::SharedInstance();
  // Either test means the client has already answered, and its result stands.
  if (client.IsFinished() || serverProgress == 1.0f) co_return;
  // The client gets no more say: the start goes on as after a failure.
  client.Abandon();
  launchFailed_ = true;
  serverProgress = 1.0f;
}

void LoadingViewController::LoadingSuccessfull() { serverProgress = 1.0f; }

void LoadingViewController::LoadingFailed() { serverProgress = 1.0f; }

// Percentages run from 0 to 100: 50 gives 0.5, and 100 gives exactly 1, which Update takes as
// finished.
void LoadingViewController::UpdateServerProgress(float percentage) { serverProgress = percentage / 100.0f; }

void LoadingViewController::Update() {
  // Each half of the work fills half the bar: scene 0.6 and server 0.5 show 0.55.
  if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(sceneProgress * 0.5f + serverProgress * 0.5f);
  if (serverProgress == 1.0f && !sceneLoaded) {
    // Set first so that later frames, where serverProgress is still 1, do not send the analytics
    // again.
    sceneLoaded = true;
    LoadNextScene();
  }
}

void LoadingViewController::LoadNextScene() {
  AnalyticsController::SendplayfabGameLaunchAnalytics(!launchFailed_ && ServerController::SharedInstance().IsUserSignedIn());
  if (asyncSceneLoadingProgress) asyncSceneLoadingProgress->allowSceneActivation = true;
}

void LoadingViewController::OnDestroy() {
  // The engine keeps no asset cache to trim: textures and clips go with their last user.
}
