/*
 * Converts between UTF-8 and UTF-16, compares words without regard to ASCII case, and upper-cases
 * through ICU. ToUpper decodes to UTF-16, the form ICU works on, and encodes the result again with
 * Utf16ToUtf8, which writes each code point through AppendUtf8. Broken input turns into U+FFFD
 * during decoding, so ICU receives well-formed text.
 */
#include "engine/core/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace engine {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC splits into 4, 6 and 6 bits and gives the bytes E2 82 AC.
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

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input, as no byte yields more than one UTF-16 unit: four bytes make two units,
  // a broken byte makes one.
  out.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += char16_t(lead);
      ++i;
      continue;
    }
    // The length of the sequence and the allowed range of its second byte, which is what
    // rules out overlong forms, surrogates and values above U+10FFFF.
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      // After E0, a second byte below A0 would encode a value under U+0800, which fits in two
      // bytes.
      if (lead == 0xE0) low = 0xA0;
      // After ED, a second byte above 9F would give a surrogate, D800 to DFFF.
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      // A smaller second byte would mean a value under U+10000, which fits in three bytes.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 1; k < length; ++k, ++j) {
      // The zero stands in for a byte past the end, so a cut-short sequence ends the loop without
      // reading beyond the text.
      const unsigned char next = j < n ? static_cast<unsigned char>(text[j]) : 0;
      const unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
      if (j >= n || next < min || next > max) {
        complete = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!complete) {
      out += kReplacement;  // the valid prefix is consumed, the offending byte starts afresh
      // E2 82 41 gives one U+FFFD and then the letter A, because j stopped at 41.
      i = j;
      continue;
    }
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
      // DE00.
      code -= 0x10000;
      out += char16_t(0xD800 + (code >> 10));
      out += char16_t(0xDC00 + (code & 0x3FF));
    } else {
      out += char16_t(code);
    }
    i = j;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600. The extra step of i then
      // passes over the low half.
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // Only a half without its partner gets here, since the branch above takes whole pairs.
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[i];
    // Only the text is folded, so a capital in lowerPrefix would never match.
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view text, std::string_view lowerWord) {
  return text.size() == lowerWord.size() && StartsWithNoCase(text, lowerWord);
}

namespace Text {

std::string ToUpper(std::string_view utf8) {
  const std::u16string source = Utf8ToUtf16(utf8);
  if (source.empty()) return {};
  // Full case mapping can lengthen the text (one letter to up to three); a second call
  // with the size ICU asks for covers any text.
  std::u16string upper(source.size() + source.size() / 2 + 4, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strToUpper(reinterpret_cast<UChar*>(upper.data()), int32_t(upper.size()),
                                        reinterpret_cast<const UChar*>(source.data()), int32_t(source.size()), "",
                                        &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      upper.assign(std::size_t(length), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return Utf16ToUtf8(source);  // nothing better to show than the text itself
    // Drops the spare units, which would otherwise be encoded as trailing NUL bytes.
    upper.resize(std::size_t(length));
    return Utf16ToUtf8(upper);
  }
  return Utf16ToUtf8(source);
}

}  // namespace Text

}  // namespace engine
