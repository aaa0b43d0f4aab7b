#pragma once
// Turns pointers into UI events, in the input step of each frame (right after input). For
// each pointer (the mouse, each finger; synthetic touches are ignored) it finds the topmost
// raycast target (later siblings and higher canvases first; canvas groups that do not block
// and masks that clip leave things out) and sends down, up, click, enter, exit, the drag's
// begin, moves and end, and scroll to the nearest handler up the hierarchy.
//
// A press sends down; its release sends up to the object that took the down, then click when
// released over that same handler. A drag begins once the pointer has moved past the drag
// threshold from where it went down; when the drag's handler is another object than the
// pressed one (a scroll view above a button), the pressed one gets its up at once and no
// click. Enter and exit follow the pointer; a finger exits when it lifts.
//
// One event system is current: the last one enabled. When a canvas is in use and none exists,
// the frame makes one ("EventSystem").

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class EventSystem : public Component {
 public:
  static constexpr int kMousePointerId = PointerEventData::kMousePointerId;

  // Pixels a pointer must move from its press before a drag begins.
  int pixelDragThreshold = 10;

  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old selection and select to the new one; null clears it.
  void SetSelectedGameObject(GameObject* selected);

  // Whether the pointer (the mouse, or a finger's id) was over a raycast target when last seen.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
  static bool IsPointerOverUI(int pointerId = kMousePointerId);
  // Every raycast target under a screen point, topmost first.
  static std::vector<RaycastResult> RaycastAll(glm::vec2 screen);
  // The topmost raycast target under a screen point (RaycastAll's first, its depth left 0),
  // found by a walk from the top that stops at the first hit and skips what a mask clips
  // away from the point. The answer is kept while the point stays and nothing that decides
  // it changed (the UI's change counter, the canvases' sorting and cameras, the screen's
  // size, and the raycast flags of what the walk looked at).
  RaycastResult TopHit(glm::vec2 screen);
  // How many times TopHit walked the canvases (rather than giving its kept answer).
  std::uint64_t hitWalks() const { return hitWalks_; }
  // The state of a pointer still being tracked, or null.
  const PointerEventData* PointerData(int pointerId) const;

  // One step: every pointer's events for this frame's input.
  void Process();
  // The frame's UI step: refreshes the canvases, then runs the current event system
  // (making one when a canvas needs it).
  static void FrameStep();

  // Calls `call(handler)` on every active and enabled component of `object` implementing H;
  // false when there is none. A handler's exception is logged and the others still run.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call);
  // The nearest object at or above `object` with an active handler H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object);
  // Execute on GetEventHandler's object; returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, F&& call);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class H>
  static bool HasHandler(GameObject* object);

  void StepMouse(PointerEventData& data, glm::vec2 position, int kind);
  void StepTouch(const Touch& touch);
  void ProcessPress(PointerEventData& data, GameObject* over);
  void ProcessRelease(PointerEventData& data, GameObject* over, bool isTouch);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* target);
  void DeselectIfSelectionChanged(GameObject* over);

  // TopHit's last answer and what it rested on.
  struct HitCache {
    bool valid = false;
    glm::vec2 screen{0.0f};
    std::uint64_t version = 0;
    std::vector<std::uint64_t> canvases;  // the canvases, their order and their mapping
    std::vector<std::pair<const bool*, bool>> flags;  // the flags the walk read, as read
    RaycastResult result;
  };
  bool HitCacheHolds(glm::vec2 screen, const std::vector<std::uint64_t>& canvases) const;

  std::map<int, PointerEventData> pointers_;
  HitCache hitCache_;
  std::vector<std::uint64_t> canvasKeys_;  // scratch for TopHit
  std::uint64_t hitWalks_ = 0;
  Handle<GameObject> selected_;
  bool selecting_ = false;
};

template <class H>
bool EventSystem::HasHandler(GameObject* object) {
  if (!object || object->IsDestroyed()) return false;
  for (auto& c : object->Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* object, F&& call) {
  if (!object || object->IsDestroyed()) return false;
  std::vector<std::pair<H*, Handle<Component>>> targets;
  for (auto& c : object->Components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) targets.emplace_back(h, c.get());
  for (auto& [handler, life] : targets) {
    // An earlier handler may have switched this one off or destroyed it.
    if (!life.Get() || !life->IsActiveAndEnabled()) continue;
    try {
      call(handler);
    } catch (...) {
      Log::CurrentException();
    }
  }
  return !targets.empty();
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
  for (Transform* t = object && !object->IsDestroyed() ? object->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, F&& call) {
  GameObject* handler = GetEventHandler<H>(object);
  if (handler) Execute<H>(handler, std::forward<F>(call));
  return handler;
}

}  // namespace engine::ui
