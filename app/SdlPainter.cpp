/*
 * Replays an engine draw list through an SDL renderer, turning coordinates that count from the
 * bottom into SDL's, which count from the top. `Paint` handles the commands in order, and
 * triangles and text fetch their textures from caches that outlive the frame. Each uploaded
 * texture carries a table of its see-through texels, which lets triangles known to be opaque skip
 * blending. Caches are trimmed after the last command, so a frame may exceed the text limit while
 * it is painted. Between commands the renderer's draw blend mode is kept at blending.
 */
#include "app/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr std::size_t kMaxCachedTexts = 768;

SDL_Color ToSdl(const engine::Color& c) {
  engine::Color32 b = c.ToColor32();
  return {b.r, b.g, b.b, b.a};
}
// Red ends up in the top byte and alpha in the lowest: opaque red is 0xFF0000FF. `TintedFor` packs
// its keys the same way.
std::uint32_t Packed(const engine::Color& c) {
  engine::Color32 b = c.ToColor32();
  return std::uint32_t(b.r) << 24 | std::uint32_t(b.g) << 16 | std::uint32_t(b.b) << 8 | b.a;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::filesystem::path fontsFolder)
    : renderer_(renderer), fontsFolder_(std::move(fontsFolder)) {
  if (!TTF_WasInit() && TTF_Init() != 0) engine::Log::Errorf("Text drawing is unavailable: {}", TTF_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The textures belong to the renderer, which is not owned here, so the painter has to be destroyed
// before it.
SdlPainter::~SdlPainter() {
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
  for (auto& [key, cached] : textures_) cached.Drop();
  // The font cache also holds null for fonts that failed to open.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

void SdlPainter::Paint(const engine::DrawList& list, int height) {
  // The top edge is the height minus the viewport's upper edge: on a height of 960, a viewport
  // from y 100 to 300 starts at row 660.
  auto clearArea = [height](const engine::DrawCommand& c) {
    return SDL_Rect{int(std::floor(c.viewport.x)), int(std::floor(height - c.viewport.yMax())),
                    int(std::ceil(c.viewport.width)), int(std::ceil(c.viewport.height))};
  };
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const engine::DrawCommand& c = list.commands[i];
    switch (c.kind) {
      case engine::DrawKind::Clear: {
        SDL_Rect area = clearArea(c);
        // A clear that the next one paints over entirely (a second camera's) shows nothing.
        if (i + 1 < list.commands.size() && list.commands[i + 1].kind == engine::DrawKind::Clear) {
          const SDL_Rect next = clearArea(list.commands[i + 1]);
          if (next.x <= area.x && next.y <= area.y && next.x + next.w >= area.x + area.w &&
              next.y + next.h >= area.y + area.h)
            break;
        }
        // The previous command's clip may still be set and would cut the fill short.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_Color col = ToSdl(c.color);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, 255);
        // An opaque colour blended over anything is that colour: a plain fill gives the same
        // pixels without the software renderer's blend per pixel.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        break;
      }
      case engine::DrawKind::Triangles:
        SetClip(c, height);
        PaintTriangles(c, height);
        break;
      case engine::DrawKind::Text:
        SetClip(c, height);
        PaintText(c, height);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  TrimCaches();
}

void SdlPainter::SetClip(const engine::DrawCommand& c, int height) {
  if (!c.clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{int(std::floor(c.clip->x)), int(std::floor(height - c.clip->yMax())), int(std::ceil(c.clip->width)),
             int(std::ceil(c.clip->height))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::PaintTriangles(const engine::DrawCommand& c, int height) {
  if (c.vertices.size() < 3) return;
  CachedTexture* cached = c.texture ? TextureFor(c.texture) : nullptr;
  const Upload* upload = cached ? &cached->plain : nullptr;
  // Rounds down to whole triangles: 7 vertices give 6. The early return above guarantees at least
  // one triangle, which the reads of element 0 below rely on.
  vertices_.resize(c.vertices.size() / 3 * 3);
  bool oneColour = true;
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const engine::DrawVertex& v = c.vertices[i];
    // Textures are stored bottom row first, as is the screen here; SDL counts from the top.
    vertices_[i] = SDL_Vertex{{v.position.x, float(height) - v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}};
    const SDL_Color& a = vertices_[i].color;
    const SDL_Color& b = vertices_[0].color;
    oneColour = oneColour && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  }
  // A textured command of one colour other than white is painted from a copy of its texture
  // with the colour multiplied in, as the renderer would multiply it, and white vertices.
  const SDL_Color first = vertices_[0].color;
  if (upload && oneColour && (first.r != 255 || first.g != 255 || first.b != 255 || first.a != 255)) {
    // When no tinted copy can be made, the plain upload and the vertex colours stay in place, so
    // the renderer does the multiplication itself.
    if (const Upload* tinted = TintedFor(*cached, *c.texture, first)) {
      upload = tinted;
      for (SDL_Vertex& v : vertices_) v.color = SDL_Color{255, 255, 255, 255};
    }
  }
  SDL_Texture* texture = upload ? upload->texture : nullptr;
  // Triangles that cover what is under them with opaque colour give the same pixels blended
  // or not; the software renderer draws those far faster unblended. The command is painted
  // in its order, as runs of opaque and of see-through triangles.
  auto opaque = [&](const SDL_Vertex* t) {
    // After tinting the vertices are white with full alpha, so a see-through tint passes this
    // test; it is caught by the tinted upload's own table, where every texel then counts as
    // see-through.
    if (t[0].color.a != 255 || t[1].color.a != 255 || t[2].color.a != 255) return false;
    return !c.texture || (upload && upload->OpaqueUnder(t));
  };
  auto paintRun = [&](std::size_t from, std::size_t to, bool solid) {
    const SDL_BlendMode blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // mode otherwise.
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    else SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_RenderGeometry(renderer_, texture, vertices_.data() + from, int(to - from), nullptr, 0);
  };
  // Neighbouring triangles of the same kind share one draw call. Opaque, opaque, see-through
  // becomes vertices 0 to 5 unblended, then 6 to 8 blended.
  std::size_t start = 0;
  bool solid = opaque(vertices_.data());
  for (std::size_t i = 3; i < vertices_.size(); i += 3) {
    const bool next = opaque(vertices_.data() + i);
    if (next == solid) continue;
    paintRun(start, i, solid);
    start = i;
    solid = next;
  }
  // The loop paints a run only when the kind changes, so the last run is still open here.
  paintRun(start, vertices_.size(), solid);
  // The upload is cached and shared by later commands, so its mode is put back along with the
  // renderer's.
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Tells whether the texels a triangle may sample are all opaque, using the running sums built by
// `UploadRows`. It tests the triangle's bounding box rather than its exact shape, so a see-through
// texel beside the triangle can force needless blending, which costs time but not correctness.
bool SdlPainter::Upload::OpaqueUnder(const SDL_Vertex* t) const {
  // No table means no upload. The check also has to come before `back()`, which needs an element.
  if (seeThrough.empty()) return false;
  // A texture opaque everywhere is opaque wherever the renderer samples it (a tiled pattern).
  if (seeThrough.back() == 0) return true;
  float u0 = std::min({t[0].tex_coord.x, t[1].tex_coord.x, t[2].tex_coord.x});
  float u1 = std::max({t[0].tex_coord.x, t[1].tex_coord.x, t[2].tex_coord.x});
  float v0 = std::min({t[0].tex_coord.y, t[1].tex_coord.y, t[2].tex_coord.y});
  float v1 = std::max({t[0].tex_coord.y, t[1].tex_coord.y, t[2].tex_coord.y});
  // Outside the texture the renderer's sampling is not ours to guess.
  if (!(u0 >= 0.0f && v0 >= 0.0f && u1 <= 1.0f && v1 <= 1.0f)) return false;
  // The texels under the triangle, one more on every side for the sampler's rounding (rows
  // counted from the top, as SDL has them).
  const int x0 = std::max(0, int(std::floor(u0 * float(width))) - 1);
  // The upper bounds are exclusive. At width 64, u from 0.25 to 0.5 gives x0 = 15 and x1 = 34, so
  // columns 15 to 33 are tested: 16 to 32 plus one on each side.
  const int x1 = std::min(width, int(std::floor(u1 * float(width))) + 2);
  const int y0 = std::max(0, int(std::floor(v0 * float(height))) - 1);
  const int y1 = std::min(height, int(std::floor(v1 * float(height))) + 2);
  const std::size_t stride = std::size_t(width) + 1;
  auto at = [&](int x, int y) { return seeThrough[std::size_t(y) * stride + std::size_t(x)]; };
  // Four lookups give the number of see-through texels in the box, whatever its size: the sum up
  // to the far corner, less the parts to the left and above, plus the corner taken away twice.
  return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

// Resetting `plain` also clears its texture pointer, which makes `TextureFor` upload again if the
// entry is used afterwards.
void SdlPainter::CachedTexture::Drop() {
  if (plain.texture) SDL_DestroyTexture(plain.texture);
  plain = Upload();
  for (auto& [colour, upload] : tinted) SDL_DestroyTexture(upload.texture);
  tinted.clear();
}

TTF_Font* SdlPainter::Font(const std::string& file, int size) {
  auto key = std::make_pair(file, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((fontsFolder_ / file).string().c_str(), size);
  if (!font) engine::Log::Warningf("Font {} could not be opened: {}", file, TTF_GetError());
  // A failure is stored as null too, so a missing font is tried and logged once per size instead
  // of on every draw.
  fonts_[key] = font;
  return font;
}

void SdlPainter::PaintText(const engine::DrawCommand& c, int height) {
  if (c.text.empty()) return;
  int size = std::clamp(int(std::lround(c.fontSize)), 1, 300);
  // The colour is rendered into the texture, so it belongs to the key: the same words in a new
  // colour take a new entry. The size is the rounded one, so 12.6 and 13 share an entry.
  TextKey key{c.fontFile, size, c.italic, Packed(c.color), c.text};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(c.fontFile, size);
    if (!font) return;
    // Upright and italic text share one cached font object, so the style has to be set before
    // every rendering.
    TTF_SetFontStyle(font, c.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, c.text.c_str(), ToSdl(c.color));
    if (!surface) return;
    CachedText cached;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    cached.width = surface->w;
    cached.height = surface->h;
    SDL_FreeSurface(surface);
    if (!cached.texture) return;
    // The list runs from the most to the least recently used key, with one element per cached
    // text. Each entry keeps an iterator to its own element.
    textAge_.push_front(key);
    cached.age = textAge_.begin();
    it = texts_.emplace(key, cached).first;
  } else {
    // Splicing moves the element to the front without copying the key, and the stored iterator
    // stays valid.
    textAge_.splice(textAge_.begin(), textAge_, it->second.age);
  }
  TTF_Font* font = Font(c.fontFile, size);
  int ascent = font ? TTF_FontAscent(font) : size;
  // The origin's y is the baseline, while SDL wants the top edge: height 960, y 100 and ascent 20
  // put the top at 840.
  SDL_FRect target{c.origin.x, float(height) - c.origin.y - float(ascent), float(it->second.width),
                   float(it->second.height)};
  SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &target);
}

namespace {
// The engine's rows (bottom first) in SDL's order (top first).
std::vector<engine::Color32> TopRowFirst(const engine::Texture& texture) {
  const int w = texture.width(), h = texture.height();
  std::vector<engine::Color32> rows(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(texture.Pixels().begin() + std::ptrdiff_t(y) * w, w, rows.begin() + std::ptrdiff_t(h - 1 - y) * w);
  return rows;
}
}  // namespace

bool SdlPainter::UploadRows(const std::vector<engine::Color32>& rows, int w, int h, Upload& out) {
  // `out` is overwritten without destroying a texture it may hold, so callers pass an empty upload
  // or one already dropped.
  out = Upload();
  out.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!out.texture) return false;
  out.width = w;
  out.height = h;
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  // The pitch is in bytes and relies on `Color32` being four bytes with no padding between pixels.
  SDL_UpdateTexture(out.texture, nullptr, rows.data(), w * 4);
  const std::size_t stride = std::size_t(w) + 1;
  // One extra row and column of zeros spare the lookups a special case at the edges. Entry (x, y)
  // counts the texels with alpha below 255 in the rows above y and the columns left of x.
  out.seeThrough.assign(stride * (std::size_t(h) + 1), 0);
  for (int y = 0; y < h; ++y) {
    std::uint32_t inRow = 0;
    for (int x = 0; x < w; ++x) {
      inRow += rows[std::size_t(y) * std::size_t(w) + std::size_t(x)].a != 255;
      // The sum of the rows above plus this row so far. With alphas 255, 0, 0 over 0, 255, 255 the
      // first row stores 0, 1, 2 and the second 1, 2, 3.
      out.seeThrough[std::size_t(y + 1) * stride + std::size_t(x + 1)] =
          out.seeThrough[std::size_t(y) * stride + std::size_t(x + 1)] + inRow;
    }
  }
  return true;
}

SdlPainter::CachedTexture* SdlPainter::TextureFor(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture || texture->Empty()) return nullptr;
  // Creates an empty entry on first use; its null texture fails the test below and leads to the
  // upload.
  CachedTexture& cached = textures_[texture.get()];
  if (cached.plain.texture && cached.version == texture->Version() && !cached.source.expired()) return &cached;
  // New pixels (or a new texture at the same address): every upload of the old ones goes.
  cached.Drop();
  cached.version = texture->Version();
  cached.source = texture;
  // After a failed upload the entry stays without a texture, so the next draw tries again.
  if (!UploadRows(TopRowFirst(*texture), texture->width(), texture->height(), cached.plain)) return nullptr;
  return &cached;
}

const SdlPainter::Upload* SdlPainter::TintedFor(CachedTexture& cached, const engine::Texture& texture, SDL_Color tint) {
  const std::uint32_t key = std::uint32_t(tint.r) << 24 | std::uint32_t(tint.g) << 16 | std::uint32_t(tint.b) << 8 | tint.a;
  if (auto found = cached.tinted.find(key); found != cached.tinted.end()) return &found->second;
  // A texture drawn in many colours (a fading or pulsing tint) keeps its latest few.
  constexpr std::size_t kMaxTints = 8;
  // The ninth colour empties the whole set, not just its oldest member. A pointer returned earlier
  // for this texture is then dead, so callers should use it only for the current command.
  if (cached.tinted.size() >= kMaxTints) {
    for (auto& [colour, upload] : cached.tinted) SDL_DestroyTexture(upload.texture);
    cached.tinted.clear();
  }
  // The renderer's own modulation: each channel times the colour's, divided by 255.
  std::vector<engine::Color32> rows = TopRowFirst(texture);
  for (engine::Color32& p : rows) {
    // The division rounds down: 200 times a tint of 128 gives 25600 / 255 = 100. The result cannot
    // exceed 255.
    p.r = std::uint8_t(unsigned(p.r) * tint.r / 255);
    p.g = std::uint8_t(unsigned(p.g) * tint.g / 255);
    p.b = std::uint8_t(unsigned(p.b) * tint.b / 255);
    p.a = std::uint8_t(unsigned(p.a) * tint.a / 255);
  }
  Upload upload;
  if (!UploadRows(rows, texture.width(), texture.height(), upload)) return nullptr;
  return &cached.tinted.emplace(key, std::move(upload)).first->second;
}

void SdlPainter::TrimCaches() {
  // `texts_` and `textAge_` must hold the same keys, or the lookup of the oldest would find
  // nothing; both lose their entry in the same pass.
  while (texts_.size() > kMaxCachedTexts) {
    auto oldest = texts_.find(textAge_.back());
    SDL_DestroyTexture(oldest->second.texture);
    texts_.erase(oldest);
    textAge_.pop_back();
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The cache holds only weak references, so it does not keep engine textures alive; uploads
    // whose source has gone are released here.
    if (it->second.source.expired()) {
      it->second.Drop();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Copies the renderer's current picture into an engine texture. It has to be called before the
// frame is presented, as SDL does not keep the back buffer's contents after that.
bool SdlPainter::ReadPixels(int width, int height, engine::Texture& out) {
  std::vector<engine::Color32> rows(std::size_t(width) * std::size_t(height));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rows.data(), width * 4) != 0) {
    engine::Log::Errorf("Reading the picture back failed: {}", SDL_GetError());
    return false;
  }
  // `out` is touched only once the read has succeeded, so a failure leaves the caller's texture as
  // it was.
  out.Resize(width, height);
  auto& pixels = out.MutablePixels();
  // SDL delivers the top row first and the engine stores the bottom row first: at height 960, row
  // 0 comes from row 959.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.begin() + std::ptrdiff_t(height - 1 - y) * width, width, pixels.begin() + std::ptrdiff_t(y) * width);
  return true;
}

}  // namespace app
