#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
constexpr float kMinScale = 1e-4f;

// The enabled canvas on an object, if any: the list of enabled canvases is short, so this
// beats a component search on every ancestor.
Canvas* EnabledCanvasOn(const GameObject* object) {
  for (Canvas* c : Enabled())
    if (c->gameObject() == object) return c;
  return nullptr;
}
}  // namespace

void Canvas::OnEnable() {
  Enabled().push_back(this);
  checkedVersion_.reset();
  EnsureUiFrameStep();
  Refresh();
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
  ReleaseRect();
}

void Canvas::ReleaseRect() {
  RectTransform* rt = rectTransform();
  if (rt && rt->drivingCanvas_ == this) {
    // Placed by its anchors again from the next look at it.
    rt->drivingCanvas_ = nullptr;
    rt->written_ = rt->localPosition();
    rt->applied_ = false;
    RectTransform::MarkUnplaced();
  }
}

const std::vector<Canvas*>& Canvas::AllCanvases() { return Enabled(); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  if (IsActiveAndEnabled()) Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
  camera_ = camera;
  if (IsActiveAndEnabled()) Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  if (!std::isfinite(distance) || distance <= 0.0f) return;
  planeDistance_ = distance;
  if (IsActiveAndEnabled()) Refresh();
}

void Canvas::SetScaleFactor(float factor) {
  if (!std::isfinite(factor) || factor <= 0.0f) return;
  scaleFactor_ = factor;
  if (IsActiveAndEnabled()) Refresh();
}

RectTransform* Canvas::rectTransform() const {
  Transform* t = transform();
  return t && t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (EnabledCanvasOn(t->gameObject())) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
  return root;
}

bool Canvas::UsesCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ != RenderMode::ScreenSpaceCamera) return false;
  Camera* cam = root->camera_.Get();
  return cam && cam->IsActiveAndEnabled();
}

Rect Canvas::pixelRect() const {
  const Canvas* root = rootCanvas();
  if (root->UsesCamera()) return root->camera_->pixelRect();
  return {0, 0, float(Screen::width()), float(Screen::height())};
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
  const Canvas* root = rootCanvas();
  if (root->UsesCamera()) return glm::vec2(root->camera_->WorldToScreenPoint(world));
  return glm::vec2(world);
}

Ray Canvas::ScreenPointToRay(glm::vec2 screen) const {
  const Canvas* root = rootCanvas();
  if (root->UsesCamera()) return root->camera_->ScreenPointToRay(screen);
  Ray ray;
  ray.origin = {screen.x, screen.y, -1e6f};
  ray.direction = {0, 0, 1};
  return ray;
}

namespace {

std::uint64_t StampOf(const Transform* t) { return t ? t->CurrentPlacementStamp() : 0; }

// Moves the canvas's rectangle only when it is not already there: an unchanged canvas keeps
// the placement its whole tree has worked out.
void MoveTo(RectTransform& rt, const glm::vec3& position, const glm::quat& rotation) {
  if (rt.rotation() != rotation) rt.SetRotation(rotation);
  if (rt.position() != position) rt.SetPosition(position);
}

}  // namespace

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  if (!rt) return;  // a canvas needs a rect transform; without one it draws nothing
  if (!isRootCanvas()) {
    ReleaseRect();
    rt->ValidateTree();
    checkedVersion_.reset();  // as a root again, it walks its tree at once
    return;
  }
  RefreshRoot(*rt);
}

void Canvas::RefreshRoot(RectTransform& rectTransform) {
  RectTransform* rt = &rectTransform;
  // A root canvas is its own root: its camera decides, as in UsesCamera and pixelRect.
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? camera_.Get() : nullptr;
  if (cam && !cam->IsActiveAndEnabled()) cam = nullptr;
  const Rect px = cam ? cam->pixelRect() : Rect{0, 0, float(Screen::width()), float(Screen::height())};
  if (const CanvasScaler* scaler = CanvasScaler::EnabledOn(gameObject()))
    scaleFactor_ = scaler->ComputeScaleFactor(px.size());
  float s = std::max(scaleFactor_, kMinScale);

  const Transform* camTransform = cam ? cam->transform() : nullptr;
  PlacedFrom from{cam, px, s, planeDistance_, cam ? cam->fieldOfView : 0.0f, rt->pivot(),
                  StampOf(camTransform), StampOf(rt)};
  const bool unchanged = placedFrom_ == from && from.rectStamp != 0 && (!cam || from.cameraStamp != 0) &&
                         rt->drivingCanvas_ == this && rt->applied_ && rt->SameParent() &&
                         rt->localPosition() == rt->written_;
  if (!unchanged) {
    Place(*rt, cam, px, s);
    from.cameraStamp = StampOf(camTransform);
    from.rectStamp = StampOf(rt);
    placedFrom_ = from;
  }
  // Only a new, reparented, shown or hidden element can leave the tree unplaced: without one
  // since the last walk, the walk would find nothing. (The version is read before the walk,
  // so changes the walk itself sets off are looked at next time.)
  const std::uint64_t version = Transform::RectHierarchyVersion();
  if (checkedVersion_ != version) {
    rt->ValidateTree();
    checkedVersion_ = version;
  }
}

void Canvas::Place(RectTransform& rectTransform, Camera* cam, const Rect& px, float s) {
  RectTransform* rt = &rectTransform;
  rt->drivingCanvas_ = this;
  rt->drivenSize_ = px.size() / s;
  glm::vec2 pivotOffset = (rt->pivot() - glm::vec2(0.5f)) * px.size();
  if (cam) {
    float d = planeDistance_;
    if (d != perPixelFor_.distance || cam->fieldOfView != perPixelFor_.fieldOfView || px.height != perPixelFor_.height)
      perPixelFor_ = {d, cam->fieldOfView, px.height,
                      2.0f * d * std::tan(glm::radians(cam->fieldOfView) * 0.5f) / std::max(px.height, 1.0f)};
    const float worldPerPixel = perPixelFor_.worldPerPixel;
    glm::quat rot = cam->transform()->rotation();
    glm::vec3 centre = cam->transform()->position() + rot * glm::vec3(0, 0, d);
    MoveTo(*rt, centre + rot * glm::vec3(pivotOffset * worldPerPixel, 0.0f), rot);
    glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1.0f);
    float k = worldPerPixel * s;
    const glm::vec3 scale{parentScale.x != 0 ? k / parentScale.x : k, parentScale.y != 0 ? k / parentScale.y : k,
                          parentScale.z != 0 ? k / parentScale.z : k};
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
  } else {
    glm::vec2 centre = px.center() + pivotOffset;
    MoveTo(*rt, {centre, 0.0f}, glm::quat(1, 0, 0, 0));
    if (rt->localScale() != glm::vec3(s)) rt->SetLocalScale(glm::vec3(s));
  }
  rt->written_ = rt->localPosition();
  rt->ApplyNow();
}

void Canvas::ForceUpdateCanvases() {
  struct Entry {
    Handle<Canvas> canvas;
    bool root;
  };
  // One list kept from frame to frame (a refresh that sets off another gets its own).
  static std::vector<Entry> kept;
  static bool keptInUse = false;
  std::vector<Entry> own;
  const bool useKept = !keptInUse;
  std::vector<Entry>& canvases = useKept ? kept : own;
  struct Release {
    std::vector<Entry>& list;
    bool kept;
    ~Release() {
      list.clear();
      if (kept) keptInUse = false;
    }
  } release{canvases, useKept};
  keptInUse = true;
  for (Canvas* c : Enabled()) canvases.push_back({c, c->isRootCanvas()});
  // A canvas that became nested (its parent's canvas came alive later) stops sizing itself,
  // before the roots place their trees. (Letting go of a rectangle changes no canvas's rank.)
  for (auto& e : canvases)
    if (Canvas* c = e.canvas.Get(); c && !e.root) c->ReleaseRect();
  for (auto& e : canvases)
    if (Canvas* c = e.canvas.Get(); c && e.root)
      if (RectTransform* rt = c->rectTransform()) c->RefreshRoot(*rt);
  // Placing may have set off handlers that moved or switched canvases: ranks are asked again.
  for (auto& e : canvases)
    if (Canvas* c = e.canvas.Get(); c && c->isRootCanvas())
      if (RectTransform* rt = c->rectTransform()) LayoutGroup::RebuildTree(rt);
}

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled())
    if (c->gameObject()->activeInHierarchy() && c->rectTransform() && (c->overrideSorting || c->isRootCanvas()) &&
        !c->rootCanvas()->captureOnly)
      out.push_back(c);
  auto key = [](Canvas* c) {
    Canvas* root = c->rootCanvas();
    bool camera = root->UsesCamera();
    return std::make_tuple(camera ? 0 : 1, camera ? root->worldCamera()->depth : 0.0f, c->sortingOrder);
  };
  std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
  return out;
}

}  // namespace engine::ui
