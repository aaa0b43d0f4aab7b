/*
 * Walks one canvas tree in drawing order and hands the visitor each object with its world matrix,
 * alpha, raycast blocking and clip. WalkCanvas first gathers what a nested canvas inherits from
 * the objects above it, then Walk carries that down by value, so one sibling's groups and masks do
 * not reach the next. Screen positions come from a mapper made once per walk, which the nodes only
 * point to, so a node must not be kept after the walk ends.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TableViewCell.h"

namespace engine::ui {

glm::vec2 ScreenMapper::Map(const glm::vec3& world) const {
  if (!perspective) return glm::vec2(world);
  glm::vec4 clip = worldToClip * glm::vec4(world, 1.0f);
  // A point in the camera's own plane has no projection; the centre stands in for it rather than a
  // division by nearly zero.
  if (std::abs(clip.w) < 1e-12f) return pixelRect.center();
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Moves -1..1 to 0..1 and then across the camera's pixels: ndc (0, 0) lands on the centre of the
  // rectangle.
  return pixelRect.min() + (ndc * 0.5f + 0.5f) * pixelRect.size();
}

ScreenMapper ScreenMapper::For(const Canvas& canvas) {
  ScreenMapper m;
  // Nested canvases map through the root's camera. Without a live one the mapper keeps its
  // defaults and world x and y are taken as pixels.
  const Canvas* root = canvas.rootCanvas();
  if (root->UsesCamera()) {
    Camera* cam = root->worldCamera();
    m.perspective = true;
    m.worldToClip = cam->ProjectionMatrix() * cam->ViewMatrix();
    m.pixelRect = cam->pixelRect();
  }
  return m;
}

glm::vec2 CanvasNode::ToScreen(glm::vec2 local) const {
  return mapper->Map(glm::vec3(localToWorld * glm::vec4(local, 0.0f, 1.0f)));
}

std::array<glm::vec2, 4> CanvasNode::ScreenCorners(const Rect& r) const {
  return {ToScreen({r.xMin(), r.yMin()}), ToScreen({r.xMin(), r.yMax()}), ToScreen({r.xMax(), r.yMax()}),
          ToScreen({r.xMax(), r.yMin()})};
}

float CanvasNode::ScreenScale() const {
  glm::vec2 a = ToScreen({0, 0}), b = ToScreen({0, 1});
  float d = glm::length(b - a);
  return std::isfinite(d) ? d : 1.0f;
}

Rect BoundsOf(const std::array<glm::vec2, 4>& p) {
  float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
  for (const auto& q : p) {
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

// The cross product tells on which side of each edge the point lies; inside a convex quad the side
// is the same for all four. For the square (0,0), (0,2), (2,2), (2,0) and the point (1,1) each
// product is -2, so it is inside.
bool QuadContains(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    glm::vec2 a = q[std::size_t(i)], b = q[std::size_t((i + 1) % 4)];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0.0f) continue;  // on an edge counts as inside
    int s = cross > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return sign != 0;  // a degenerate quad holds nothing
}

namespace {

struct Inherited {
  float alpha = 1.0f;
  bool blocks = true;
  std::optional<Rect> clip;
};

// Alpha 0.5 on an object below a group of 0.5 gives 0.25, or 0.5 if the lower group ignores its
// parents. The clip is left alone, so ignoring parent groups does not escape a mask.
void ApplyGroups(GameObject* go, Inherited& st) {
  for (auto& c : go->Components()) {
    auto* g = dynamic_cast<CanvasGroup*>(c.get());
    if (!g || !g->IsActiveAndEnabled()) continue;
    if (g->ignoreParentGroups) {
      st.alpha = g->alpha();
      st.blocks = g->blocksRaycasts;
    } else {
      st.alpha *= g->alpha();
      st.blocks = st.blocks && g->blocksRaycasts;
    }
  }
}

Mask* ActiveMask(GameObject* go) {
  for (auto& c : go->Components())
    if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->IsActiveAndEnabled()) return m;
  return nullptr;
}

void ApplyMask(const CanvasNode& node, Mask* mask, Inherited& st) {
  if (!mask || !node.rect) return;
  // The clip is the upright box around the mask's corners, so a rotated mask lets through more
  // than its own shape.
  Rect bounds = BoundsOf(node.ScreenCorners(node.rect->rect()));
  st.clip = st.clip ? st.clip->Intersect(bounds) : bounds;
}

void Walk(Transform* t, const glm::mat4& parentMatrix, Inherited st, bool isStart, const ScreenMapper& mapper,
          const std::function<void(const CanvasNode&)>& visit) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  for (auto& comp : go->Components()) {
    if (auto* cell = dynamic_cast<TableViewCell*>(comp.get()); cell && cell->pooled()) return;
    // The starting canvas may itself override sorting; without this its own walk would end at
    // once.
    if (isStart) continue;
    if (auto* c = dynamic_cast<Canvas*>(comp.get()); c && c->IsActiveAndEnabled() && c->overrideSorting) return;
  }
  CanvasNode node;
  node.object = go;
  node.rect = dynamic_cast<RectTransform*>(t);
  node.localToWorld = parentMatrix * t->LocalMatrix();
  node.mapper = &mapper;
  ApplyGroups(go, st);
  node.alpha = st.alpha;
  node.blocksRaycasts = st.blocks;
  // Taken before this object's mask is applied: a mask cuts what lies below it, not its own
  // graphics.
  node.clip = st.clip;
  Mask* mask = ActiveMask(go);
  node.hideGraphics = mask && !mask->showMaskGraphic;
  visit(node);
  ApplyMask(node, mask, st);
  if (st.clip && st.clip->Empty()) return;
  // Children may be added or removed by what a visit does; walk a copy.
  std::vector<Transform*> children = t->Children();
  for (Transform* child : children) Walk(child, node.localToWorld, st, false, mapper, visit);
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const CanvasNode&)>& visit) {
  Transform* start = canvas.transform();
  if (!start || !canvas.gameObject()->activeInHierarchy()) return;
  ScreenMapper mapper = ScreenMapper::For(canvas);
  // A nested canvas inherits the groups and masks above it.
  Inherited st;
  std::vector<Transform*> chain;
  for (Transform* t = start->parent(); t; t = t->parent()) chain.push_back(t);
  glm::mat4 parentMatrix(1.0f);
  // The chain was gathered from the parent upwards, so it is read backwards: matrices multiply
  // from the root down, and a group that ignores its parents must come after them.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Transform* t = *it;
    parentMatrix = parentMatrix * t->LocalMatrix();
    ApplyGroups(t->gameObject(), st);
    CanvasNode node;
    node.object = t->gameObject();
    node.rect = dynamic_cast<RectTransform*>(t);
    node.localToWorld = parentMatrix;
    node.mapper = &mapper;
    ApplyMask(node, ActiveMask(t->gameObject()), st);
  }
  if (st.clip && st.clip->Empty()) return;
  Walk(start, parentMatrix, st, true, mapper, visit);
}

}  // namespace engine::ui
