#pragma once
// Easing functions: the shape of a tween's progress, f(0) = 0 and f(1) = 1. Back overshoots
// by `overshoot` (1.70158 by default, about 10 %); Bounce bounces off the end value (Out) or
// the start value (In). Curve eases by a keyed AnimationCurve (set through SetEase(curve)).
// A tween that names no ease uses OutQuad.

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Curve,  // set by SetEase(const AnimationCurve&); evaluates as Linear without a curve
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

// The eased value of t (t in [0, 1]; values outside are extrapolated by the formula).
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);
std::string_view EaseName(Ease ease);

}  // namespace engine
