/*
 * Escapes and unescapes text for links, one byte at a time. The two escapers share AppendEscaped
 * and differ in the punctuation they keep and in how they write a blank; the two unescapers share
 * Unescape and differ only in how they read "+".
 */
#include "engine/core/UrlEscape.h"

namespace engine {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Compares ASCII ranges directly, so the locale has no say and bytes from 0x80 up get escaped.
bool IsAlphaNumeric(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  // Byte 0xFC gives "%FC". The unsigned type keeps the shifted value within 0 to 15.
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

std::string Unescape(std::string_view text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits have to lie inside the text; in "%4" the sign is copied as it is.
    if (c == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += char(high * 16 + low);
        // Steps over the digits just used, so nothing is decoded twice: "%2541" becomes "%41".
        i += 2;
        continue;
      }
    }
    out += plusIsBlank && c == '+' ? ' ' : c;
  }
  return out;
}

}  // namespace

std::string UrlFormEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '*')
      out += ch;
    else if (c == ' ')
      out += '+';
    else
      AppendEscaped(out, c);
  }
  return out;
}

std::string UriDataEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '~')
      out += ch;
    else
      AppendEscaped(out, c);
  }
  return out;
}

std::string UrlFormUnescape(std::string_view text) { return Unescape(text, true); }
std::string UriDataUnescape(std::string_view text) { return Unescape(text, false); }

}  // namespace engine
