/*
 * Turns an image component into textured triangles in the local space of its rectangle. Draw
 * settles the drawn rectangle and the texture rectangle, fills a Builder through one of three
 * branches (a partial fill, the cells of a sliced sprite, or one quad), and then emits the
 * collected vertices with a single colour and texture. The caption, if the sprite has one, goes
 * out after the triangles and uses the same rectangle and colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace engine::ui {

namespace {

// A triangle list held as two parallel arrays: entry i of positions and of uvs describe one
// vertex, so both must be pushed together. rect and uv have to be set before UvAt or Triangle is
// used.
struct Builder {
  Rect rect;  // the drawn rectangle, for texture coordinates
  Rect uv;
  std::vector<glm::vec2> positions;
  std::vector<glm::vec2> uvs;

  // Maps a point of the drawn rectangle linearly into uv. With rect x from 0 to 100 and uv x from
  // 0 to 0.5, a point at x = 25 gets 0.125. It divides by the size, so the rectangle must have
  // area.
  glm::vec2 UvAt(glm::vec2 p) const {
    glm::vec2 f = (p - rect.min()) / rect.size();
    return uv.min() + f * uv.size();
  }
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    for (glm::vec2 p : {a, b, c}) {
      positions.push_back(p);
      uvs.push_back(UvAt(p));
    }
  }
  // A quad with its own texture rectangle (the cells of a sliced image).
  void Quad(const Rect& r, const Rect& t) {
    if (r.Empty()) return;
    glm::vec2 p[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    glm::vec2 q[4] = {{t.xMin(), t.yMin()}, {t.xMin(), t.yMax()}, {t.xMax(), t.yMax()}, {t.xMax(), t.yMin()}};
    // Corners run lower-left, upper-left, upper-right, lower-right; the two triangles share the
    // diagonal from 0 to 2.
    for (int i : {0, 1, 2, 2, 3, 0}) {
      positions.push_back(p[i]);
      uvs.push_back(q[i]);
    }
  }
};

// Where a ray from p (inside or on the rectangle) leaves it.
glm::vec2 Exit(const Rect& r, glm::vec2 p, float degrees) {
  // t is the smallest distance along the unit direction to a side the ray faces. Components within
  // 1e-6 of zero are skipped, because cos(90°) in floats is not exactly zero and would otherwise
  // produce a meaningless hit. From the centre of a 200 by 100 rectangle at 0 degrees, t is 100.
  glm::vec2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / d.y);
  if (!std::isfinite(t)) t = 0.0f;
  return p + d * std::max(t, 0.0f);
}

// The part of the rectangle swept from `start` by `sweep` degrees about `centre`, as a fan.
void RadialFan(Builder& b, glm::vec2 centre, float start, float sweep) {
  // Gathers the outline points inside the sweep, ordered by their angle from the start, and joins
  // each neighbouring pair to the centre. Corners are needed because the outline bends there. On a
  // square, from its centre with start -90 and sweep -90, the points are bottom middle, lower-left
  // corner (45 degrees in) and left middle: two triangles.
  const Rect& r = b.rect;
  std::vector<std::pair<float, glm::vec2>> points;
  points.push_back({0.0f, Exit(r, centre, start)});
  glm::vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  float span = std::abs(sweep);
  for (glm::vec2 c : corners) {
    glm::vec2 d = c - centre;
    // When the fan turns about a corner, that corner has no direction from the centre.
    if (glm::length(d) < 1e-5f) continue;
    float angle = glm::degrees(std::atan2(d.y, d.x));
    float rel = sweep < 0 ? start - angle : angle - start;
    // Brings the angle into 0..360 along the sweep: clockwise from -90, a corner at 135 gives
    // -225, which becomes 135.
    rel = std::fmod(rel, 360.0f);
    if (rel < 0) rel += 360.0f;
    // Corners at the very start or end are left out, since Exit already supplies those points.
    if (rel > 1e-3f && rel < span - 1e-3f) points.push_back({rel, c});
  }
  points.push_back({span, Exit(r, centre, start + sweep)});
  // Only the corners are sorted; the first and last points are the ends of the sweep and must stay
  // in place.
  std::sort(points.begin() + 1, points.end() - 1, [](auto& x, auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i + 1 < points.size(); ++i) b.Triangle(centre, points[i].second, points[i + 1].second);
}

// Shrinks one side to the sprite's ratio and shares the spare room out by the pivot. A 200 by 100
// sprite in a 100 by 100 rectangle gets height 50, and with pivot.y 0.5 it moves up by 25. Sizes
// of zero or less return the rectangle unchanged, which avoids dividing by zero.
Rect KeepAspect(Rect r, glm::vec2 spriteSize, glm::vec2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = spriteSize.x / spriteSize.y, rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

}  // namespace

bool Image::SetSprite(std::string_view name) {
  sprite_ = Sprites::Find(name);
  if (!sprite_) Log::Warningf("Image: no sprite named \"{}\"", name);
  return sprite_ != nullptr;
}

void Image::SetTexture(std::shared_ptr<const Texture> texture) {
  sprite_ = texture ? Sprite::Create("", std::move(texture)) : nullptr;
}

// The finite test comes first because clamping does not remove a NaN. Infinity also becomes 0, not
// 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  // With the anchors closed to a point the size delta is the whole size; on stretched anchors it
  // would be added to the parent's share.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_->size());
}

glm::vec2 Image::PreferredSize() const { return sprite_ ? sprite_->size() : glm::vec2(0.0f); }

void Image::Draw(const CanvasNode& node, DrawList& out) const {
  RectTransform* rt = rectTransform();
  if (!rt || node.hideGraphics) return;
  Rect r = rt->rect();
  if (r.Empty()) return;
  // A sprite whose picture could not be made draws nothing, not a bare rectangle.
  if (sprite_ && !sprite_->texture()) return;
  if (preserveAspect && sprite_ && type != ImageType::Sliced) r = KeepAspect(r, sprite_->size(), rt->pivot());

  Builder b;
  b.rect = r;
  b.uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
  // A sliced image without a sprite or without borders falls through to the single quad.
  bool sliced = type == ImageType::Sliced && sprite_ && !sprite_->border().Empty();

  // A full fill takes the plain quad below, so the fans only handle partial sweeps. A fill of zero
  // returns before anything is emitted, the caption included.
  if (type == ImageType::Filled && fillAmount_ < 1.0f) {
    float a = fillAmount_;
    if (a <= 0.0f) return;
    switch (fillMethod) {
      case FillMethod::Horizontal: {
        // The texture is uncovered, not squeezed: at a = 0.25 from the right, a 200 wide image
        // draws its last 50 units with the last quarter of the texture.
        bool fromRight = fillOrigin == int(OriginHorizontal::Right);
        float w = r.width * a;
        Rect part(fromRight ? r.xMax() - w : r.x, r.y, w, r.height);
        b.Quad(part, Rect::MinMax(b.UvAt(part.min()).x, b.uv.yMin(), b.UvAt(part.max()).x, b.uv.yMax()));
        break;
      }
      case FillMethod::Vertical: {
        bool fromTop = fillOrigin == int(OriginVertical::Top);
        float h = r.height * a;
        Rect part(r.x, fromTop ? r.yMax() - h : r.y, r.width, h);
        b.Quad(part, Rect::MinMax(b.uv.xMin(), b.UvAt(part.min()).y, b.uv.xMax(), b.UvAt(part.max()).y));
        break;
      }
      case FillMethod::Radial90: {
        int k = std::clamp(fillOrigin, 0, 3);
        glm::vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // cw is the angle of the side from which a clockwise sweep enters the rectangle. At the
        // lower-left corner (k = 0) it is 90, sweeping down to 0; the other direction starts at
        // the opposite end, 0, and sweeps up to 90.
        float cw = 90.0f - 90.0f * float(k);
        RadialFan(b, corners[k], fillClockwise ? cw : cw - 90.0f, (fillClockwise ? -90.0f : 90.0f) * a);
        break;
      }
      case FillMethod::Radial180: {
        int k = std::clamp(fillOrigin, 0, 3);
        glm::vec2 c = r.center();
        glm::vec2 edges[4] = {{c.x, r.yMin()}, {r.xMin(), c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
        // The same scheme over a half turn: from the bottom middle (k = 0) clockwise runs from 180
        // through 90 to 0, and counter-clockwise from 0 to 180.
        float cw = 180.0f - 90.0f * float(k);
        RadialFan(b, edges[k], fillClockwise ? cw : cw - 180.0f, (fillClockwise ? -180.0f : 180.0f) * a);
        break;
      }
      case FillMethod::Radial360: {
        int k = std::clamp(fillOrigin, 0, 3);
        // A full turn has the same starting ray in both directions, so only the sign of the sweep
        // changes.
        RadialFan(b, r.center(), -90.0f + 90.0f * float(k), (fillClockwise ? -360.0f : 360.0f) * a);
        break;
      }
    }
  } else if (sliced) {
    const SpriteBorder& border = sprite_->border();
    float m = pixelsPerUnitMultiplier > 0 && std::isfinite(pixelsPerUnitMultiplier) ? pixelsPerUnitMultiplier : 1.0f;
    float bl = border.left / m, br = border.right / m, bb = border.bottom / m, bt = border.top / m;
    // Borders too large for the rectangle shrink together so the cells never overlap: 30 and 30 in
    // a width of 40 become 20 and 20, leaving no middle.
    if (bl + br > r.width) {
      float k = r.width / (bl + br);
      bl *= k;
      br *= k;
    }
    if (bb + bt > r.height) {
      float k = r.height / (bb + bt);
      bb *= k;
      bt *= k;
    }
    const Rect& px = sprite_->rect();
    const float tw = float(sprite_->textureSize().x), th = float(sprite_->textureSize().y);
    float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    // Texture cuts use the sprite's own border pixels, not the scaled ones, so a corner shows its
    // whole art however small it is drawn.
    float us[4] = {px.xMin() / tw, (px.xMin() + border.left) / tw, (px.xMax() - border.right) / tw, px.xMax() / tw};
    float vs[4] = {px.yMin() / th, (px.yMin() + border.bottom) / th, (px.yMax() - border.top) / th, px.yMax() / th};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        b.Quad(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]));
      }
  } else {
    b.Quad(r, b.uv);
  }

  std::vector<LocalVertex> tris;
  tris.reserve(b.positions.size());
  for (std::size_t i = 0; i < b.positions.size(); ++i) tris.push_back({b.positions[i], b.uvs[i]});
  const Color color = DrawColor(node);
  EmitTriangles(tris, color, sprite_ ? sprite_->texture() : nullptr, node, out);
  if (sprite_ && sprite_->caption()) DrawCaption(*sprite_->caption(), r, color, node, out);
}

// The caption scales with the picture: its place and size in sprite pixels map onto the
// rectangle the sprite fills.
void Image::DrawCaption(const SpriteCaption& caption, const Rect& r, const Color& color, const CanvasNode& node,
                        DrawList& out) const {
  const glm::vec2 spriteSize = sprite_->size();
  const float kx = r.width / spriteSize.x, ky = r.height / spriteSize.y;
  TextSettings settings;
  // The smaller scale is used so the text does not outgrow the tighter side: a 100 by 50 sprite
  // over 300 by 100 has scales 3 and 2, so size 20 becomes 40.
  settings.fontSize = std::clamp(caption.fontSize * std::min(kx, ky), 1.0f, 300.0f);
  settings.color = caption.color * color;
  settings.bold = caption.bold;
  settings.alignment = TextAnchor::MiddleCenter;
  settings.wrap = false;
  settings.richText = false;
  settings.boxSize = {r.width, settings.fontSize * 2.0f};
  const glm::vec2 center{r.x + caption.center.x * kx, r.y + caption.center.y * ky};
  // The text is centred in its box, so stepping back half the box puts the middle of the text on
  // the caption's centre.
  EmitText(LayoutText(caption.text, settings), center - settings.boxSize * 0.5f, 1.0f, node, out);
}

}  // namespace engine::ui
