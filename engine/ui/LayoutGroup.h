#pragma once
// Places the children of its object. Groups are rebuilt before the event system and before
// drawing (Canvas::ForceUpdateCanvases), parents before children; a disabled group leaves
// its children where they are. Children are anchored to the group's upper-left corner.
//
// A child whose size the group does not control keeps its size delta; one it controls gets
// its preferred size (a LayoutElement's, else its graphic's), grown by its flexible share.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/objects/Component.h"
#include "engine/text/TextLayout.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  LayoutGroup();
  ~LayoutGroup() override;
  LayoutGroup(const LayoutGroup&) = delete;
  LayoutGroup& operator=(const LayoutGroup&) = delete;

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;

  // Rebuilds every enabled group at and below `root`, parents first.
  static void RebuildTree(RectTransform* root);

 protected:
  RectTransform* rectTransform() const;
  // The children it places: active, with a rect transform, not ignoring layout.
  std::vector<RectTransform*> RectChildren() const;
  // Places a child along one axis, `position` from the group's left (x) or top (y) edge.
  static void SetChildAlongAxis(RectTransform* child, int axis, float position);
  static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
  // Where content of `requiredSpace` (padding not included) starts on an axis.
  float GetStartOffset(int axis, float requiredSpace) const;
  float AlignmentOnAxis(int axis) const;
  float Padding(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }

  struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  static ChildSizes GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand);
};

}  // namespace engine::ui
