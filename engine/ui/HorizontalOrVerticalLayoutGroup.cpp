/*
 * Lays children in a row or column, one axis at a time. Across the line each child is fitted on
 * its own; along it, the children's summed minimum, preferred and flexible sizes decide how space
 * is shared, and a running position places them.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  // SetChildrenAlongAxis uses the rect unchecked, so this test has to come first.
  if (!rectTransform()) return;
  SetChildrenAlongAxis(0);
  SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  std::vector<RectTransform*> children = RectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  float size = rectTransform()->size()[axis];
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool alongOtherAxis = vertical_ ? axis == 0 : axis == 1;
  float inner = size - Padding(axis);

  if (alongOtherAxis) {
    for (RectTransform* child : children) {
      ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
      // With size 100 and inner 80, a flexible child gets 80 and one preferring 50 gets 50; the
      // minimum wins even when it overflows.
      float required = std::max(s.min, std::min(inner, s.flexible > 0 ? size : s.preferred));
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within the slot it would have filled.
        float inCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + inCell);
      }
    }
    return;
  }

  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (RectTransform* child : children) {
    ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
    totalMin += s.min;
    totalPreferred += s.preferred;
    totalFlexible += s.flexible;
  }
  float gaps = children.empty() ? 0.0f : spacing * float(children.size() - 1);
  totalMin += gaps + Padding(axis);
  totalPreferred += gaps + Padding(axis);

  float position = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0.0f;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // With nothing flexible, the surplus moves the whole group by its alignment; the padding added
    // to the total above is taken off again for GetStartOffset.
    if (totalFlexible == 0)
      position = GetStartOffset(axis, totalPreferred - Padding(axis));
    else
      flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero. With minimum 100, preferred 200 and size 150 the result is
  // 0.5, so each child lands halfway between its two sizes.
  if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

  for (RectTransform* child : children) {
    ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
    // A surplus of 60 over flexible weights 1 and 2 adds 20 and 40.
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, position, childSize);
    } else {
      float inCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, position + inCell);
    }
    // Advances by the slot, not the child's own size, so an uncontrolled child larger than its
    // slot can overlap its neighbours.
    position += childSize + spacing;
  }
}

}  // namespace engine::ui
