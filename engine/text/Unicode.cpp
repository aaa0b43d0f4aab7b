/*
 * Decodes and encodes UTF-8 and sorts characters into the classes that shaping and line breaking
 * ask about. The class tests are stateless and may overlap, so callers decide which one takes
 * precedence.
 */
#include "engine/text/Unicode.h"

#include "engine/core/Text.h"

namespace engine::Unicode {

std::u32string DecodeUtf8(std::string_view text) {
  // The UTF-16 decoder already gives one U+FFFD per broken sequence; pairing its
  // surrogates back up keeps that rule in one place.
  const std::u16string utf16 = Utf8ToUtf16(text);
  std::u32string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    // Checks that a next unit exists before reading it. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600; a surrogate without its partner is passed on as it is.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      out += char32_t(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
      ++i;
    } else {
      out += char32_t(unit);
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) engine::AppendUtf8(out, c);
  return out;
}

bool IsArabicMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Zero-width characters, direction controls and the byte order mark. U+FEFF matters for Arabic
// too: it fills the second place of a joined lam-alef, which must neither take width nor be drawn.
bool IsInvisible(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || c == 0x061C;
}

// U+2007 is left out of the range because it is a no-break space, as are U+00A0 and U+202F.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x2006) || c == 0x2008 || c == 0x2009 || c == 0x200A; }

// Hangul is included, so Korean text may also break between syllables.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) ||   // radicals
         (c >= 0x3000 && c <= 0x303F) ||   // CJK punctuation
         (c >= 0x3040 && c <= 0x30FF) ||   // hiragana, katakana
         (c >= 0x3100 && c <= 0x31FF) ||   // bopomofo, katakana extensions
         (c >= 0x3200 && c <= 0x4DBF) ||   // enclosed, compatibility, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// Closing punctuation, small kana and similar signs that should not start a line. The ASCII ones
// matter where they follow a CJK character, as in "中)".
bool IsNoBreakBefore(char32_t c) {
  switch (c) {
    case U'、': case U'。': case U'，': case U'．': case U'：': case U'；': case U'！': case U'？':
    case U'）': case U'」': case U'』': case U'】': case U'〉': case U'》': case U'〕': case U'］': case U'｝':
    case U'ー': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ':
    case U'ょ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ':
    case U'ョ': case U'…': case U'・': case U'々': case U'%': case U')': case U']': case U'}': case U',':
    case U'.': case U'!': case U'?': case U':': case U';':
      return true;
    default:
      return false;
  }
}

// Opening brackets, which stay with what they enclose: "（中" is not split.
bool IsNoBreakAfter(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'〈': case U'《': case U'〔': case U'［': case U'｛':
    case U'(': case U'[': case U'{':
      return true;
    default:
      return false;
  }
}

// A carriage return is not a break here; LayoutText removes it, so "\r\n" counts once.
bool IsLineBreak(char32_t c) { return c == U'\n' || c == 0x2028 || c == 0x2029; }

}  // namespace engine::Unicode
