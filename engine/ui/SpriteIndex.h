#pragma once
// The sprites of a picture folder, as its index lists them. The index is a JSON object from
// sprite name to a row:
//
//   "Hud/Chip": {"file": "Hud/Chip.svg", "size": [48, 48], "border": 16}
//
// - file: an SVG file inside the index's folder;
// - size: the picture's pixels, width and height, as it is drawn into its texture;
// - border (optional): the sliced border in pixels, one number or [left, bottom, right, top];
// - rect (optional): [x, y, width, height], the sprite's part of a larger picture (a sheet), in
//   pixels from the picture's top-left corner, as the file counts them;
// - text (optional): {"value": "7", "at": [x, y], "size": 21, "color": "#3c2c1c", "bold": true},
//   a caption drawn with the game's fonts over the sprite, centred at `at` (pixels from the
//   top-left), `size` pixels to the em.
//
// A row that is malformed or names a file that is not there (or lies outside the folder) is
// left out with one error naming it. Pictures are drawn when first needed: a file that turns
// out empty or broken then gives no texture, with one error naming the file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteIndex {
 public:
  // The sprites the index lists, in its order; none (with an error) for a missing or
  // broken index.
  static std::vector<std::shared_ptr<const Sprite>> Load(const std::filesystem::path& indexFile);
};

}  // namespace engine::ui
