#include "engine/objects/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

namespace {
constexpr std::uint32_t kNotListed = std::numeric_limits<std::uint32_t>::max();
constexpr int kMaxFixedStepsPerFrame = 17;  // a capped frame (1/3 s) in 0.02-s steps
constexpr double kTimeEpsilon = 1e-6;       // float frame steps add up to a hair under the mark
constexpr std::size_t kPrefetchAhead = 4;

// The lines a frame callback reads first: the component's own (its vtable and the
// component part), then (PrefetchTransform) its transform's placement.
void PrefetchComponent(const Component* c) {
  const char* at = reinterpret_cast<const char*>(c);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 64);
}
}  // namespace

struct Engine::RoutineEntry {
  std::uint64_t id = 0;
  Component* host = nullptr;
  std::weak_ptr<const void> hostLife;
  Routine::Handle root;
  bool running = false;
  bool finished = false;
};

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

Engine::Engine() = default;
Engine::~Engine() = default;  // the process is ending; the OS takes what is left

void Engine::Reset() {
  Engine& e = Instance();
  e.sceneSwitch_ = nullptr;
  std::vector<Handle<GameObject>> roots;
  for (GameObject* o : e.objects_)
    if (!o->transform()->parent()) roots.emplace_back(o);
  for (auto& root : roots)
    if (GameObject* o = root.Get()) e.DestroyNow(o);
  for (auto& r : e.routines_)
    if (r->root) r->root.destroy();
  e.routines_.clear();
  for (auto& list : e.lists_) list.clear();
  for (auto& t : e.tombstones_) t = 0;
  e.pendingStart_.clear();
  e.pendingConstruction_.clear();
  e.pendingDestroys_.clear();
  e.constructionDepth_ = 0;
  for (auto& hook : e.stageHooks_) hook = nullptr;
  e.fixedAccumulator_ = 0.0;
  e.paused_ = false;
  e.quitRequested_ = false;
  Time::Reset();
}

// --- the frame -------------------------------------------------------------------------

template <class F>
bool Engine::Call(Component* c, F&& f) {
  try {
    f(c);
    return true;
  } catch (...) {
    // As on any game engine: one failing component is logged and the game goes on.
    Log::CurrentException();
    return false;
  }
}

void Engine::RunFrame(double realSeconds) {
  Time::BeginFrame(realSeconds);
  MainThread::RunCatchUps(Time::UnscaledTime());
  MainThread::Drain();
  if (stageHooks_[int(FrameStage::Input)]) stageHooks_[int(FrameStage::Input)]();

  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= Time::kFixedDeltaTime * Time::TimeScale() &&
         Time::TimeScale() > 0.0f && steps < kMaxFixedStepsPerFrame) {
    Time::SetInFixedStep(true);
    RunList(kFixed, &Component::FixedUpdate, Component::kWantsFixedUpdate);
    if (stageHooks_[int(FrameStage::Physics)]) stageHooks_[int(FrameStage::Physics)]();
    Time::SetInFixedStep(false);
    fixedAccumulator_ -= Time::kFixedDeltaTime * Time::TimeScale();
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // drop a backlog rather than spiral

  RunStarts();
  RunList(kUpdate, &Component::Update, Component::kWantsUpdate);
  RunRoutines();
  if (stageHooks_[int(FrameStage::Tweens)]) stageHooks_[int(FrameStage::Tweens)]();
  RunList(kLate, &Component::LateUpdate, Component::kWantsLateUpdate);

  RunDestroys();
  try {
    PreferencesStore::Current().EndFrame(Time::UnscaledDeltaTime());
  } catch (...) {
    Log::CurrentException();
  }
  if (stageHooks_[int(FrameStage::EndOfFrame)]) stageHooks_[int(FrameStage::EndOfFrame)]();
  SceneManager::Tick();
  if (sceneSwitch_) {
    auto switchScene = std::move(sceneSwitch_);
    sceneSwitch_ = nullptr;
    try {
      switchScene();
    } catch (...) {
      Log::CurrentException();
    }
  }
  if (stageHooks_[int(FrameStage::Draw)]) stageHooks_[int(FrameStage::Draw)]();
}

std::int64_t Engine::Advance(double seconds, int fps) {
  if (fps <= 0) fps = 30;
  auto frames = std::int64_t(std::llround(seconds * fps));
  double step = 1.0 / fps;
  std::int64_t run = 0;
  for (; run < frames && !quitRequested_; ++run) RunFrame(step);
  return run;
}

void Engine::SetStageHook(FrameStage stage, std::function<void()> hook) { stageHooks_[int(stage)] = std::move(hook); }

void Engine::RequestSceneSwitch(std::function<void()> switchScene) { sceneSwitch_ = std::move(switchScene); }

// --- callback lists --------------------------------------------------------------------

void Engine::Enlist(Component* c) {
  for (int i = 0; i < 3; ++i) {
    if (!(c->wants_ & (1u << i))) {
      c->slot_[i] = kNotListed;
      continue;
    }
    c->slot_[i] = static_cast<std::uint32_t>(lists_[i].size());
    lists_[i].push_back(c);
  }
}

void Engine::Delist(Component* c) {
  for (int i = 0; i < 3; ++i) {
    const std::size_t s = c->slot_[i];
    if (s != kNotListed && s < lists_[i].size() && lists_[i][s] == c) {
      lists_[i][s] = nullptr;
      ++tombstones_[i];
    }
    c->slot_[i] = kNotListed;
  }
}

Engine::UpdateBatchRun* Engine::UpdateBatches() {
  static UpdateBatchRun runs[256] = {};
  return runs;
}

std::uint8_t Engine::RegisterUpdateBatch(UpdateBatchRun run) {
  UpdateBatchRun* runs = UpdateBatches();
  for (int id = 1; id < 256; ++id) {
    if (runs[id] == run) return static_cast<std::uint8_t>(id);
    if (!runs[id]) {
      runs[id] = run;
      return static_cast<std::uint8_t>(id);
    }
  }
  Log::Error("Engine::RegisterUpdateBatch: no batch left; the kind's components are updated one by one");
  return 0;
}

void Engine::RunList(List list, void (Component::*callback)(), unsigned wantBit) {
  auto& entries = lists_[list];
  const std::size_t count = entries.size();  // components enabled meanwhile wait for the next frame
  UpdateBatchRun* const batches = UpdateBatches();
  for (std::size_t i = 0; i < count; ++i) {
    // Hundreds of small components are visited in turn, each a fresh piece of memory: the
    // ones a few places ahead are fetched while this one runs, and once a component is in,
    // its transform. A listed entry is live (or null) until its turn, so reading its
    // transform pointer is safe.
    if (i + 2 * kPrefetchAhead < count)
      if (const Component* ahead = entries[i + 2 * kPrefetchAhead]) PrefetchComponent(ahead);
    if (i + kPrefetchAhead < count)
      if (const Component* ahead = entries[i + kPrefetchAhead]) PrefetchTransform(ahead);
    Component* c = entries[i];
    if (!c) continue;
    if (list == kUpdate && c->updateBatch_) {
      // The batch takes this entry and the ones of its kind that follow; it fetches its
      // own memory ahead.
      const std::size_t taken = batches[c->updateBatch_](entries.data() + i, count - i);
      i += std::max<std::size_t>(taken, 1) - 1;
      continue;
    }
    Component::defaultCallbackRan_ = false;
    Call(c, [callback](Component* target) { (target->*callback)(); });
    if (Component::defaultCallbackRan_ && entries[i] == c) {
      c->wants_ &= ~wantBit;
      entries[i] = nullptr;
      ++tombstones_[list];
      c->slot_[list] = kNotListed;
    }
  }
  if (tombstones_[list] > 16 && tombstones_[list] * 4 > entries.size()) Compact(list);
}

void Engine::Compact(List list) {
  auto& entries = lists_[list];
  std::size_t out = 0;
  for (Component* c : entries) {
    if (!c) continue;
    c->slot_[list] = static_cast<std::uint32_t>(out);
    entries[out++] = c;
  }
  entries.resize(out);
  tombstones_[list] = 0;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& handle : pending) {
    Component* c = handle.Get();
    if (!c || !c->live_ || c->started_) continue;
    c->started_ = true;
    Call(c, [](Component* t) { t->Start(); });
  }
}

// --- component states ------------------------------------------------------------------

void Engine::Refresh(Component* c) {
  // The parents are looked at only for a component the refresh below does not turn away
  // (or keep for the end of a construction).
  GameObject* owner = c->gameObject_;
  const bool looked = constructionDepth_ == 0 && c->IsBehaviour() && !c->IsDestroyed();
  Refresh(c, looked && owner && owner->activeInHierarchy(), hierarchyChanges_);
}

void Engine::Refresh(Component* c, bool objectActive, std::uint64_t seen) {
  if (!c->IsBehaviour() || c->IsDestroyed()) return;
  if (constructionDepth_ > 0) {
    pendingConstruction_.emplace_back(c);
    return;
  }
  GameObject* owner = c->gameObject_;
  if (objectActive && !c->awoken_) {
    c->awoken_ = true;
    Call(c, [](Component* t) { t->Awake(); });
    if (c->IsDestroyed()) return;
    if (seen != hierarchyChanges_) objectActive = owner->activeInHierarchy();
  }
  bool shouldLive = objectActive && c->enabledSelf_;
  if (shouldLive && !c->live_) {
    c->live_ = true;
    if (c->uiKind_) Transform::UiChanged();
    Enlist(c);
    Call(c, [](Component* t) { t->OnEnable(); });
    if (!c->started_) pendingStart_.emplace_back(c);
  } else if (!shouldLive && c->live_) {
    c->live_ = false;
    if (c->uiKind_) Transform::UiChanged();
    Delist(c);
    StopRoutines(c);
    Call(c, [](Component* t) { t->OnDisable(); });
  }
}

void Engine::RefreshHierarchy(GameObject* object) {
  // Called for an object switched on or off or moved: whatever was known of activity is old.
  ++hierarchyChanges_;
  RefreshTree(object, object->activeInHierarchy(), hierarchyChanges_);
}

void Engine::RefreshTree(GameObject* object, bool active, std::uint64_t seen) {
  // Components may add components or children, or switch objects, while they are told:
  // walk the components by index, the children as they were, and look at the object's
  // activity again whenever the hierarchy changed meanwhile.
  auto lookAgain = [&] {
    if (seen == hierarchyChanges_) return;
    active = object->activeInHierarchy();
    seen = hierarchyChanges_;
  };
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    lookAgain();
    Refresh(object->components_[i].get(), active, seen);
  }
  const std::vector<Transform*>& children = object->transform_->Children();
  if (children.empty()) return;
  const std::size_t first = refreshChildren_.size();
  refreshChildren_.insert(refreshChildren_.end(), children.begin(), children.end());
  const std::size_t last = refreshChildren_.size();
  struct Pop {
    std::vector<Transform*>& list;
    std::size_t size;
    ~Pop() { list.resize(size); }
  } pop{refreshChildren_, first};
  lookAgain();
  for (std::size_t i = first; i < last; ++i) {
    // A child is as active as this object and itself while nothing has changed since `seen`;
    // after a change (it may have moved anywhere) its walk looks again.
    GameObject* child = refreshChildren_[i]->gameObject();
    RefreshTree(child, active && child->activeSelf_, seen);
  }
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
  if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
  auto pending = std::move(pendingConstruction_);
  pendingConstruction_.clear();
  for (auto& handle : pending)
    if (Component* c = handle.Get()) Refresh(c);
}

// --- objects ---------------------------------------------------------------------------

void Engine::Register(GameObject* object) { objects_.push_back(object); }

void Engine::Unregister(GameObject* object) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (it != objects_.end()) objects_.erase(it);
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || object->IsDestroyed()) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying a transform is not allowed; destroy its game object instead");
    (void)t;
    return;
  }
  if (delaySeconds <= 0.0f) object->destroyPending_ = true;
  double due = delaySeconds > 0.0f ? Time::GameTime() + delaySeconds : -1.0;
  pendingDestroys_.push_back({object, object->LifetimeToken(), due});
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform()->root();
  root->gameObject()->keptAcrossScenes_ = true;
}

void Engine::RunDestroys() {
  if (pendingDestroys_.empty()) return;
  std::vector<PendingDestroy> due, later;
  for (auto& p : pendingDestroys_) {
    if (p.life.expired()) continue;
    (p.due < 0.0 || Time::GameTime() + kTimeEpsilon >= p.due ? due : later).push_back(p);
  }
  pendingDestroys_ = std::move(later);
  for (auto& p : due) {
    if (p.life.expired()) continue;  // went with an earlier one (a parent)
    if (auto* o = dynamic_cast<GameObject*>(p.object))
      DestroyNow(o);
    else if (auto* c = dynamic_cast<Component*>(p.object))
      DestroyNow(c);
  }
}

void Engine::DestroyNow(Component* c) {
  if (c->IsDestroyed()) return;
  if (c->live_) {
    c->live_ = false;
    if (c->uiKind_) Transform::UiChanged();
    Delist(c);
    StopRoutines(c);
    Call(c, [](Component* t) { t->OnDisable(); });
  }
  if (c->awoken_) Call(c, [](Component* t) { t->OnDestroy(); });
  StopRoutines(c);
  c->ExpireLifetime();
  if (GameObject* owner = c->gameObject_) {
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // deletes it
  }
}

void Engine::DestroyNow(GameObject* object) {
  if (object->IsDestroyed()) return;
  object->destroyPending_ = true;
  ++hierarchyChanges_;
  auto children = object->transform_->Children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (auto& c : object->components_) {
    if (!c->live_) continue;
    c->live_ = false;
    if (c->uiKind_) Transform::UiChanged();
    Delist(c.get());
    StopRoutines(c.get());
    Call(c.get(), [](Component* t) { t->OnDisable(); });
  }
  for (auto& c : object->components_)
    if (c->IsBehaviour() && c->awoken_) Call(c.get(), [](Component* t) { t->OnDestroy(); });
  for (auto& c : object->components_) {
    StopRoutines(c.get());
    c->ExpireLifetime();
  }
  object->transform_->DetachFromParent();
  for (Transform* child : object->transform_->children_) {
    child->parent_ = nullptr;
    child->Invalidate();
  }
  object->ExpireLifetime();
  Unregister(object);
  delete object;
}

void Engine::DestroySceneObjects() {
  std::vector<Handle<GameObject>> roots;
  for (GameObject* o : objects_)
    if (!o->transform()->parent() && !o->keptAcrossScenes_) roots.emplace_back(o);
  for (auto& root : roots)
    if (GameObject* o = root.Get()) DestroyNow(o);
}

// --- application events ----------------------------------------------------------------

void Engine::SendToAll(const std::function<void(Component*)>& send) {
  std::vector<Handle<Component>> targets;
  for (GameObject* o : objects_)
    for (auto& c : o->components_)
      if (c->live_) targets.emplace_back(c.get());
  for (auto& h : targets)
    if (Component* c = h.Get()) Call(c, send);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // Before the components hear it: reminders they schedule on the way out belong to the
  // background, and what fell due while away is delivered before the game takes over.
  LocalNotifications::Current().SetApplicationPaused(paused);
  SendToAll([paused](Component* c) { c->OnApplicationPause(paused); });
  if (paused) {
    try {
      PreferencesStore::Current().OnApplicationPause();
    } catch (...) {
      Log::CurrentException();
    }
  }
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  SendToAll([](Component* c) { c->OnApplicationQuit(); });
  try {
    PreferencesStore::Current().OnApplicationQuit();
  } catch (...) {
    Log::CurrentException();
  }
}

// --- timed routines --------------------------------------------------------------------

void Engine::FinishRoutine(RoutineEntry& e) {
  if (e.finished) return;
  e.finished = true;
  if (!e.hostLife.expired() && e.host->routineCount_ > 0) --e.host->routineCount_;
  // A routine that is running is destroyed once it has suspended, never from inside.
  if (!e.running && e.root) {
    e.root.destroy();
    e.root = {};
  }
}

RoutineHandle Engine::StartRoutine(Component* host, Routine routine) {
  if (!routine.Valid()) return {};
  if (!host || !host->live_) {
    Log::Warning("A routine cannot start on a component that is disabled or inactive");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->host = host;
  entry->hostLife = host->LifetimeToken();
  entry->root = routine.Release();
  ++host->routineCount_;
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  // Runs at once up to its first wait, as the caller expects.
  bool done = StepRoutine(e);
  if (e.finished) {
    if (e.root) e.root.destroy();  // stopped from inside its first run
    e.root = {};
  } else if (done) {
    FinishRoutine(e);
  }
  return handle;
}
bool Engine::StepRoutine(RoutineEntry& entry) {
  entry.running = true;
  struct Clear {
    RoutineEntry& e;
    ~Clear() { e.running = false; }
  } clear{entry};
  for (;;) {
    Routine::Handle current = entry.root;
    while (current.promise().child) current = current.promise().child;
    auto& p = current.promise();
    bool ready = true;
    if (p.wait != WaitKind::None) {
      bool laterFrame = Time::FrameCount() > p.setFrame;
      switch (p.wait) {
        case WaitKind::NextFrame: ready = laterFrame; break;
        case WaitKind::GameSeconds: ready = laterFrame && Time::GameTime() + kTimeEpsilon >= p.due; break;
        case WaitKind::RealSeconds: ready = laterFrame && Time::UnscaledTime() + kTimeEpsilon >= p.due; break;
        case WaitKind::Condition:
          try {
            ready = laterFrame && (!p.condition || p.condition());
          } catch (...) {
            Log::CurrentException();
            return true;
          }
          break;
        case WaitKind::None: break;
      }
    }
    if (!ready || entry.finished) return entry.finished;
    p.wait = WaitKind::None;
    p.condition = nullptr;
    current.resume();
    if (entry.finished) return true;  // stopped from inside itself
    while (current.done()) {
      if (current == entry.root) {
        if (current.promise().error) {
          try {
            std::rethrow_exception(current.promise().error);
          } catch (...) {
            Log::CurrentException();
          }
        }
        return true;
      }
      Routine::Handle parent = current.promise().parent;
      parent.promise().child = {};
      parent.resume();  // the child's failure is rethrown into the parent here
      if (entry.finished) return true;
      current = parent;
    }
    // Suspended again: a new wait (checked from the next frame on) or a new child (run now).
  }
}

void Engine::RunRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.finished || !e.root) continue;
    if (e.hostLife.expired() || StepRoutine(e)) {
      FinishRoutine(e);
    } else if (e.finished && e.root) {
      e.root.destroy();  // stopped while it ran
      e.root = {};
    }
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->finished || e->running) return false;
    if (e->root) e->root.destroy();
    return true;
  });
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : routines_)
    if (e->id == handle.id) {
      FinishRoutine(*e);
      return;
    }
}

void Engine::StopRoutines(Component* host) {
  if (!host || host->routineCount_ == 0) return;
  for (auto& e : routines_)
    if (e->host == host && !e->finished) FinishRoutine(*e);
}

std::size_t Engine::RoutineCount() const {
  return std::size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->finished; }));
}

}  // namespace engine
