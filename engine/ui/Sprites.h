#pragma once
// The sprites the game knows by name (built in code or loaded from assets). Images look them
// up when given a name; registering a name again replaces its sprite for later lookups.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class Sprites {
 public:
  // The registered sprite, or null (with an error logged) for a missing texture.
  static std::shared_ptr<const Sprite> Register(std::string name, std::shared_ptr<const Texture> texture,
                                                SpriteBorder border = {});
  static std::shared_ptr<const Sprite> Register(std::string name, std::shared_ptr<const Texture> texture,
                                                Rect rect, SpriteBorder border = {});
  static void Add(std::shared_ptr<const Sprite> sprite);
  // Null when no sprite has that name.
  static std::shared_ptr<const Sprite> Find(std::string_view name);
  static bool Contains(std::string_view name);
  static void Remove(std::string_view name);
  static void Clear();
  static std::size_t Count();
};

}  // namespace engine::ui
