/*
 * Holds the measuring and placing steps that layout groups share, and runs the groups in order.
 * RectChildren selects the children, GetChildSizes measures them, GetStartOffset finds where the
 * content begins and SetChildAlongAxis writes the result to a child. Groups enter a shared list on
 * construction and leave it on destruction; RebuildTree picks the enabled ones under a root from
 * that list and calls SetLayout by depth.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->Children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !t->gameObject()->activeSelf()) continue;
    auto* element = t->gameObject()->GetComponent<LayoutElement>();
    // A disabled element's ignoreLayout does not count, so its child is placed like the others.
    if (element && element->IsActiveAndEnabled() && element->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
  child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  glm::vec2 sizeDelta = child->sizeDelta();
  sizeDelta[axis] = size;
  child->SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child->anchoredPosition();
  glm::vec2 pivot = child->pivot();
  // Positions grow downwards from the top while y points up, hence the minus signs. With position
  // 10, size 40 and a pivot of 0.5, x becomes 30 and y becomes -30.
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
  child->SetAnchoredPosition(anchored);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Reads the anchor as a cell in rows of three: the column gives x and the row gives y. Value 5
  // is column 2, row 1, so 1.0 and 0.5.
  int a = int(childAlignment);
  return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
  float required = requiredSpace + Padding(axis);
  float available = rectTransform()->size()[axis];
  // The surplus may be negative: content 40 too tall with alignment 0.5 starts 20 above the top
  // padding and overflows both ends equally.
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

LayoutGroup::ChildSizes LayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                   bool forceExpand) {
  ChildSizes s;
  GameObject* go = child->gameObject();
  auto* element = go->GetComponent<LayoutElement>();
  if (element && !element->IsActiveAndEnabled()) element = nullptr;
  if (!controlSize) {
    // An uncontrolled child has no range to shrink or grow in, but its flexible value is still
    // read below.
    s.min = s.preferred = child->sizeDelta()[axis];
  } else {
    float graphicPreferred = 0.0f;
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->IsActiveAndEnabled()) graphicPreferred = std::max(graphicPreferred, g->PreferredSize()[axis]);
    float min = element ? (axis == 0 ? element->minWidth : element->minHeight) : -1.0f;
    float preferred = element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : -1.0f;
    s.min = std::max(min, 0.0f);
    // Only a negative preferred size falls back to the graphic; an explicit 0 wins over it. The
    // result is at least the minimum: minimum 50 with a graphic of 30 gives 50.
    s.preferred = std::max(s.min, preferred >= 0.0f ? preferred : graphicPreferred);
  }
  float flexible = element ? (axis == 0 ? element->flexibleWidth : element->flexibleHeight) : -1.0f;
  s.flexible = std::max(flexible, 0.0f);
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

namespace {

// Every live group, in the order they were made: the rebuild visits only these instead of
// walking every object of every canvas each frame.
std::vector<LayoutGroup*>& Groups() {
  // Created on the first call, so it exists before the first group registers.
  static std::vector<LayoutGroup*> groups;
  return groups;
}

// Levels below `root`, or -1 when `t` is not under it.
int DepthUnder(const Transform* t, const Transform* root) {
  // The root itself has depth 0, so a group on the root object is rebuilt too.
  int depth = 0;
  for (; t; t = t->parent(), ++depth)
    if (t == root) return depth;
  return -1;
}

}  // namespace

LayoutGroup::LayoutGroup() { Groups().push_back(this); }

LayoutGroup::~LayoutGroup() { std::erase(Groups(), this); }

void LayoutGroup::RebuildTree(RectTransform* root) {
  if (!root || Groups().empty()) return;
  // Parents before children (a group's children take the rect its parent group gave it).
  std::vector<std::pair<int, LayoutGroup*>> due;
  for (LayoutGroup* g : Groups()) {
    if (!g->IsActiveAndEnabled()) continue;
    const int depth = DepthUnder(g->transform(), root);
    if (depth >= 0) due.emplace_back(depth, g);
  }
  // A stable sort keeps groups of equal depth in the order they were made.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, g] : due) {
    // A group that throws is logged and the groups after it are still placed.
    try {
      g->SetLayout();
    } catch (...) {
      Log::CurrentException();
    }
  }
}

}  // namespace engine::ui
