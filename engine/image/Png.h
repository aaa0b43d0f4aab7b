#pragma once
// PNG files to and from textures, through libpng. Texture rows run from the bottom, PNG rows
// from the top; both directions flip.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Texture.h"

namespace engine {

class Png {
 public:
  // Images larger than this on a side are refused (downloaded images are not trusted).
  static constexpr int kMaxSide = 8192;

  // An 8-bit RGBA PNG of the texture; empty for an empty texture.
  static std::vector<std::uint8_t> Encode(const Texture& texture);
  // Any PNG (palette, grey, 16-bit, interlaced) as RGBA. A broken or truncated file, or one
  // over kMaxSide pixels a side, gives false and leaves the texture as it was.
  static bool Decode(std::span<const std::uint8_t> bytes, Texture& texture);
};

}  // namespace engine
