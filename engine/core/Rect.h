/*
 * Stores a rectangle as corner and size and works out the far edges and the centre when asked. The
 * queries treat borders differently: Contains counts all four edges as inside, while Overlaps and
 * Intersect ask for a shared area.
 */
#pragma once
// An axis-aligned rectangle: x, y of its lower-left corner, then width and height.

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // Takes edges instead of a size: MinMax(1, 2, 4, 6) has width 3 and height 4.
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr glm::vec2 min() const { return {x, y}; }
  constexpr glm::vec2 max() const { return {x + width, y + height}; }
  constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr glm::vec2 size() const { return {width, height}; }

  constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons, so rectangles spanning 0 to 2 and 2 to 4 in x touch without overlapping.
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  // The common part; empty (zero size) when they do not meet.
  constexpr Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect(x0, y0, 0, 0);
  }
  // True also for a negative size, which MinMax gives when the edges are swapped.
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
