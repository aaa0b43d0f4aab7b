/*
 * Converts colours between floats, bytes and hex text, and blends them. Hex text passes through
 * Color32 in both directions, so ToHex clamps and rounds just as ToColor32 does.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Clamps first so that values outside 0..1 cannot wrap in the byte; 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = std::uint8_t(hi * 16 + lo);
  }
  return Color(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string Color::ToHex() const {
  Color32 c = ToColor32();
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

Color32 Color::ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color Color::Lerp(const Color& from, const Color& to, float t) {
  return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

// A t outside 0..1 extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine
