/*
 * Holds the registered scene builders, the active scene and the running background loads in one
 * shared state, and the object templates in a table beside it. Load requests only queue a closure
 * with the engine; SwitchTo does the work later, destroying the old objects and then running the
 * new builder. Tick moves background loads forward and queues their switch once. Scene and
 * template builders both run between BeginConstruction and EndConstruction, and an exception from
 * one is logged without leaving that bracket open.
 */
#include "engine/objects/SceneManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"

namespace engine {

namespace {
struct SceneState {
  std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
  std::string active;
  int activeIndex = -1;
  std::vector<std::shared_ptr<AsyncOperation>> loads;
  int loadFrames = 3;
};
SceneState& Scenes() {
  static SceneState state;
  return state;
}
std::map<std::string, Templates::Builder, std::less<>>& TemplateTable() {
  static std::map<std::string, Templates::Builder, std::less<>> table;
  return table;
}
int IndexOf(std::string_view name) {
  auto& s = Scenes().scenes;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].first == name) return int(i);
  return -1;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  // Registering a known name replaces its builder and keeps its index, so names stay unique and
  // indices stay put.
  int at = IndexOf(name);
  if (at >= 0)
    Scenes().scenes[at].second = std::move(builder);
  else
    Scenes().scenes.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) { return IndexOf(name) >= 0; }
int SceneManager::SceneCount() { return int(Scenes().scenes.size()); }
std::string SceneManager::SceneName(int index) {
  auto& s = Scenes().scenes;
  return index >= 0 && index < int(s.size()) ? s[std::size_t(index)].first : std::string();
}
const std::string& SceneManager::ActiveSceneName() { return Scenes().active; }
int SceneManager::ActiveSceneIndex() { return Scenes().activeIndex; }
// At least 1, since Tick divides by this number.
void SceneManager::SetBackgroundLoadFrames(int frames) { Scenes().loadFrames = std::max(1, frames); }

void SceneManager::LoadScene(std::string_view name) {
  if (IndexOf(name) < 0) {
    Log::Errorf("Scene '{}' is not registered", name);
    return;
  }
  // The closure runs later, when the characters behind the view may be gone, so it owns a copy.
  std::string target(name);
  Engine::Instance().RequestSceneSwitch([target] { SwitchTo(target); });
}

void SceneManager::LoadScene(int index) { LoadScene(index, nullptr); }

void SceneManager::LoadScene(int index, std::function<void()> beforeSwitch) {
  auto& s = Scenes().scenes;
  if (index < 0 || index >= int(s.size())) {
    Log::Errorf("Scene index {} is not registered", index);
    return;
  }
  std::string target = s[std::size_t(index)].first;
  Engine::Instance().RequestSceneSwitch([target, before = std::move(beforeSwitch)] {
    if (before) before();
    SwitchTo(target);
  });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::string(name);
  if (IndexOf(name) < 0) {
    Log::Errorf("Scene '{}' is not registered", name);
    // An unknown scene still gives a non-null operation, done at once with progress 0; completed
    // is not raised for it.
    op->done_ = true;
    return op;
  }
  Scenes().loads.push_back(op);
  return op;
}

void SceneManager::Tick() {
  auto& s = Scenes();
  if (s.loads.empty()) return;
  // Walks a copy, so the loop stays valid if the list of loads changes meanwhile.
  for (auto& op : std::vector<std::shared_ptr<AsyncOperation>>(s.loads)) {
    if (op->switchRequested_) continue;
    // With 3 load frames the steps are 0.3, 0.6 and 0.9.
    op->progress_ = std::min(0.9f, op->progress_ + 0.9f / float(s.loadFrames));
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
      op->switchRequested_ = true;
      // Once Reset has dropped the list's reference, the queued switch does nothing unless a
      // caller still holds the operation.
      std::weak_ptr<AsyncOperation> weak = op;
      Engine::Instance().RequestSceneSwitch([weak] {
        auto held = weak.lock();
        if (!held) return;
        SwitchTo(held->scene_);
        held->progress_ = 1.0f;
        held->done_ = true;
        // The operation is marked done and off the list before its handlers run; held keeps it
        // alive through the call.
        std::erase(Scenes().loads, held);
        held->completed.Raise(held.get());
      });
    }
  }
}

void SceneManager::SwitchTo(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) return;
  Builder builder = Scenes().scenes[std::size_t(index)].second;  // a builder may register scenes
  Engine& engine = Engine::Instance();
  engine.DestroySceneObjects();
  // Set after the old objects go and before the builder runs, so the builder already sees the new
  // scene as active.
  Scenes().active = name;
  Scenes().activeIndex = index;
  engine.BeginConstruction();
  try {
    if (builder) builder();
  } catch (...) {
    Log::CurrentException();
  }
  engine.EndConstruction();
}

void SceneManager::Reset() {
  auto& s = Scenes();
  s.scenes.clear();
  s.active.clear();
  s.activeIndex = -1;
  s.loads.clear();
  s.loadFrames = 3;
}

void Templates::Register(std::string path, Builder builder) { TemplateTable()[std::move(path)] = std::move(builder); }

// The table's std::less<> comparison lets find take a string_view without building a string.
bool Templates::Exists(std::string_view path) { return TemplateTable().find(path) != TemplateTable().end(); }

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  auto it = TemplateTable().find(path);
  if (it == TemplateTable().end()) {
    Log::Errorf("Template '{}' is not registered", path);
    return nullptr;
  }
  // The root is named after the last path part: "ui/Button" gives "Button(Clone)".
  auto slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  Engine& engine = Engine::Instance();
  engine.BeginConstruction();
  GameObject* root = GameObject::Create(name + "(Clone)", parent);
  try {
    // Map nodes do not move, so a builder may register further paths while it runs. If it throws,
    // the root is still returned with whatever was built.
    it->second(*root);
  } catch (...) {
    Log::CurrentException();
  }
  engine.EndConstruction();
  return root;
}

void Templates::Clear() { TemplateTable().clear(); }

}  // namespace engine
