/*
 * Runs the loading screen: it throws random objects, fills a progress bar and moves on to the game
 * scene. StartUp runs the preference migration, then starts the scene load and the server start-up
 * side by side, and Update draws the bar from the two progress members. The scene is held back
 * until server progress is 1, when LoadNextScene lets it activate.
 */
#include "game/core/Shoot.h"

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/core/DatabaseManager.h"
#include "game/core/PlayerWipeController.h"
#include "game/core/LoadingViewController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/ServerController.h"

Shoot* Shoot::instance = nullptr;

Shoot::Shoot() { instance = this; }

Shoot::~Shoot() {
  if (instance == this) instance = nullptr;
}

void Shoot::OnEnable() { StartCoroutine(delayGems()); }

engine::Routine Shoot::delayGems() {
  co_await engine::WaitForSeconds(2.0f);
  // Stops the throwing in Update two seconds after the component was enabled.
  Gemspawn = false;
  co_await engine::WaitForSeconds(0.5f);
}

void Shoot::Start() { StartCoroutine(StartUp()); }

engine::Routine Shoot::StartUp() {
  co_await engine::NextFrame();
  // Has to come before start-up stores anything: a migration clears the whole store, and
  // "LastLogin", set below, is not a catalogued key that would be written back.
  PlayerWipeController::PlayerBackUpAndRestore();
  if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(0.0f);
  sceneLoaded = false;
  serverProgress = 0.0f;
  sceneProgress = 0.0f;
  StartCoroutine(PreLoadNextScene());
  DatabaseManager::SetTime("LastLogin", engine::DateTime::Now());
  if (engine::ui::Slider* bar = slider.Get()) bar->gameObject()->SetActive(true);
  // The server may answer after this object is gone, so the callbacks hold a handle and do nothing
  // once it is empty.
  engine::Handle<Shoot> self(this);
  ServerController::SharedInstance().Create([self] { if (self) self->LoadingSuccessfull(); },
                                            [self] { if (self) self->LoadingFailed(); },
                                            [self](float percentage) { if (self) self->UpdateServerProgress(percentage); },
                                            loadingViewController.Get());
  DatabaseManager::SetTime("LastLogin", engine::DateTime::Now());
}

engine::Routine Shoot::PreLoadNextScene() {
  asyncSceneLoadingProgress = engine::SceneManager::LoadSceneAsync(LoadingViewController::kGameScene);
  // Holds the loaded scene back, so that it does not take over while the server is still at work.
  asyncSceneLoadingProgress->allowSceneActivation = false;
  while (!asyncSceneLoadingProgress->isDone()) {
    sceneProgress = asyncSceneLoadingProgress->progress();
    co_await engine::NextFrame();
  }
}

void Shoot::Update() {
  if (Gemspawn && !projectile.empty() && !spawnpoint.empty() && !shootForce.empty()) {
    const auto& path = projectile[std::size_t(engine::Random::Range(0, int(projectile.size())))];
    engine::Transform* at = spawnpoint[std::size_t(engine::Random::Range(0, int(spawnpoint.size())))].Get();
    engine::Transform* turn = spawnpoint[std::size_t(engine::Random::Range(0, int(spawnpoint.size())))].Get();
    if (engine::GameObject* thrown = engine::Templates::Instantiate(path); thrown && at && turn) {
      thrown->transform()->SetPosition(at->position());
      thrown->transform()->SetRotation(turn->rotation());
      auto* body = thrown->GetComponent<engine::Rigidbody>();
      if (!body) body = thrown->AddComponent<engine::Rigidbody>();
      const float force = shootForce[std::size_t(engine::Random::Range(0, int(shootForce.size())))];
      body->AddForce(transform()->up() * force * engine::Time::DeltaTime(), engine::ForceMode::Impulse);
    }
  }
  // Each part adds up to 1.5: scene 0.5 and server 0.4 give 0.75 + 0.6 = 1.35, and both at 1 give
  // 3.
  if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(sceneProgress * 1.5f + serverProgress * 1.5f);
  if (serverProgress == 1.0f) {
    sceneLoaded = true;
    // The condition can stay true on later frames, so the flag keeps the analytics event and the
    // activation from being repeated.
    if (!once) {
      once = true;
      LoadNextScene();
    }
  }
}

void Shoot::LoadNextScene() {
  AnalyticsController::SendplayfabGameLaunchAnalytics(ServerController::SharedInstance().IsUserSignedIn());
  if (asyncSceneLoadingProgress) asyncSceneLoadingProgress->allowSceneActivation = true;
}
