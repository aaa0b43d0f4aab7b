#pragma once
// Children in cells of one size, filled along the start axis from the start corner; as many
// per line as fit (or a fixed number of columns or rows).

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
};

}  // namespace engine::ui
