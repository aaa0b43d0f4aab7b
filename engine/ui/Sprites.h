#pragma once
// The sprites the game knows by name: those registered in code, then those of the picture
// index in use (SVG files drawn when first needed). Images look them up when given a name;
// registering a name again replaces its sprite for later lookups.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // Null when no sprite has that name, in code or in the index.
  static std::shared_ptr<const Sprite> Find(std::string_view name);
  static bool Contains(std::string_view name);
  // Remove and Clear forget sprites registered in code; the index's stay.
  static void Remove(std::string_view name);
  static void Clear();
  static std::size_t Count();

  // Makes the sprites of a picture index (see SpriteIndex) known, once: asking again for the
  // index in use does nothing. Another index replaces it. Gives how many sprites it lists.
  static std::size_t UseIndex(const std::filesystem::path& indexFile);
  // The sprites of the index in use, in its order.
  static const std::vector<std::shared_ptr<const Sprite>>& Indexed();
  // The names looked up and not found since the last call, each once, in the order missed.
  static std::vector<std::string> TakeMissing();
};

}  // namespace engine::ui
