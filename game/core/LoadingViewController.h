#pragma once
// The loading scene's controller: it runs the one-time preference migration, stamps the
// launch, loads "GameEnvironment" in the background with its activation held, starts the
// back-end client and shows one progress bar for both. When the client has finished, in
// success or failure alike, the launch analytics go out and the game scene may activate.
// A client that has not finished 30 seconds (real time) after its start is abandoned and
// the start goes on as after a failure: no back end ever holds the game up.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

class LoadingViewController : public engine::Component {
 public:
  static constexpr const char* kGameScene = "GameEnvironment";
  static constexpr float kBackendLimitSeconds = 30.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Routine PreLoadNextScene();
  void LoadingSuccessfull();
  void LoadingFailed();
  void UpdateServerProgress(float percentage);
  void LoadNextScene();
  void Firebase() {}
  void DeleteAllQTVKeys() {}

  engine::Handle<engine::ui::Image> loadingImage;
  std::shared_ptr<const engine::ui::Sprite> androidSplash, iOSSplash, commonSplash;
  engine::Handle<engine::ui::Slider> slider;
  std::shared_ptr<engine::AsyncOperation> asyncSceneLoadingProgress;
  float serverProgress = 0.0f;
  float sceneProgress = 0.0f;
  bool sceneLoaded = false;

 private:
  engine::Routine StartUp();
  engine::Routine BackendLimit();
  bool launchFailed_ = false;
};
