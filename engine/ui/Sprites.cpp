/*
 * Keeps named sprites for the whole program in two layers: those registered in code and those of
 * one index. Find looks in the first, then in the second, and notes a name that neither has until
 * TakeMissing hands the list over.
 */
#include "engine/ui/Sprites.h"

#include <map>
#include <set>

#include "engine/ui/SpriteIndex.h"

namespace engine::ui {

namespace {

using Table = std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>;

// A function-local static is built on first use, so static initializers elsewhere can already
// register sprites.
Table& Registry() {
  static Table sprites;
  return sprites;
}

struct Index {
  std::optional<std::filesystem::path> file;
  std::vector<std::shared_ptr<const Sprite>> list;
  Table byName;
};

Index& Current() {
  static Index index;
  return index;
}

// Names missed since the last TakeMissing; a bound keeps a runaway caller from growing it.
struct Missing {
  std::vector<std::string> order;
  std::set<std::string, std::less<>> seen;
};

Missing& Misses() {
  static Missing missing;
  return missing;
}

constexpr std::size_t kMaxMisses = 1000;

}  // namespace

std::shared_ptr<const Sprite> Sprites::Register(std::string name, std::shared_ptr<const Texture> texture,
                                                SpriteBorder border) {
  // The name is copied here because the next line still needs it as the key. When Create fails, a
  // sprite already under that name stays.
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
  if (auto it = Registry().find(name); it != Registry().end()) return it->second;
  if (auto it = Current().byName.find(name); it != Current().byName.end()) return it->second;
  Missing& misses = Misses();
  // The size is tested first, so once the list is full nothing enters seen either, and further
  // misses are dropped until TakeMissing empties both.
  if (misses.order.size() < kMaxMisses && misses.seen.insert(std::string(name)).second)
    misses.order.emplace_back(name);
  return nullptr;
}

// Unlike Find, this does not note a miss, so it suits a mere question.
bool Sprites::Contains(std::string_view name) {
  return Registry().find(name) != Registry().end() || Current().byName.find(name) != Current().byName.end();
}

void Sprites::Remove(std::string_view name) {
  auto& r = Registry();
  if (auto it = r.find(name); it != r.end()) r.erase(it);
}

void Sprites::Clear() { Registry().clear(); }
std::size_t Sprites::Count() { return Registry().size(); }

std::size_t Sprites::UseIndex(const std::filesystem::path& indexFile) {
  Index& index = Current();
  if (index.file == indexFile) return index.list.size();
  Index fresh;
  // The path is kept even when loading fails, so asking again for a broken index gives 0 without
  // another read.
  fresh.file = indexFile;
  fresh.list = SpriteIndex::Load(indexFile);
  for (const auto& sprite : fresh.list) fresh.byName[sprite->name()] = sprite;
  index = std::move(fresh);
  return index.list.size();
}

const std::vector<std::shared_ptr<const Sprite>>& Sprites::Indexed() { return Current().list; }

std::vector<std::string> Sprites::TakeMissing() {
  Missing& misses = Misses();
  std::vector<std::string> out = std::move(misses.order);
  // Empties seen too, so a name missed again later is reported again.
  misses = {};
  return out;
}

}  // namespace engine::ui
