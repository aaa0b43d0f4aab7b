/*
 * Paints draw commands in list order straight into a texture's pixels, so later commands land on
 * top of earlier ones. Paint turns a command's clip rect into a pixel Span; a clear fills the
 * overlap of its viewport with that span, and triangles go three vertices at a time through
 * Triangle, which tests pixel centres, mixes colours, samples and blends. The spans are half-open
 * and limited to the target before pixels are touched, which is what lets Target::At index without
 * a check of its own.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Target {
  int width, height;
  std::vector<Color32>& pixels;
  Color32& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Pixel columns [x0, x1) and rows [y0, y1) whose centres lie in the rect and the target.
struct Span {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Rounds each side of the rect to the first pixel whose centre is at or past it, so rects that
// only touch share no pixel. From x = 1.2 to 3.5 gives ceil(0.7) = 1 and ceil(3.0) = 3, that is
// columns 1 and 2.
Span Cover(const Rect& r, int width, int height) {
  // The first centre at or past v; clamped before the cast, which is undefined out of range.
  auto lo = [](float v) {
    float c = std::ceil(v - 0.5f);
    // The negated test also catches a NaN, which becomes -1 and does not reach the cast.
    return !(c > -1.0f) ? -1 : c > 1e8f ? 100000000 : int(c);
  };
  Span s{lo(r.x), lo(r.y), lo(r.xMax()), lo(r.yMax())};
  s.x0 = std::max(s.x0, 0);
  s.y0 = std::max(s.y0, 0);
  s.x1 = std::min(s.x1, width);
  s.y1 = std::min(s.y1, height);
  return s;
}

Span Intersect(Span a, const Span& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void Blend(Color32& dst, const Color& src) {
  float a = std::clamp(src.a, 0.0f, 1.0f);
  if (a >= 1.0f) {
    dst = src.ToColor32();
    return;
  }
  Color d(dst);
  // Colour is mixed by the source's alpha, and alpha builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
  // = 0.75.
  Color out{src.r * a + d.r * (1 - a), src.g * a + d.g * (1 - a), src.b * a + d.b * (1 - a), a + d.a * (1 - a)};
  dst = out.ToColor32();
}

Color Sample(const Texture& t, glm::vec2 uv) {
  if (t.Empty()) return Color::White();
  float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
  // A tiny negative coordinate can wrap to exactly 1.0 in float, which would index one past the
  // last texel; min holds it at the edge.
  int x = std::min(int(u * float(t.width())), t.width() - 1);
  int y = std::min(int(v * float(t.height())), t.height() - 1);
  return Color(t.GetPixel(x, y));
}

// Twice the signed area of the triangle a, b, p; the sign tells which side of the edge p is on.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Of two triangles sharing an edge exactly one owns the pixels on it: they run the edge in
// opposite directions, and this holds for exactly one of the two.
bool OwnsEdge(glm::vec2 a, glm::vec2 b) {
  glm::vec2 e = b - a;
  return e.y < 0.0f || (e.y == 0.0f && e.x > 0.0f);
}

void Triangle(Target& target, const Span& area, DrawVertex v0, DrawVertex v1, DrawVertex v2, const Texture* texture) {
  float area2 = Edge(v0.position, v1.position, v2.position);
  if (!(std::abs(area2) > 0.0f) || !std::isfinite(area2)) return;  // degenerate, or corners not numbers
  if (area2 < 0.0f) {
    std::swap(v1, v2);  // counter-clockwise from here on
    area2 = -area2;
  }
  float minX = std::min({v0.position.x, v1.position.x, v2.position.x});
  float maxX = std::max({v0.position.x, v1.position.x, v2.position.x});
  float minY = std::min({v0.position.y, v1.position.y, v2.position.y});
  float maxY = std::max({v0.position.y, v1.position.y, v2.position.y});
  Span s = Intersect(Cover(Rect::MinMax(minX, minY, maxX, maxY), target.width, target.height), area);
  bool own0 = OwnsEdge(v1.position, v2.position), own1 = OwnsEdge(v2.position, v0.position),
       own2 = OwnsEdge(v0.position, v1.position);
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x) {
      glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      float w0 = Edge(v1.position, v2.position, p), w1 = Edge(v2.position, v0.position, p),
            w2 = Edge(v0.position, v1.position, p);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      // The three edge values add up to area2, so the weights add up to 1. They are linear on the
      // screen, with no correction for depth.
      float b0 = w0 / area2, b1 = w1 / area2, b2 = w2 / area2;
      Color c = v0.color * b0 + v1.color * b1 + v2.color * b2;
      if (texture) c = c * Sample(*texture, v0.uv * b0 + v1.uv * b1 + v2.uv * b2);
      Blend(target.At(x, y), c);
    }
}

}  // namespace

void SoftwareRasterizer::Paint(const DrawList& list, int width, int height, Texture& out) {
  out.Resize(std::max(width, 0), std::max(height, 0));
  Target target{out.width(), out.height(), out.MutablePixels()};
  const Span all{0, 0, target.width, target.height};
  for (const DrawCommand& c : list.commands) {
    Span area = c.clip ? Cover(*c.clip, target.width, target.height) : all;
    if (area.Empty()) continue;
    switch (c.kind) {
      case DrawKind::Clear: {
        Span s = Intersect(Cover(c.viewport, target.width, target.height), area);
        Color32 fill = c.color.ToColor32();
        for (int y = s.y0; y < s.y1; ++y)
          for (int x = s.x0; x < s.x1; ++x) target.At(x, y) = fill;
        break;
      }
      case DrawKind::Triangles:
        // Vertices left over after the last full triple are skipped.
        for (std::size_t i = 0; i + 2 < c.vertices.size(); i += 3)
          Triangle(target, area, c.vertices[i], c.vertices[i + 1], c.vertices[i + 2], c.texture.get());
        break;
      case DrawKind::Text:
        break;
    }
  }
}

}  // namespace engine
