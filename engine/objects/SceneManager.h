#pragma once
// Scenes are builder functions registered by name; their index is the order of
// registration. A switch happens at the end of the frame: every object not kept across
// scenes is destroyed, then the new scene's builder runs. A background load climbs to
// 0.9 and holds there until activation is allowed, as players' loading bars expect.
//
// Object templates are builder functions registered by resource path and instantiated
// under a parent.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/objects/GameObject.h"

namespace engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool switchRequested_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  static int SceneCount();
  // The name of the scene at a registration index (empty when there is none).
  static std::string SceneName(int index);

  // Switches at the end of the current frame. An unknown scene is logged and ignored.
  static void LoadScene(std::string_view name);
  static void LoadScene(int index);
  // As LoadScene, with `beforeSwitch` run in the same scene-switch step just before the old
  // scene's objects go (a game tears its registry down there).
  static void LoadScene(int index, std::function<void()> beforeSwitch);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  static const std::string& ActiveSceneName();
  static int ActiveSceneIndex();

  // Frames a background load takes to reach 0.9 (tests may set 1).
  static void SetBackgroundLoadFrames(int frames);

  // Called by the frame loop before the scene switch.
  static void Tick();
  static void Reset();

 private:
  static void SwitchTo(const std::string& name);
};

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static void Register(std::string path, Builder builder);
  static bool Exists(std::string_view path);
  // A new instance of the template under `parent`, all of its components awake together;
  // null (and an error in the log) for an unknown path.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  static void Clear();
};

}  // namespace engine
