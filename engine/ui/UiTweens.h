#pragma once
// Tween shortcuts for the UI and the other components the game animates: anchored
// positions, graphic colours and alphas, image fills, group alphas, scroll positions,
// camera fields of view and sound volumes. The component is each tween's target, so
// Tweens::Kill(component) and IsTweening(component) find them, and they die with it.

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

class UiTweens {
 public:
  static Tween AnchorPos(RectTransform* rect, glm::vec2 to, float duration);
  static Tween AnchorPosX(RectTransform* rect, float to, float duration);
  static Tween AnchorPosY(RectTransform* rect, float to, float duration);
  static Tween SizeDelta(RectTransform* rect, glm::vec2 to, float duration);

  static Tween Color(Graphic* graphic, const engine::Color& to, float duration);
  static Tween Fade(Graphic* graphic, float alpha, float duration);
  // The state-tint cross-fade of buttons and views; may run in real time.
  static Tween CrossFadeColor(Graphic* graphic, const engine::Color& to, float duration, bool ignoreTimeScale);
  static Tween FillAmount(Image* image, float to, float duration);
  static Tween Fade(CanvasGroup* group, float alpha, float duration);
  static Tween NormalizedPos(ScrollRect* scroll, glm::vec2 to, float duration);
  static Tween VerticalNormalizedPos(ScrollRect* scroll, float to, float duration);

  static Tween FieldOfView(Camera* camera, float to, float duration);
  static Tween Volume(AudioSource* source, float to, float duration);
};

}  // namespace engine::ui
