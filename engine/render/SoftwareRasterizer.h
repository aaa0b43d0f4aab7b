#pragma once
// A small painter of draw lists into a texture, for tests and checks of captures: clears,
// and triangles (colours blended across each one, textures sampled at the nearest texel
// and repeated), alpha-blended over what is there and clipped to each command's clip rect.
// Pixel (x, y) is painted when its centre (x + 0.5, y + 0.5) lies inside. Text is not
// drawn: that takes fonts, which a real backend has.

#include "engine/core/Texture.h"
#include "engine/render/DrawList.h"

namespace engine {

class SoftwareRasterizer {
 public:
  // Paints `list` into `out`, resized to width x height and starting transparent black.
  static void Paint(const DrawList& list, int width, int height, Texture& out);
};

}  // namespace engine
