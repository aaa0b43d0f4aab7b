#include "game/core/LoadingViewController.h"

#include "engine/objects/SceneManager.h"
#include "game/core/StandInCalls.h"

void LoadingViewController::Start() {
  StandInCalls::Record("LoadingViewController.Start");
  engine::SceneManager::LoadScene("GameEnvironment");
}
