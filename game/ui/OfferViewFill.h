#pragma once
// Small fills shared by the offer dialogs (the rewarded-video offer and the survey offer):
// a text or a sprite set through a handle that may be empty, and a random sprite of a set.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace offer_view {

inline void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

inline void SetSprite(const engine::Handle<engine::ui::Image>& image, std::shared_ptr<const engine::ui::Sprite> sprite) {
  if (auto* i = image.Get()) i->SetSprite(std::move(sprite));
}

// A sprite of the set drawn at random; null for an empty set.
inline std::shared_ptr<const engine::ui::Sprite> AnyOf(const std::vector<std::shared_ptr<const engine::ui::Sprite>>& set) {
  if (set.empty()) return nullptr;
  return set[std::size_t(engine::Random::Range(0, int(set.size())))];
}

}  // namespace offer_view
