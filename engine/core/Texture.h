#pragma once
// An RGBA32 pixel buffer: sprites, captures and downloaded images. Row 0 is the bottom row,
// as screen pixels count from the bottom-left.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});

  // Out-of-range reads give a clear pixel; out-of-range writes are ignored.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);

  const std::vector<Color32>& Pixels() const { return pixels_; }
  std::vector<Color32>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  // Bumped by every change, so renderers know when to upload again.
  std::uint64_t Version() const { return version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
