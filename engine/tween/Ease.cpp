/*
 * Maps a tween's linear progress to eased progress, one closed formula per Ease value, and gives
 * each value a printable name. EaseValue keeps no state, and its overshoot s matters to the three
 * Back cases alone. The bounce cases all rest on OutBounce, which the In and InOut forms mirror or
 * halve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;

// Four parabolas of equal steepness; the added constants lift each later arc so that it meets 1 at
// its edges. At t = 0.5 the second arc applies: t becomes about -0.0455, and the result is about
// 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
}  // namespace

float EaseValue(Ease ease, float t, float s) {
  switch (ease) {
    case Ease::Linear:
    case Ease::Curve: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    // fmax keeps a t slightly outside 0 to 1 from handing sqrt a negative number, which would give
    // NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
      float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
    }
    // Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;  // keeps the overshoot of each half about that of In and Out
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
      u -= 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  static constexpr std::string_view names[] = {
      "Linear",   "InSine",    "OutSine",    "InOutSine", "InQuad",  "OutQuad",  "InOutQuad",
      "InCubic",  "OutCubic",  "InOutCubic", "InCirc",    "OutCirc", "InOutCirc", "InBack",
      "OutBack",  "InOutBack", "InBounce",   "OutBounce", "InOutBounce", "Curve"};
  // The enum value is the index, so the table must keep the enum's order; a value past its end
  // reads as Linear.
  auto i = std::size_t(ease);
  return i < std::size(names) ? names[i] : "Linear";
}

}  // namespace engine
