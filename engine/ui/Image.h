#pragma once
// A sprite (or a plain colour when it has none) drawn over its rectangle: stretched, sliced
// by the sprite's borders, or filled horizontally, vertically or radially by fillAmount.

#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts, per method (the value of fillOrigin).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;     // a sliced image's middle
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;  // a sliced image's borders are divided by it

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  // By registered name; an unknown name clears the sprite, logs a warning and returns false.
  bool SetSprite(std::string_view name);
  // The whole texture as the sprite.
  void SetTexture(std::shared_ptr<const Texture> texture);

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sizes the rectangle to the sprite's pixels (the anchors closed to a point).
  void SetNativeSize();
  glm::vec2 PreferredSize() const override;

  void Draw(const CanvasNode& node, DrawList& out) const override;

 private:
  void DrawCaption(const SpriteCaption& caption, const Rect& r, const Color& color, const CanvasNode& node,
                   DrawList& out) const;

  std::shared_ptr<const Sprite> sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
