/*
 * Turns the frame's mouse samples and touches into pointer events for UI components. The frame
 * step refreshes the canvases, takes the system enabled last (making one if there are canvases but
 * no system) and processes the mouse before the touches. For each sample the topmost graphic is
 * looked up, then enters, exits, drags, presses and releases are sent according to the state kept
 * per pointer in pointers_. TopHit answers from a cache while nothing the cache checks has
 * changed; RaycastAll walks anew and returns every hit.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/UiFrame.h"

namespace engine::ui {

namespace {

constexpr double kDoubleClickSeconds = 0.3;

// The enabled systems in the order they were enabled; the last one is current, so disabling it
// hands the pointers' work back to the one before.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> systems;
  return systems;
}

enum SampleKind { kHover = -1 };

// Finds the nearest object that is a or b or stands above them both. An object counts as its own
// ancestor, so for a parent and its child the answer is the parent; null when either is null or
// they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* x = a->transform(); x; x = x->parent())
    for (Transform* y = b->transform(); y; y = y->parent())
      if (x == y) return x->gameObject();
  return nullptr;
}

// The hit test's walk: the canvas walk's rules (CanvasWalk.cpp) for one point, from the top
// down (later siblings and later components first, an object's children before its own
// graphics), so the first hit is the topmost and ends it. Kinds come from the components' UI
// kind, not a type search. Every raycast flag read is noted, so a kept answer can tell
// whether one changed since.
class HitWalk {
 public:
  using Flags = std::vector<std::pair<const bool*, bool>>;
  HitWalk(glm::vec2 screen, Flags& flags) : screen_(screen), flags_(flags) {}

  // Gathers groups and masks from the objects above the canvas, root first, then searches the
  // canvas itself. Returns true with out filled at the first hit, and leaves out untouched
  // otherwise.
  bool Canvas(Canvas& canvas, RaycastResult& out) {
    Transform* start = canvas.transform();
    if (!start || !canvas.gameObject()->activeInHierarchy()) return false;
    mapper_ = ScreenMapper::For(canvas);
    State st;
    std::vector<Transform*> chain;
    for (Transform* t = start->parent(); t; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      Transform* t = *it;
      ApplyGroups(t->gameObject(), st);
      if (ActiveMask(t->gameObject())) ApplyMask(t, t->LocalToWorldMatrix(), st);
    }
    if (st.clip && st.clip->Empty()) return false;
    canvas_ = &canvas;
    out_ = &out;
    return Walk(start, st, true);
  }

 private:
  // What is inherited on the way down. Alpha is not part of it, so a fully transparent graphic
  // still takes hits.
  struct State {
    bool blocks = true;
    std::optional<Rect> clip;
  };

  // Keeps the flag's address with the value read. The address points into a component, so it may
  // be read again only after the change counter has been found unmoved.
  void Note(const bool& flag) { flags_.emplace_back(&flag, flag); }

  void ApplyGroups(GameObject* go, State& st) {
    for (auto& c : go->Components()) {
      if (!(c->uiKind() & Component::kUiCanvasGroup) || !c->IsActiveAndEnabled()) continue;
      auto* g = static_cast<CanvasGroup*>(c.get());
      Note(g->ignoreParentGroups);
      Note(g->blocksRaycasts);
      st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
    }
  }

  static Mask* ActiveMask(GameObject* go) {
    for (auto& c : go->Components())
      if ((c->uiKind() & Component::kUiMask) && c->IsActiveAndEnabled()) return static_cast<Mask*>(c.get());
    return nullptr;
  }

  void ApplyMask(Transform* t, const glm::mat4& localToWorld, State& st) const {
    if (!t->IsRectTransform()) return;
    CanvasNode node;
    node.localToWorld = localToWorld;
    node.mapper = &mapper_;
    // The same upright box around the mask's corners that drawing uses, so what is clipped from
    // sight is clipped from pointers as well.
    Rect bounds = BoundsOf(node.ScreenCorners(static_cast<RectTransform*>(t)->rect()));
    st.clip = st.clip ? st.clip->Intersect(bounds) : bounds;
  }

  // Whether the point may lie in a clip below this one: every clip below is this one cut
  // further, so a point well outside it (a pixel, far more than rounding) meets nothing there.
  bool MayReach(const Rect& clip) const {
    // At screen point (1000, 500) the margin is 1 + 0.015 pixels; it grows with the coordinates as
    // float rounding does.
    const float margin = 1.0f + 1e-5f * (std::abs(screen_.x) + std::abs(screen_.y));
    return screen_.x >= clip.x - margin && screen_.x <= clip.xMax() + margin && screen_.y >= clip.y - margin &&
           screen_.y <= clip.yMax() + margin;
  }

  bool Walk(Transform* t, State st, bool isStart) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return false;
    // One pass over the components: a pooled cell or a canvas sorting on its own ends the
    // branch; groups apply in their order; the first live mask clips what lies below.
    const auto& components = go->Components();
    // own holds what applies to this object's graphics: its groups, but only the clip from above.
    // st then gets this object's mask as well and goes to the children.
    State own = st;
    bool masked = false, drawn = false;
    for (auto& comp : components) {
      const std::uint8_t kind = comp->uiKind();
      if (!kind) continue;
      // Tested before the enabled check, so a pooled cell hides its branch even while the
      // component is disabled.
      if ((kind & Component::kUiTableCell) && static_cast<TableViewCell*>(comp.get())->pooled()) return false;
      if (!comp->IsActiveAndEnabled()) continue;
      if (kind & Component::kUiCanvas) {
        // The canvas being searched may override sorting itself and must not end its own walk.
        if (isStart) continue;
        auto* c = static_cast<ui::Canvas*>(comp.get());
        Note(c->overrideSorting);
        // Such a canvas is in the draw order by itself and gets its own walk. The flag is noted
        // first, so a change to it makes the kept answer void.
        if (c->overrideSorting) return false;
      } else if (kind & Component::kUiCanvasGroup) {
        auto* g = static_cast<CanvasGroup*>(comp.get());
        Note(g->ignoreParentGroups);
        Note(g->blocksRaycasts);
        own.blocks = g->ignoreParentGroups ? g->blocksRaycasts : own.blocks && g->blocksRaycasts;
      } else if (kind & Component::kUiMask) {
        masked = true;
      } else if (kind & Component::kUiGraphic) {
        drawn = true;
      }
    }
    // Placement comes from the transform's own world matrix: the product the drawing walk
    // works out down the tree (parent's world by local), kept until something above moves.
    st = own;
    if (masked) ApplyMask(t, t->LocalToWorldMatrix(), st);
    // Skipping the children does not end the search here: a mask does not cut its own object's
    // graphics, which are still tested below.
    if (!st.clip || (!st.clip->Empty() && MayReach(*st.clip))) {
      // Children may be added or removed by what a placement check sets off; index anew.
      const auto& children = t->Children();
      // The last child draws on top, so it is asked first. The index is checked again because the
      // list may have shrunk during the walk of a sibling.
      for (std::size_t i = children.size(); i-- > 0;)
        if (i < children.size() && Walk(children[i], st, false)) return true;
    }
    if (!drawn) return false;
    RectTransform* rect = t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
    for (std::size_t i = components.size(); i-- > 0;) {
      if (i >= components.size()) continue;
      Component* c = components[i].get();
      if (!(c->uiKind() & Component::kUiGraphic) || !c->IsActiveAndEnabled()) continue;
      auto* g = static_cast<Graphic*>(c);
      // Noted before it is tested: a graphic passed over because the flag is off must void the
      // kept answer when the flag is switched on.
      Note(g->raycastTarget);
      if (!g->raycastTarget || !own.blocks || !rect) continue;
      // The exact test. MayReach with its margin only decides whether a branch is worth entering.
      if (own.clip && !own.clip->Contains(screen_)) continue;
      CanvasNode node;
      node.localToWorld = t->LocalToWorldMatrix();
      node.mapper = &mapper_;
      if (!QuadContains(node.ScreenCorners(rect->rect()), screen_)) continue;
      out_->gameObject = go;
      out_->graphic = g;
      out_->canvas = canvas_;
      // The search stops at its first hit and counts no graphics, so it has no depth to give;
      // RaycastAll numbers them.
      out_->depth = 0;
      out_->screenPosition = screen_;
      return true;
    }
    return false;
  }

  glm::vec2 screen_;
  Flags& flags_;
  ScreenMapper mapper_;
  ui::Canvas* canvas_ = nullptr;
  RaycastResult* out_ = nullptr;
};

// The float's bit pattern, so keys compare exactly and a NaN equals itself. It is returned in 64
// bits so that callers can shift it into the upper half.
std::uint64_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// What the answers rest on besides the trees: the canvases and their order, how each maps its
// units to the screen (its camera's placement and lens, the screen's size), and where the
// objects above each canvas stand. Read from fields, so it costs little to check each frame.
void CanvasKeys(std::vector<std::uint64_t>& out) {
  out.clear();
  out.push_back((std::uint64_t(std::uint32_t(Screen::width())) << 32) | std::uint32_t(Screen::height()));
  for (Canvas* canvas : Canvas::AllCanvases()) {
    out.push_back(std::uint64_t(reinterpret_cast<std::uintptr_t>(canvas)));
    out.push_back((std::uint64_t(std::uint32_t(canvas->sortingOrder)) << 32) |
                  (std::uint64_t(canvas->overrideSorting) << 8) | std::uint64_t(canvas->renderMode()));
    const Transform* above = canvas->transform() ? canvas->transform()->parent() : nullptr;
    // One stamp for the parent stands for the placement of the objects above the canvas; 0 means
    // it has no parent.
    out.push_back(above ? above->CurrentPlacementStamp() : 0);
    const Camera* cam = canvas->worldCamera();
    out.push_back(std::uint64_t(reinterpret_cast<std::uintptr_t>(cam)));
    // The null camera was already pushed, so a shorter run of keys cannot be mistaken for one with
    // a camera.
    if (!cam) continue;
    out.push_back(cam->IsActiveAndEnabled() ? 1 : 0);
    out.push_back(cam->transform() ? cam->transform()->CurrentPlacementStamp() : 0);
    out.push_back((Bits(cam->fieldOfView) << 32) | Bits(cam->depth));
    out.push_back((Bits(cam->nearClipPlane) << 32) | Bits(cam->farClipPlane));
    out.push_back((Bits(cam->rect.x) << 32) | Bits(cam->rect.y));
    out.push_back((Bits(cam->rect.width) << 32) | Bits(cam->rect.height));
  }
}

}  // namespace

// Adds the step once for the life of the program, however many systems are enabled, while the
// frame hook is asked for at each call.
void EnsureUiFrameStep() {
  static bool registered = false;
  if (!registered) {
    Input::AddAfterInputStep([] { EventSystem::FrameStep(); });
    registered = true;
  }
  Input::EnsureFrameHook();
}

// --- the current system ---------------------------------------------------------------------

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
  Systems().push_back(this);
  EnsureUiFrameStep();
}

void EventSystem::OnDisable() {
  std::erase(Systems(), this);
  // Pointers held through a disable would send ups and exits to stale state later.
  pointers_.clear();
  // The cache holds results and flag addresses from before the disable; dropping it makes the next
  // lookup walk.
  hitCache_ = {};
}

void EventSystem::FrameStep() {
  if (Canvas::AllCanvases().empty() && Systems().empty()) return;
  // Comes before the processing because hit tests read the placements this sets.
  Canvas::ForceUpdateCanvases();
  EventSystem* system = current();
  if (!system) system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  system->Process();
}

// --- queries ------------------------------------------------------------------------------------

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // An unknown pointer, such as a finger already lifted, is over nothing. The handle is read
  // rather than just the entry, since the hovered object may be gone.
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  EventSystem* system = current();
  return system && system->IsPointerOverGameObject(pointerId);
}

// The entry belongs to the system and is dropped when a touch ends or the system is disabled, so
// the returned pointer should not be kept between frames.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// Walks the canvases from the top one down. Each is walked in drawing order and its hits are then
// added backwards, so the whole list runs from topmost to lowest.
std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
  std::vector<RaycastResult> results;
  std::vector<Canvas*> order = Canvas::DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Canvas* canvas = *it;
    std::vector<RaycastResult> hits;
    int depth = 0;
    WalkCanvas(*canvas, [&](const CanvasNode& node) {
      for (auto& c : node.object->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        // Counts live graphics whether or not they are hit. Of three graphics with the second not
        // a raycast target, the hits come out with depths 3 and 1.
        ++depth;
        if (!g->raycastTarget || !node.blocksRaycasts || !node.rect) continue;
        if (node.clip && !node.clip->Contains(screen)) continue;
        if (!QuadContains(node.ScreenCorners(node.rect->rect()), screen)) continue;
        RaycastResult r;
        r.gameObject = node.object;
        r.graphic = g;
        r.canvas = canvas;
        r.depth = depth;
        r.screenPosition = screen;
        hits.push_back(r);
      }
    });
    results.insert(results.end(), hits.rbegin(), hits.rend());
  }
  return results;
}

bool EventSystem::HitCacheHolds(glm::vec2 screen, const std::vector<std::uint64_t>& canvases) const {
  const HitCache& c = hitCache_;
  // The flags are compared last, after the version: their addresses may be followed only if the
  // counter has not moved.
  if (!c.valid || c.screen != screen || c.version != Transform::UiChangeVersion() || c.canvases != canvases)
    return false;
  // The counter moved on for anything that stopped living, so the flags are still there to read.
  for (const auto& [flag, seen] : c.flags)
    if (*flag != seen) return false;
  return true;
}

// Returns the topmost hit, or an empty result when the point meets nothing; a miss is kept like a
// hit. The canvas keys are worked out on each call, the trees are walked only when the cache does
// not hold.
RaycastResult EventSystem::TopHit(glm::vec2 screen) {
  CanvasKeys(canvasKeys_);
  if (HitCacheHolds(screen, canvasKeys_)) return hitCache_.result;
  ++hitWalks_;
  std::vector<Canvas*> order = Canvas::DrawOrder();
  HitCache& c = hitCache_;
  // Invalid until the end, so a walk broken off by an exception does not leave a half-filled
  // answer in use.
  c.valid = false;
  c.flags.clear();
  // Read before the walk: what the walk itself sets off (a late placement) is looked at anew.
  c.version = Transform::UiChangeVersion();
  RaycastResult result;
  HitWalk walk(screen, c.flags);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (walk.Canvas(**it, result)) break;
  c.screen = screen;
  // Hands the fresh keys to the cache and takes the old vector back, whose storage the next
  // CanvasKeys call fills again.
  std::swap(c.canvases, canvasKeys_);
  c.result = result;
  c.valid = true;
  return result;
}

// --- selection ----------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  if (selecting_) {
    Log::Error("EventSystem: a selection changed while the selection was being changed");
    return;
  }
  // Selecting the same object again sends no events.
  if (selected == selected_.Get()) return;
  selecting_ = true;
  GameObject* old = selected_.Get();
  // Stored before either handler runs, so both see the new selection. The guard stays up until
  // both are done, and a handler that tries to change the selection is refused with an error.
  selected_ = selected;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  if (selected) Execute<ISelectHandler>(selected, [](ISelectHandler* h) { h->OnSelect(); });
  selecting_ = false;
}

// A press on a child of the selected object keeps the selection, as the handler is looked for up
// the hierarchy. A press elsewhere clears it, but does not select what was pressed; that is left
// to the handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  GameObject* selectable = GetEventHandler<ISelectHandler>(over);
  if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

// --- pointers -----------------------------------------------------------------------------------

void EventSystem::Process() {
  if (Input::mousePresent()) {
    auto [it, made] = pointers_.try_emplace(kMousePointerId);
    PointerEventData& mouse = it->second;
    if (made) {
      mouse.pointerId = kMousePointerId;
      // A new entry starts where the mouse is, or its first delta would be measured from the
      // default position.
      mouse.position = Input::mousePosition();
    }
    const auto& samples = Input::MouseSamples();
    // Each sample is played at its own position, so a press and release within one frame both
    // arrive. Without samples the mouse still takes one step, since the UI may have moved beneath
    // it.
    if (samples.empty())
      StepMouse(mouse, Input::mousePosition(), kHover);
    else
      for (const auto& s : samples) StepMouse(mouse, s.position, int(s.kind));
    glm::vec2 wheel = Input::mouseScrollDelta();
    // Sent after the moves, so it goes to what lies under the last position. The delta is cleared
    // afterwards so that later events do not carry it.
    if (wheel != glm::vec2(0.0f)) {
      mouse.scrollDelta = wheel;
      ExecuteHierarchy<IScrollHandler>(mouse.pointerCurrentRaycast.gameObject.Get(),
                                       [&](IScrollHandler* h) { h->OnScroll(mouse); });
      mouse.scrollDelta = {0.0f, 0.0f};
    }
  }
  // A copy: handlers may inject or the input may change while we send.
  std::vector<Touch> touches = Input::touches();
  // Synthetic touches, such as those of the wheel's pinch, are left out: they are meant for the
  // camera.
  for (const Touch& t : touches)
    if (!t.synthetic) StepTouch(t);
}

// Hover comes first, then the drag, then the press or release, so the last movement reaches the
// drag handler before the drag is ended.
void EventSystem::StepMouse(PointerEventData& data, glm::vec2 position, int kind) {
  // Must be taken before the position is overwritten; StepTouch does the same.
  data.delta = position - data.position;
  data.position = position;
  data.pointerCurrentRaycast = TopHit(position);
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  HandleEnterExit(data, over);
  ProcessDrag(data);
  if (kind == int(Input::MouseSample::Kind::Down)) {
    ProcessPress(data, over);
  } else if (kind == int(Input::MouseSample::Kind::Up)) {
    ProcessRelease(data, over, false);
  }
}

void EventSystem::StepTouch(const Touch& touch) {
  // Drops what is left of an earlier touch with the same finger id, so its press or drag does not
  // carry over.
  if (touch.phase == TouchPhase::Began) pointers_.erase(touch.fingerId);  // a fresh press
  auto [it, made] = pointers_.try_emplace(touch.fingerId);
  PointerEventData& data = it->second;
  if (made) {
    data.pointerId = touch.fingerId;
    data.position = touch.position;
  }
  data.delta = touch.position - data.position;
  data.position = touch.position;
  data.pointerCurrentRaycast = TopHit(touch.position);
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  switch (touch.phase) {
    case TouchPhase::Began:
      ProcessPress(data, over);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // Before its press was seen (it began before this system existed), a finger only hovers.
      HandleEnterExit(data, over);
      ProcessDrag(data);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // The final movement is dragged before the release, as for the mouse.
      ProcessDrag(data);
      // A cancelled touch still sends its up and end of drag, but no click.
      if (touch.phase == TouchPhase::Canceled) data.eligibleForClick = false;
      ProcessRelease(data, over, true);
      pointers_.erase(touch.fingerId);
      break;
  }
}

// Records where and on what the pointer went down and sends the down event. The release and the
// drag later work from the fields set here.
void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
  data.eligibleForClick = true;
  data.delta = {0.0f, 0.0f};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // Done before the down handlers, so one that selects its own object is not undone at once.
  DeselectIfSelectionChanged(over);
  // The mouse has already been through this in StepMouse; a touch that just began has not entered
  // anything yet.
  if (data.pointerEnter.Get() != over) HandleEnterExit(data, over);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
  // An object that hears clicks but not presses still has to be remembered, or its release would
  // not match and no click would follow.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);

  double now = Time::UnscaledTime();
  // The time runs from press to press: presses on one object at 10.0, 10.2 and 10.6 seconds count
  // 1, 2 and 1.
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;

  data.pointerPress = pressed;
  data.rawPointerPress = over;
  data.lastPress = pressed;
  // Looked up apart from the pressed object, so a press on a button inside a scroll view can still
  // drag the view.
  data.pointerDrag = GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = data.pointerDrag.Get())
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data); });
}

// Ends the press in a fixed order: up, then a click or a drop, then the end of the drag, and last
// the enters and exits.
void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over, bool isTouch) {
  GameObject* pressed = data.pointerPress.Get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });

  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  GameObject* drag = data.pointerDrag.Get();
  // Clicks only if the handler found under the pointer now is the object that was pressed. Letting
  // go over another child of the same button still clicks, as the search goes up the hierarchy;
  // otherwise a running drag is dropped on what lies beneath.
  if (pressed && pressed == clickHandler && data.eligibleForClick)
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
  else if (drag && data.dragging)
    ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler* h) { h->OnDrop(data); });

  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  // Sent while dragging and pointerDrag are still set, so the handler can read them; they are
  // cleared right after.
  if (drag && data.dragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(data); });
  data.dragging = false;
  data.pointerDrag = nullptr;

  // A lifted finger hovers over nothing, so everything it had entered hears an exit. The mouse
  // stays where it is.
  if (isTouch) {
    HandleEnterExit(data, nullptr);
  } else if (over != data.pointerEnter.Get()) {
    // What ignored the pointer during the press hears it now.
    HandleEnterExit(data, nullptr);
    HandleEnterExit(data, over);
  }
}

// Starts the drag once the pointer has gone far enough, then sends a drag for each movement. The
// movement that starts it gives both a begin and a first drag.
void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!data.IsPointerMoving() || !drag) return;
  if (!data.dragging) {
    glm::vec2 moved = data.position - data.pressPosition;
    float threshold = float(std::max(pixelDragThreshold, 0));
    // Squares are compared to save the root. With a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100 and starts the drag.
    if (!data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data); });
      // Set after the handler, so during OnBeginDrag the data still says it is not dragging.
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // When the pressed object is also the dragged one, its press goes on and it hears the up at the
  // release.
  if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
    // Another object took the drag: the press ends here, without a click.
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Read from the handle again, as the handlers above may have destroyed the object or changed the
  // drag.
  if (GameObject* d = data.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler* h) { h->OnDrag(data); });
}

// Moves the pointer from the object it was over to target, or to nothing when target is null. Only
// objects whose state changes hear of it: going from one button to another in the same panel exits
// the first and enters the second, and the panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  // If the old object is gone its hierarchy can no longer be climbed, so the hovered list says who
  // must hear the exit.
  if (!target || !old) {
    // Moved out before the handlers run, so the loop does not walk a list they could change.
    auto hovered = std::move(data.hovered);
    data.hovered.clear();
    for (auto& h : hovered)
      Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler* x) { x->OnPointerExit(data); });
    if (!target) {
      data.pointerEnter = nullptr;
      return;
    }
    old = nullptr;
  }
  if (old == target) return;
  GameObject* common = FindCommonRoot(old, target);
  if (old) {
    for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
      GameObject* go = t->gameObject();
      Execute<IPointerExitHandler>(go, [&](IPointerExitHandler* x) { x->OnPointerExit(data); });
      // Also sweeps out entries whose objects no longer exist.
      std::erase_if(data.hovered, [go](const Handle<GameObject>& h) { return h.Get() == go || !h.Get(); });
    }
  }
  data.pointerEnter = target;
  // Enters go from the target up to, but not including, the common object. Each object is listed
  // whether or not it has a handler, and the list is what the exits rely on when the hovered
  // object disappears.
  for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) {
    GameObject* go = t->gameObject();
    Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler* x) { x->OnPointerEnter(data); });
    data.hovered.emplace_back(go);
  }
}

}  // namespace engine::ui
