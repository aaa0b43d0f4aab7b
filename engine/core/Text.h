#pragma once
// Conversions between UTF-8 (the game's strings) and UTF-16 (the preferences store's text).
// Malformed input never throws: each broken sequence becomes U+FFFD. Also the ASCII
// letter-case comparisons that schemes and host names are read with.

#include <string>
#include <string_view>

namespace engine {

// Every maximal ill-formed subsequence (a stray continuation byte, a cut-short sequence,
// an overlong form, an encoded surrogate, a value above U+10FFFF) gives one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// Lone surrogates give U+FFFD; pairs give their code point.
std::string Utf16ToUtf8(std::u16string_view text);

// Appends one code point as UTF-8; a surrogate or a value above U+10FFFF gives U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// Whether the text starts with (or is) the lowercase ASCII word in any letter case
// ("HTTPS://" starts with "https://").
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix);
bool EqualsNoCase(std::string_view text, std::string_view lowerWord);

namespace Text {

// Upper case by Unicode's full case mapping in the root locale, so a letter whose capital is
// longer grows ("Straße" gives "STRASSE"); scripts without case pass unchanged, and a broken
// UTF-8 sequence gives U+FFFD.
std::string ToUpper(std::string_view utf8);

}  // namespace Text

}  // namespace engine
