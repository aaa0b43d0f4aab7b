#pragma once
// The screen (window or offscreen target) in pixels, and its density.

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Dots per inch; 96 when the display tells none.
  static float dpi() { return dpi_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }
  static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 96.0f; }
  static void Reset() {
    width_ = 740;
    height_ = 960;
    dpi_ = 96.0f;
  }

 private:
  static inline int width_ = 740;
  static inline int height_ = 960;
  static inline float dpi_ = 96.0f;
};

}  // namespace engine
