#pragma once
// A picture for images: a texture, the part of it used (pixels) and the borders that a
// sliced image keeps unstretched.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/core/Texture.h"

namespace engine::ui {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels
  bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
 public:
  // Null (with an error logged) for a missing or empty texture. The rectangle is clamped to
  // the texture (the whole texture when not given); borders are clamped to the rectangle.
  static std::shared_ptr<const Sprite> Create(std::string name, std::shared_ptr<const Texture> texture,
                                              std::optional<Rect> rect = std::nullopt, SpriteBorder border = {});

  const std::string& name() const { return name_; }
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  const SpriteBorder& border() const { return border_; }
  glm::vec2 size() const { return rect_.size(); }
  // The rectangle in texture coordinates (0..1, origin bottom-left).
  Rect uvRect() const;

 private:
  Sprite() = default;
  std::string name_;
  std::shared_ptr<const Texture> texture_;
  Rect rect_;
  SpriteBorder border_;
};

}  // namespace engine::ui
