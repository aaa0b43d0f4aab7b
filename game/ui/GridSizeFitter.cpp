/*
 * Fills the two handles from its own object where the scene left them unset, then copies the
 * rectangle's height into both sides of the grid's cell size; a resize repeats only that last
 * step.
 */
#include "game/ui/GridSizeFitter.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"

void GridSizeFitter::Start() {
  if (!gridLayoutGroup) gridLayoutGroup = GetComponent<engine::ui::GridLayoutGroup>();
  if (!rect) rect = dynamic_cast<engine::ui::RectTransform*>(transform());
  cellCount = static_cast<int>(gameObject()->GetComponentsInChildren<engine::ui::RectTransform>(true).size());
  Fit();
}

void GridSizeFitter::OnRectTransformDimensionsChange() { Fit(); }

void GridSizeFitter::Fit() {
  engine::ui::GridLayoutGroup* grid = gridLayoutGroup.Get();
  const engine::ui::RectTransform* r = rect.Get();
  // A resize can be reported before Start has filled the handles; Start fits again afterwards.
  if (!grid || !r) return;
  height = r->rect().height;
  grid->cellSize = {height, height};
}
