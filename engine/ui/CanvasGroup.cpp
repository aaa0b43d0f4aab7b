#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/objects/GameObject.h"

namespace engine::ui {

namespace {

// The enabled groups by their object.
std::unordered_multimap<const GameObject*, CanvasGroup*>& Enabled() {
  static std::unordered_multimap<const GameObject*, CanvasGroup*> groups;
  return groups;
}
// The same groups in a short list: every selectable asks each frame, and mostly every group
// lets it be used, which one look down the list tells. (Constant-initialised: read without a
// guard on every ask.)
std::vector<const CanvasGroup*> enabledList;

}  // namespace

void CanvasGroup::OnEnable() {
  Enabled().emplace(gameObject(), this);
  enabledList.push_back(this);
}

void CanvasGroup::OnDisable() {
  std::erase_if(Enabled(), [this](const auto& entry) { return entry.second == this; });
  std::erase(enabledList, this);
}

// A group that goes without being disabled (the engine torn down) leaves no entry behind.
CanvasGroup::~CanvasGroup() { OnDisable(); }

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  if (std::none_of(enabledList.begin(), enabledList.end(), [](const CanvasGroup* g) { return !g->interactable; })) return true;
  const auto& enabled = Enabled();
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    auto [first, last] = enabled.equal_range(t->gameObject());
    for (auto it = first; it != last; ++it) {
      if (!it->second->interactable) return false;
      if (it->second->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine::ui
