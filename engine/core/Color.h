/*
 * Holds the two colour forms and the arithmetic on the floating one. The operators work on each
 * channel, alpha included, and do not clamp, so intermediate results may leave 0..1 until
 * ToColor32 brings them back into range.
 */
#pragma once
// Colours: floating RGBA in [0, 1] for drawing and tweening, 8-bit RGBA for pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  // Explicit, so the change from bytes to floats is visible at the call. Dividing by 255 maps 255
  // to exactly 1, and ToColor32 recovers the same bytes.
  constexpr explicit Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing for anything else.
  static std::optional<Color> FromHex(std::string_view text);
  // "RRGGBBAA", upper case.
  std::string ToHex() const;
  Color32 ToColor32() const;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color Lerp(const Color& from, const Color& to, float t);
  static Color LerpUnclamped(const Color& from, const Color& to, float t);

  // Alpha is scaled too: opaque white times 0.5 is half-transparent grey. Use WithAlpha afterwards
  // to keep a chosen opacity.
  friend constexpr Color operator*(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  // Compares floats exactly, so colours reached by different arithmetic may differ even when their
  // bytes match.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
