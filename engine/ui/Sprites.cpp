#include "engine/ui/Sprites.h"

#include <map>

namespace engine::ui {

namespace {
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  return sprites;
}
}  // namespace

std::shared_ptr<const Sprite> Sprites::Register(std::string name, std::shared_ptr<const Texture> texture,
                                                SpriteBorder border) {
  auto sprite = Sprite::Create(name, std::move(texture), std::nullopt, border);
  if (sprite) Registry()[std::move(name)] = sprite;
  return sprite;
}

std::shared_ptr<const Sprite> Sprites::Register(std::string name, std::shared_ptr<const Texture> texture, Rect rect,
                                                SpriteBorder border) {
  auto sprite = Sprite::Create(name, std::move(texture), rect, border);
  if (sprite) Registry()[std::move(name)] = sprite;
  return sprite;
}

void Sprites::Add(std::shared_ptr<const Sprite> sprite) {
  if (sprite) Registry()[sprite->name()] = sprite;
}

std::shared_ptr<const Sprite> Sprites::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

bool Sprites::Contains(std::string_view name) { return Registry().find(name) != Registry().end(); }

void Sprites::Remove(std::string_view name) {
  auto& r = Registry();
  if (auto it = r.find(name); it != r.end()) r.erase(it);
}

void Sprites::Clear() { Registry().clear(); }
std::size_t Sprites::Count() { return Registry().size(); }

}  // namespace engine::ui
