/*
 * Turns a JSON index into deferred sprites. Load checks each row with ReadRow, resolves its path
 * with Inside, and gives the sprite a source that asks a Picture for the texture. Rows with the
 * same file and size share one Picture, so the SVG is rendered once for them, when the first needs
 * it. A refused row costs only itself, while an unreadable index gives an empty list.
 */
#include "engine/ui/SpriteIndex.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/image/Svg.h"

namespace engine::ui {

namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string; nullopt means that opening or reading failed.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// One picture file at one size; the sprites cut from it share its texture.
class Picture {
 public:
  Picture(fs::path path, glm::ivec2 size) : path_(std::move(path)), size_(size) {}

  std::shared_ptr<const Texture> Get() {
    if (tried_) return texture_;
    // Set before the work, so a file that fails is neither read nor logged again for the other
    // sprites cut from it.
    tried_ = true;
    std::string error;
    // Rendered into a local texture and kept only on success, so texture_ stays null after a
    // failed render.
    auto texture = std::make_shared<Texture>();
    const std::optional<std::string> bytes = ReadFile(path_);
    if (!bytes) {
      Log::Errorf("Sprites: {} cannot be read", path_.string());
    } else if (!Svg::Render(std::span<const char>(bytes->data(), bytes->size()), size_.x, size_.y, *texture, error)) {
      Log::Errorf("Sprites: {}: {}", path_.string(), error);
    } else {
      texture_ = std::move(texture);
    }
    return texture_;
  }

 private:
  fs::path path_;
  glm::ivec2 size_;
  bool tried_ = false;
  std::shared_ptr<const Texture> texture_;
};

bool IsNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// [a, b, ...] of exactly n finite numbers.
std::optional<std::vector<float>> Numbers(const Json& v, std::size_t n) {
  if (!v.is_array() || v.size() != n) return std::nullopt;
  std::vector<float> out;
  for (const Json& e : v) {
    if (!IsNumber(e)) return std::nullopt;
    out.push_back(e.get<float>());
  }
  return out;
}

// A path below the folder, never out of it.
std::optional<fs::path> Inside(const fs::path& folder, const std::string& file) {
  const fs::path relative(file);
  // The root name is checked apart because on Windows "C:a.svg" has one without being absolute.
  if (file.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // Compares whole components: "a..b.svg" passes, while "x/../b.svg" is refused although it would
  // stay inside.
  for (const fs::path& part : relative)
    if (part == "..") return std::nullopt;
  return folder / relative;
}

// A checked row in the sprite's own terms: rect counts from the picture's bottom, the caption's
// centre from the lower left of the rect.
struct Row {
  std::string file;
  glm::ivec2 size{0};
  SpriteBorder border;
  std::optional<Rect> rect;
  std::optional<SpriteCaption> caption;
};

// The row, or the reason it is refused.
std::variant<Row, std::string> ReadRow(const Json& v) {
  if (!v.is_object()) return std::string("the row is not an object");
  Row row;
  if (!v.contains("file") || !v["file"].is_string()) return std::string("no \"file\"");
  row.file = v["file"].get<std::string>();
  const auto size = v.contains("size") ? Numbers(v["size"], 2) : std::nullopt;
  // The upper bound is tested before the conversion to int below, which is undefined for a float
  // too big for int.
  if (!size || (*size)[0] != std::floor((*size)[0]) || (*size)[1] != std::floor((*size)[1]) || (*size)[0] < 1 ||
      (*size)[1] < 1 || (*size)[0] > Svg::kMaxSide || (*size)[1] > Svg::kMaxSide)
    return std::string("\"size\" is not [width, height] in whole pixels from 1 to ") + std::to_string(Svg::kMaxSide);
  row.size = {int((*size)[0]), int((*size)[1])};

  if (v.contains("border")) {
    const Json& b = v["border"];
    // A single number stands for four equal sides; the list has the same order as the fields of
    // SpriteBorder.
    std::optional<std::vector<float>> sides = IsNumber(b) ? std::vector<float>(4, b.get<float>()) : Numbers(b, 4);
    if (!sides) return std::string("\"border\" is not a number or [left, bottom, right, top]");
    for (float s : *sides)
      if (s < 0) return std::string("\"border\" is negative");
    row.border = {(*sides)[0], (*sides)[1], (*sides)[2], (*sides)[3]};
  }
  if (v.contains("rect")) {
    // The rect must lie wholly inside the picture, whereas Sprite::Place would clip it. In a
    // picture 100 high, [10, 20, 30, 40] gets y = 100 - 20 - 40 = 40.
    const auto r = Numbers(v["rect"], 4);
    if (!r || (*r)[2] <= 0 || (*r)[3] <= 0 || (*r)[0] < 0 || (*r)[1] < 0 || (*r)[0] + (*r)[2] > float(row.size.x) ||
        (*r)[1] + (*r)[3] > float(row.size.y))
      return std::string("\"rect\" is not [x, y, width, height] inside the picture");
    // The file counts from its top; textures from their bottom.
    row.rect = Rect((*r)[0], float(row.size.y) - (*r)[1] - (*r)[3], (*r)[2], (*r)[3]);
  }
  if (v.contains("text")) {
    const Json& t = v["text"];
    const auto at = t.is_object() && t.contains("at") ? Numbers(t["at"], 2) : std::nullopt;
    const bool sized = t.is_object() && t.contains("size") && IsNumber(t["size"]) && t["size"].get<float>() > 0;
    if (!t.is_object() || !t.contains("value") || !t["value"].is_string() || !at || !sized)
      return std::string("\"text\" needs a \"value\", \"at\": [x, y] and a positive \"size\"");
    SpriteCaption caption;
    caption.text = t["value"].get<std::string>();
    // "at" counts from the whole picture's top-left even when there is a rect, so the rect has to
    // be read first. With rect (10, 40, 30, 40) in a picture 100 high, top is 20 and left is 10,
    // so "at" [25, 30] becomes (25 - 10, 40 - (30 - 20)) = (15, 30).
    const float height = row.rect ? row.rect->height : float(row.size.y);
    const float top = row.rect ? float(row.size.y) - row.rect->yMax() : 0.0f;
    const float left = row.rect ? row.rect->x : 0.0f;
    caption.center = {(*at)[0] - left, height - ((*at)[1] - top)};
    caption.fontSize = t["size"].get<float>();
    if (t.contains("color")) {
      const auto color = t["color"].is_string() ? Color::FromHex(t["color"].get<std::string>()) : std::nullopt;
      if (!color) return std::string("\"text\" has a \"color\" that is not \"#RRGGBB\"");
      caption.color = *color;
    }
    if (t.contains("bold")) {
      if (!t["bold"].is_boolean()) return std::string("\"text\" has a \"bold\" that is not true or false");
      caption.bold = t["bold"].get<bool>();
    }
    row.caption = std::move(caption);
  }
  return row;
}

}  // namespace

std::vector<std::shared_ptr<const Sprite>> SpriteIndex::Load(const fs::path& indexFile) {
  std::vector<std::shared_ptr<const Sprite>> sprites;
  const std::optional<std::string> text = ReadFile(indexFile);
  if (!text) {
    Log::Errorf("Sprites: no sprite index at {}", indexFile.string());
    return sprites;
  }
  const std::optional<Json> index = TryParseJson(*text);
  if (!index || !index->is_object()) {
    Log::Errorf("Sprites: {} is not a JSON object of sprites", indexFile.string());
    return sprites;
  }
  const fs::path folder = indexFile.parent_path();
  // The file is keyed as the row spells it, together with the size, so one file at two sizes is
  // rendered twice.
  std::map<std::pair<std::string, std::pair<int, int>>, std::shared_ptr<Picture>> pictures;  // by file and size
  for (const auto& [name, value] : index->items()) {
    auto read = ReadRow(value);
    if (auto* why = std::get_if<std::string>(&read)) {
      Log::Errorf("Sprites: {}: sprite \"{}\": {}", indexFile.string(), name, *why);
      continue;
    }
    Row& row = std::get<Row>(read);
    const std::optional<fs::path> path = Inside(folder, row.file);
    std::error_code ec;
    if (!path) {
      Log::Errorf("Sprites: sprite \"{}\": \"{}\" is not a file inside {}", name, row.file, folder.string());
      continue;
    }
    // With ec, a file system error counts as no file instead of throwing.
    if (!fs::is_regular_file(*path, ec)) {
      Log::Errorf("Sprites: sprite \"{}\": no file {}", name, path->string());
      continue;
    }
    std::shared_ptr<Picture>& picture = pictures[{row.file, {row.size.x, row.size.y}}];
    if (!picture) picture = std::make_shared<Picture>(*path, row.size);
    // The lambda holds its own share of the Picture, which therefore outlives the map. Only the
    // file's presence has been checked by now; its content is read on first use.
    auto sprite = Sprite::CreateDeferred(
        name, row.size, [picture] { return picture->Get(); }, row.rect, row.border, std::move(row.caption));
    if (sprite) sprites.push_back(std::move(sprite));
  }
  return sprites;
}

}  // namespace engine::ui
