#pragma once
// SVG pictures to textures, through librsvg and cairo. A picture is drawn into a texture of
// the size asked for, scaled to fit its view box; texture rows run from the bottom.
//
// Pictures are sprite files from the assets folder, but a file is still treated as outside
// input: one that names anything outside itself (an image, a style sheet, an include, an
// entity, any link or url() that is not a "#fragment" of the same file) is refused before
// librsvg sees it, and librsvg is given no base location to resolve names from either.

#include <span>
#include <string>

#include "engine/core/Texture.h"

namespace engine {

class Svg {
 public:
  static constexpr int kMaxSide = 4096;

  // Draws the picture into `texture` at width x height pixels. A broken, empty or refused
  // picture, or a size outside 1..kMaxSide, gives false with the reason in `error` and
  // leaves the texture as it was.
  static bool Render(std::span<const char> bytes, int width, int height, Texture& texture, std::string& error);

  // Why the picture may not be drawn (it names something outside itself), or "" when it
  // names nothing.
  static std::string ExternalReference(std::string_view text);
};

}  // namespace engine
