/*
 * Sizes a grid from the child count and the constraint, aligns the block of cells really occupied,
 * then gives each child its cell by index. All sizes are in the rect's local units, with x and y
 * counted from the block's start offset.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::vector<RectTransform*> children = RectChildren();
  int n = int(children.size());
  if (n == 0) return;
  glm::vec2 size = rt->size();
  glm::vec2 cell(std::max(cellSize.x, 0.0f), std::max(cellSize.y, 0.0f));
  // At least 1, since it becomes a divisor below.
  int count = std::max(constraintCount, 1);

  int cellsX = 1, cellsY = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cellsX = count;
    // Rounds up: 7 children in 3 columns need 3 rows.
    cellsY = (n + cellsX - 1) / cellsX;
  } else if (constraint == GridConstraint::FixedRowCount) {
    cellsY = count;
    cellsX = (n + cellsY - 1) / cellsY;
  } else {
    float stepX = cell.x + spacing.x, stepY = cell.y + spacing.y;
    // One spacing is added because n cells have n - 1 gaps: width 320, cells of 100 and spacing 10
    // give 330 / 110 = 3. The 0.001 absorbs float rounding, and a step of zero or less puts all
    // children on one line instead of dividing by it.
    cellsX = stepX > 0 ? std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / stepX))) : n;
    cellsY = stepY > 0 ? std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / stepY))) : n;
  }

  // Relies on GridCorner's order: odd values are right corners, the upper half lower ones.
  int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
  int perLine, actualX, actualY;
  if (startAxis == GridAxis::Horizontal) {
    perLine = cellsX;
    // Two children in five columns count as two, so alignment ignores the empty cells.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, (n + perLine - 1) / perLine);
  } else {
    perLine = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, (n + perLine - 1) / perLine);
  }
  glm::vec2 required(float(actualX) * cell.x + float(actualX - 1) * spacing.x,
                     float(actualY) * cell.y + float(actualY - 1) * spacing.y);
  glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == GridAxis::Horizontal) {
      x = i % perLine;
      y = i / perLine;
    } else {
      x = i / perLine;
      y = i % perLine;
    }
    // Mirrors within the occupied cells: of 3 columns, 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(children[std::size_t(i)], 0, start.x + (cell.x + spacing.x) * float(x), cell.x);
    SetChildAlongAxis(children[std::size_t(i)], 1, start.y + (cell.y + spacing.y) * float(y), cell.y);
  }
}

}  // namespace engine::ui
