#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {
float Clean(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

std::shared_ptr<const Sprite> Sprite::Create(std::string name, std::shared_ptr<const Texture> texture,
                                             std::optional<Rect> rect, SpriteBorder border) {
  if (!texture || texture->Empty()) {
    Log::Errorf("Sprite \"{}\": no texture", name);
    return nullptr;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  Rect whole{0, 0, float(texture->width()), float(texture->height())};
  Rect r = rect ? rect->Intersect(whole) : whole;
  if (r.Empty()) r = whole;
  sprite->name_ = std::move(name);
  sprite->texture_ = std::move(texture);
  sprite->rect_ = r;
  SpriteBorder b{Clean(border.left), Clean(border.bottom), Clean(border.right), Clean(border.top)};
  // Borders wider than the picture are shrunk in proportion.
  if (b.left + b.right > r.width) {
    float k = r.width / (b.left + b.right);
    b.left *= k;
    b.right *= k;
  }
  if (b.bottom + b.top > r.height) {
    float k = r.height / (b.bottom + b.top);
    b.bottom *= k;
    b.top *= k;
  }
  sprite->border_ = b;
  return sprite;
}

Rect Sprite::uvRect() const {
  float w = float(texture_->width()), h = float(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine::ui
