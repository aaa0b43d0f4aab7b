#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/objects/GameObject.h"

namespace engine::ui {

namespace {

// The enabled groups by their object.
std::unordered_multimap<const GameObject*, CanvasGroup*>& Enabled() {
  static std::unordered_multimap<const GameObject*, CanvasGroup*> groups;
  return groups;
}

}  // namespace

void CanvasGroup::OnEnable() { Enabled().emplace(gameObject(), this); }

void CanvasGroup::OnDisable() { std::erase_if(Enabled(), [this](const auto& entry) { return entry.second == this; }); }

// A group that goes without being disabled (the engine torn down) leaves no entry behind.
CanvasGroup::~CanvasGroup() { OnDisable(); }

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  const auto& enabled = Enabled();
  if (enabled.empty()) return true;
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
