#pragma once
// The frame loop and the world it runs: every live game object, the callback lists,
// the timed routines, deferred destroys and the scene switch. One thread owns it.
//
// A frame, in order:
//   1. work posted from other threads (MainThread::Post), once the workers with answers due
//      by now have posted them (MainThread::RunCatchUps)
//   2. input
//   3. fixed steps (FixedUpdate, then physics)
//   4. Start of newly enabled components, then Update in the order they were enabled
//   5. timed routines whose wait has ended
//   6. tweens
//   7. LateUpdate
//   8. deferred destroys, the preferences store's commit, a requested scene switch
//   9. drawing

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Routine.h"

namespace engine {

// Systems the later layers plug into the frame (input, physics, tweens, drawing).
enum class FrameStage { Input, Physics, Tweens, Draw, EndOfFrame };

class Engine {
 public:
  static Engine& Instance();
  // Destroys every object and starts from a fresh world and clocks (tests, a relaunch).
  static void Reset();

  // One frame of `realSeconds` of real time.
  void RunFrame(double realSeconds);
  // Runs frames at `fps` until `seconds` of real time have passed; returns frames run.
  std::int64_t Advance(double seconds, int fps = 30);

  // Application pause and resume, and quit: sent to every component, then the store flushes.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Objects.
  void Destroy(Object* object, float delaySeconds = 0.0f);
  // Keeps a root object (and its children) when the scene is switched.
  void DontDestroyOnLoad(GameObject* object);
  const std::vector<GameObject*>& Objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // While a template or scene builds its objects, Awake and OnEnable wait until the whole
  // hierarchy stands, so components may find each other in Awake.
  void BeginConstruction();
  void EndConstruction();

  // Timed routines.
  RoutineHandle StartRoutine(Component* host, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component* host);
  std::size_t RoutineCount() const;

  void SetStageHook(FrameStage stage, std::function<void()> hook);

  // Components stepped by the hundred (navigation agents) have their Update run by a loop of
  // their kind's own instead of one call each. The update list keeps its order: where it
  // reaches a component of a batch, `run` gets the list from there on (`count` entries, any
  // of them null) and calls the Update of each entry in turn, for as long as the entries are
  // null or of its batch; it returns how many it took (at least one). A batched Update must
  // not throw, nor enable, disable or destroy anything. Returns the batch's id for
  // Component::JoinUpdateBatch; the same `run` gets the same id.
  using UpdateBatchRun = std::size_t (*)(Component* const* entries, std::size_t count);
  static std::uint8_t RegisterUpdateBatch(UpdateBatchRun run);
  // Asks for the line of a component's transform that its placement sits on (for batches
  // that fetch ahead).
  static void PrefetchTransform(const Component* c) {
    if (const Transform* t = c->transform()) __builtin_prefetch(&t->parent_);
  }

  // Scene switch requested for the end of this frame (SceneManager uses it).
  void RequestSceneSwitch(std::function<void()> switchScene);
  // Destroys every root object that is not kept across scenes, at once.
  void DestroySceneObjects();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  Engine();
  ~Engine();

  struct RoutineEntry;
  enum List { kUpdate = 0, kLate = 1, kFixed = 2 };

  void Register(GameObject* object);
  void Unregister(GameObject* object);
  void Refresh(Component* c);
  void RefreshHierarchy(GameObject* object);
  // Refresh and RefreshHierarchy for an object whose activeInHierarchy() was `active` when
  // hierarchyChanges_ read `seen`.
  void Refresh(Component* c, bool active, std::uint64_t seen);
  void RefreshTree(GameObject* object, bool active, std::uint64_t seen);
  void Enlist(Component* c);
  void Delist(Component* c);
  void RunList(List list, void (Component::*callback)(), unsigned wantBit);
  static UpdateBatchRun* UpdateBatches();
  void Compact(List list);
  void RunStarts();
  void RunRoutines();
  bool StepRoutine(RoutineEntry& entry);
  void FinishRoutine(RoutineEntry& entry);
  void RunDestroys();
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void SendToAll(const std::function<void(Component*)>& send);
  template <class F>
  bool Call(Component* c, F&& f);

  std::vector<GameObject*> objects_;  // owned; freed by DestroyNow
  std::vector<Component*> lists_[3];
  std::size_t tombstones_[3] = {0, 0, 0};
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Component>> pendingConstruction_;
  int constructionDepth_ = 0;
  // Counts the changes that can switch an object's activeInHierarchy() (an object switched
  // on or off, an active object moved to another parent, an object destroyed), so that a
  // refresh walks up the parents only when one came between.
  std::uint64_t hierarchyChanges_ = 0;
  // The children lists RefreshHierarchy is going through, one after the other (a list is
  // taken as it stood when the walk reached its object).
  std::vector<Transform*> refreshChildren_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  struct PendingDestroy {
    Object* object;
    std::weak_ptr<const void> life;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::function<void()> stageHooks_[5];
  std::function<void()> sceneSwitch_;
  double fixedAccumulator_ = 0.0;
  bool paused_ = false;
  bool quitRequested_ = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (GameObject* o : objects_) {
    if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* o : objects_) {
    if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
    auto found = o->GetComponents<T>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

// Shorthands the game calls.
inline void Destroy(Object* object, float delaySeconds = 0.0f) { Engine::Instance().Destroy(object, delaySeconds); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Instance().DontDestroyOnLoad(object); }

}  // namespace engine
