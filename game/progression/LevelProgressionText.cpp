/*
 * Raises UTF-8 text to capitals without a locale. ToUpper decodes one code point at a time, maps
 * it through UpperOf and encodes the result again with Append; bytes that do not decode are copied
 * through.
 */
#include "game/progression/LevelProgressionText.h"

namespace level_progression_text {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  // Kept apart from the range above because 0xFF - 0x20 would give 0xDF, which is ß.
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: pairs of capital and small letter, the small one second.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
  // Here the capitals are the odd numbers, the reverse of the ranges above: 0x17C (ż) is even and
  // becomes 0x17B (Ż).
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
  if (c == 0x131) return U'I';  // dotless i
  // Greek (final sigma to sigma) and Cyrillic.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

namespace {

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUpper(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The length is tested before the following bytes are read, so a sequence cut off at the end
    // of the text never reads past it.
    bool valid = length != 0 && i + length <= utf8.size();
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong and surrogate forms are not valid either; such bytes are copied as they are.
    if (valid && ((length == 2 && c < 0x80) || (length == 3 && c < 0x800) || (length == 4 && c < 0x10000) ||
                  (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
      valid = false;
    if (!valid) {
      // Just one byte is skipped, so decoding resumes at the very next one: C3 61 gives C3
      // unchanged, then a raised to A.
      out += utf8[i];
      ++i;
      continue;
    }
    Append(out, UpperOf(c));
    i += length;
  }
  return out;
}

}  // namespace level_progression_text
