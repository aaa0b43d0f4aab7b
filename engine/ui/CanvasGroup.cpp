#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->IsActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine::ui
