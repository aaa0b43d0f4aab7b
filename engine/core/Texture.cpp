/*
 * Keeps a row-major pixel array in step with its size and counts the changes made to it. Pixel (x,
 * y) is element y * width + x, so in a texture 4 wide (1, 2) is element 9.
 */
#include "engine/core/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, Color32 fill) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, Color32 fill) {
  // Clamped before the product below, where a negative side would turn into a huge std::size_t.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(std::size_t(width_) * std::size_t(height_), fill);
  ++version_;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c;
  ++version_;
}

void Texture::Fill(Color32 c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  ++version_;
}

}  // namespace engine
