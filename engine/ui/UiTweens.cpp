/*
 * Builds tweens by giving Tweens::To a getter, a setter, the end value and the duration. Where a
 * component has a fitting pair of methods they are passed directly; the small functions below
 * adapt the rest, such as a single axis or a colour's alpha. Each method returns its tween, so a
 * caller can go on to set its options.
 */
#include "engine/ui/UiTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {
float AnchorX(RectTransform* r) { return r->anchoredPosition().x; }
// The other axis is read back at each step, so an X and a Y tween can run on one rectangle
// together. With the position at (0, 50), setting x to 100 gives (100, 50).
void SetAnchorX(RectTransform* r, float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }
float AnchorY(RectTransform* r) { return r->anchoredPosition().y; }
void SetAnchorY(RectTransform* r, float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); }
engine::Color GraphicColor(Graphic* g) { return g->color(); }
void SetGraphicColor(Graphic* g, engine::Color c) { g->SetColor(c); }
float GraphicAlpha(Graphic* g) { return g->color().a; }
void SetGraphicAlpha(Graphic* g, float a) { g->SetAlpha(a); }
// The tint is separate from the colour: Text multiplies the two. A cross-fade therefore leaves the
// graphic's own colour alone, but it shares the tint with Toggle, which writes its alpha to show
// or hide the check mark.
engine::Color GraphicTint(Graphic* g) { return g->tint(); }
void SetGraphicTint(Graphic* g, engine::Color c) { g->SetTint(c); }
float VerticalPos(ScrollRect* s) { return s->verticalNormalizedPosition(); }
void SetVerticalPos(ScrollRect* s, float v) { s->SetVerticalNormalizedPosition(v); }
float SourceVolume(AudioSource* a) { return a->volume(); }
void SetSourceVolume(AudioSource* a, float v) { a->SetVolume(v); }
}  // namespace

Tween UiTweens::AnchorPos(RectTransform* rect, glm::vec2 to, float duration) {
  return Tweens::To<&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(rect, to, duration);
}
Tween UiTweens::AnchorPosX(RectTransform* rect, float to, float duration) {
  return Tweens::To<&AnchorX, &SetAnchorX>(rect, to, duration);
}
Tween UiTweens::AnchorPosY(RectTransform* rect, float to, float duration) {
  return Tweens::To<&AnchorY, &SetAnchorY>(rect, to, duration);
}
Tween UiTweens::SizeDelta(RectTransform* rect, glm::vec2 to, float duration) {
  return Tweens::To<&RectTransform::sizeDelta, &RectTransform::SetSizeDelta>(rect, to, duration);
}
// The type is written engine::Color because inside this class plain Color names this method.
Tween UiTweens::Color(Graphic* graphic, const engine::Color& to, float duration) {
  return Tweens::To<&GraphicColor, &SetGraphicColor>(graphic, to, duration);
}
Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
  return Tweens::To<&GraphicAlpha, &SetGraphicAlpha>(graphic, alpha, duration);
}
Tween UiTweens::CrossFadeColor(Graphic* graphic, const engine::Color& to, float duration, bool ignoreTimeScale) {
  // Passing true for ignoreTimeScale keeps the fade running while game time is slowed or stopped.
  return Tweens::To<&GraphicTint, &SetGraphicTint>(graphic, to, duration).SetEase(Ease::Linear).SetUpdate(ignoreTimeScale);
}
Tween UiTweens::FillAmount(Image* image, float to, float duration) {
  return Tweens::To<&Image::fillAmount, &Image::SetFillAmount>(image, to, duration);
}
Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
  return Tweens::To<&CanvasGroup::alpha, &CanvasGroup::SetAlpha>(group, alpha, duration);
}
Tween UiTweens::NormalizedPos(ScrollRect* scroll, glm::vec2 to, float duration) {
  return Tweens::To<&ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition>(scroll, to, duration);
}
Tween UiTweens::VerticalNormalizedPos(ScrollRect* scroll, float to, float duration) {
  return Tweens::To<&VerticalPos, &SetVerticalPos>(scroll, to, duration);
}
Tween UiTweens::FieldOfView(Camera* camera, float to, float duration) {
  // The field of view is reached through a member accessor instead of a getter and setter pair, so
  // the target is passed separately.
  return Tweens::To(TweenTarget(camera), AccessField<&Camera::fieldOfView>(camera), to, duration);
}
Tween UiTweens::Volume(AudioSource* source, float to, float duration) {
  return Tweens::To<&SourceVolume, &SetSourceVolume>(source, to, duration);
}

}  // namespace engine::ui
