#pragma once
// Components: the behaviour attached to a game object, with the lifecycle callbacks the
// frame loop sends. Awake once when the object first becomes active; OnEnable and
// OnDisable as the component or its object turns on and off; Start before the first
// Update; OnDestroy when destroyed. Timed routines are hosted by a component and stop
// when it is disabled or destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  // The object's transform, kept from the attachment (an object's transform never changes).
  Transform* transform() const { return transform_; }

  // Behaviours can be switched off; a switched-off component gets no frame callbacks.
  bool enabled() const { return enabledSelf_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const { return live_; }
  // The batch whose loop runs this component's Update (Engine::RegisterUpdateBatch), or 0.
  std::uint8_t UpdateBatch() const { return updateBatch_; }

  // What a UI walk needs to know about a component without a type search: the kinds below,
  // set once by the kind's constructor (0 for every other component).
  enum UiKind : std::uint8_t { kUiGraphic = 1, kUiCanvasGroup = 2, kUiMask = 4, kUiCanvas = 8, kUiTableCell = 16 };
  std::uint8_t uiKind() const { return uiKind_; }

  // Timed routines hosted by this component. A routine runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  // A delayed call: runs `call` after `seconds` of game time (or real time).
  RoutineHandle Invoke(std::function<void()> call, float seconds, bool realTime = false);

  template <class T>
  T* GetComponent() const;

  // Deep copy (Instantiate). A component that can be copied returns a new, unattached copy of
  // its settings (often `std::make_unique<Self>(*this)`); the default, null, leaves it out of
  // the copy. A derived transform kind returns a fresh transform of its kind.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each copy once the whole copied hierarchy stands, before its Awake: references
  // into the original hierarchy are pointed at their copies here (CloneMap::Remap).
  virtual void RemapReferences(const CloneMap& map) { (void)map; }

 protected:
  Component() = default;
  // A copy is a new object: fresh identity and lifetime, unattached, not yet awake; only the
  // enabled flag (and whatever the derived class copies) carries over.
  Component(const Component& other) : Object(), enabledSelf_(other.enabledSelf_), uiKind_(other.uiKind_) {
    name_ = other.name_;
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame loop drops a component from a callback list the first time it finds the
  // callback not overridden, so idle callbacks cost nothing per frame.
  virtual void Update() { defaultCallbackRan_ = true; }
  virtual void LateUpdate() { defaultCallbackRan_ = true; }
  virtual void FixedUpdate() { defaultCallbackRan_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  // Physics messages (engine/physics), sent to every live component of the objects involved.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Hands this component's Update to a batch the engine runs in one loop (set once, by the
  // kind's constructor).
  void JoinUpdateBatch(std::uint8_t batch) { updateBatch_ = batch; }
  void SetUiKind(std::uint8_t kind) { uiKind_ = kind; }

  // Transforms are components without a lifecycle of their own.
  virtual bool IsBehaviour() const { return true; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Physics;  // sends the physics messages
  static constexpr unsigned kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedUpdate = 4;
  // Set by a callback that was not overridden; a flag of its own keeps the frame loop
  // from touching each component's fields after the call.
  static inline bool defaultCallbackRan_ = false;

  // Packed small, so that a derived component's own fields start within the second cache
  // line (behaviours stepped by the hundred keep what a step reads on few lines).
  bool enabledSelf_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable sent and not yet OnDisable
  std::uint8_t wants_ = kWantsUpdate | kWantsLateUpdate | kWantsFixedUpdate;
  std::uint8_t updateBatch_ = 0;
  std::uint8_t uiKind_ = 0;
  int routineCount_ = 0;
  std::uint32_t slot_[3] = {0, 0, 0};  // places in the engine's update, late and fixed lists
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
};

}  // namespace engine
