#pragma once
// A picture for images: a texture, the part of it used (pixels) and the borders that a
// sliced image keeps unstretched. A sprite from a picture file knows its size from the
// start and draws its texture only when something first needs the pixels.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Texture.h"

namespace engine::ui {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels
  bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A short text that is part of the picture (a badge's number), drawn with the game's fonts
// over the sprite wherever it is shown, scaled with it.
struct SpriteCaption {
  std::string text;
  glm::vec2 center{0.0f};  // sprite pixels from the lower-left corner of the sprite's rect
  float fontSize = 12.0f;  // sprite pixels to the em
  Color color = Color::Black();
  bool bold = true;
};

class Sprite {
 public:
  // Gives the texture the first time it is needed; null when the picture cannot be made.
  using TextureSource = std::function<std::shared_ptr<const Texture>()>;

  // Null (with an error logged) for a missing or empty texture. The rectangle is clamped to
  // the texture (the whole texture when not given); borders are clamped to the rectangle.
  static std::shared_ptr<const Sprite> Create(std::string name, std::shared_ptr<const Texture> texture,
                                              std::optional<Rect> rect = std::nullopt, SpriteBorder border = {});
  // A sprite whose texture, `textureSize` pixels, comes from the source when first asked for.
  // Null (with an error logged) for an empty size or no source.
  static std::shared_ptr<const Sprite> CreateDeferred(std::string name, glm::ivec2 textureSize, TextureSource source,
                                                      std::optional<Rect> rect = std::nullopt,
                                                      SpriteBorder border = {},
                                                      std::optional<SpriteCaption> caption = std::nullopt);

  const std::string& name() const { return name_; }
  // Draws a deferred picture on first use. Null when it could not be made: images then draw
  // nothing for it.
  const std::shared_ptr<const Texture>& texture() const;
  const std::optional<SpriteCaption>& caption() const { return caption_; }
  const Rect& rect() const { return rect_; }
  const SpriteBorder& border() const { return border_; }
  glm::vec2 size() const { return rect_.size(); }
  // The texture's size in pixels, known before a deferred picture is drawn.
  glm::ivec2 textureSize() const { return textureSize_; }
  // The rectangle in texture coordinates (0..1, origin bottom-left).
  Rect uvRect() const;

 private:
  Sprite() = default;
  void Place(int textureWidth, int textureHeight, std::optional<Rect> rect, SpriteBorder border);

  std::string name_;
  mutable std::shared_ptr<const Texture> texture_;
  mutable TextureSource source_;  // until the texture has been asked for
  glm::ivec2 textureSize_{0};
  Rect rect_;
  SpriteBorder border_;
  std::optional<SpriteCaption> caption_;
};

}  // namespace engine::ui
