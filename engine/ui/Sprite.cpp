/*
 * Builds sprites either from a texture at hand or from a source that makes one later. Both ways
 * settle size, rect and borders through Place at creation, so layout can be done before any pixels
 * exist. texture() then runs a deferred source at most once and keeps what it gave, null included.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {
// Turns NaN, infinite and negative widths into 0, so none of them reaches the sums in Place.
float Clean(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

std::shared_ptr<const Sprite> Sprite::Create(std::string name, std::shared_ptr<const Texture> texture,
                                             std::optional<Rect> rect, SpriteBorder border) {
  if (!texture || texture->Empty()) {
    Log::Errorf("Sprite \"{}\": no texture", name);
    return nullptr;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->name_ = std::move(name);
  // Reads the size before the next line moves the texture away.
  sprite->Place(texture->width(), texture->height(), rect, border);
  sprite->texture_ = std::move(texture);
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::CreateDeferred(std::string name, glm::ivec2 textureSize, TextureSource source,
                                                     std::optional<Rect> rect, SpriteBorder border,
                                                     std::optional<SpriteCaption> caption) {
  if (textureSize.x <= 0 || textureSize.y <= 0 || !source) {
    Log::Errorf("Sprite \"{}\": no picture", name);
    return nullptr;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->name_ = std::move(name);
  sprite->Place(textureSize.x, textureSize.y, rect, border);
  sprite->source_ = std::move(source);
  sprite->caption_ = std::move(caption);
  return sprite;
}

void Sprite::Place(int textureWidth, int textureHeight, std::optional<Rect> rect, SpriteBorder border) {
  textureSize_ = {textureWidth, textureHeight};
  Rect whole{0, 0, float(textureWidth), float(textureHeight)};
  Rect r = rect ? rect->Intersect(whole) : whole;
  // A rect that misses the texture altogether falls back to the whole picture instead of failing.
  if (r.Empty()) r = whole;
  rect_ = r;
  SpriteBorder b{Clean(border.left), Clean(border.bottom), Clean(border.right), Clean(border.top)};
  // Borders wider than the picture are shrunk in proportion.
  if (b.left + b.right > r.width) {
    // In a rect 64 wide, left 60 and right 20 give k = 0.8 and become 48 and 16, which fill it
    // exactly.
    float k = r.width / (b.left + b.right);
    b.left *= k;
    b.right *= k;
  }
  if (b.bottom + b.top > r.height) {
    float k = r.height / (b.bottom + b.top);
    b.bottom *= k;
    b.top *= k;
  }
  border_ = b;
}

const std::shared_ptr<const Texture>& Sprite::texture() const {
  if (source_) {
    // Taken out before it runs, so a failed source is not tried again and its captures are let go
    // after this call. A moved-from function has no certain state, hence the explicit null.
    TextureSource source = std::move(source_);
    source_ = nullptr;
    std::shared_ptr<const Texture> made = source();
    // A picture that came out at another size would not match the rect laid out from it.
    if (made && (made->width() != textureSize_.x || made->height() != textureSize_.y)) {
      Log::Errorf("Sprite \"{}\": picture is {} x {}, not {} x {}", name_, made->width(), made->height(), textureSize_.x,
                  textureSize_.y);
      made.reset();
    }
    texture_ = std::move(made);
  }
  return texture_;
}

Rect Sprite::uvRect() const {
  float w = float(textureSize_.x), h = float(textureSize_.y);
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine::ui
