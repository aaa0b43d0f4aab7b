#pragma once
// The promotional loading controller: the same start as LoadingViewController (whose
// component in the scene hosts the back-end client's checks), plus a burst of thrown objects
// for the first two seconds.

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"

namespace engine::ui {
class Slider;
}
class LoadingViewController;

class Shoot : public engine::Component {
 public:
  Shoot();
  ~Shoot() override;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  engine::Routine PreLoadNextScene();
  void LoadingSuccessfull() { serverProgress = 1.0f; }
  void LoadingFailed() { serverProgress = 1.0f; }
  void UpdateServerProgress(float percentage) { serverProgress = percentage / 100.0f; }
  void LoadNextScene();

  engine::Handle<LoadingViewController> loadingViewController;
  std::vector<std::string> projectile;  // object templates (engine::Templates paths)
  std::vector<float> shootForce;
  std::vector<engine::Handle<engine::Transform>> spawnpoint;
  engine::Handle<engine::ui::Slider> slider;
  std::shared_ptr<engine::AsyncOperation> asyncSceneLoadingProgress;
  float serverProgress = 0.0f;
  float sceneProgress = 0.0f;
  bool sceneLoaded = false;
  bool Gemspawn = true;
  bool once = false;

  static Shoot* instance;

 private:
  engine::Routine StartUp();
  engine::Routine delayGems();
};
