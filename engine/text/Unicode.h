#pragma once
// Code-point helpers for laying text out: UTF-8 to and from UTF-32, and the character
// classes that wrapping, shaping and font choice ask about.

#include <string>
#include <string_view>

#include "engine/core/Text.h"

namespace engine::Unicode {

// Malformed UTF-8 gives U+FFFD per broken sequence, as Utf8ToUtf16 does.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
using engine::AppendUtf8;  // from engine/core/Text.h

// Arabic vowel marks (harakat and the superscript alef): not shown in shaped text.
bool IsArabicMark(char32_t c);
// Characters with no picture of their own (bidi controls, joiners, the byte-order mark):
// they steer shaping and ordering, then are left out of what is drawn.
bool IsInvisible(char32_t c);
// Spaces a line may break after.
bool IsBreakingSpace(char32_t c);
// Chinese, Japanese and Korean script and punctuation: a line may break between two of them.
bool IsCjk(char32_t c);
// Closing punctuation and small kana that must not begin a line, and opening brackets that
// must not end one.
bool IsNoBreakBefore(char32_t c);
bool IsNoBreakAfter(char32_t c);
// Explicit line breaks ("\n" and the Unicode line and paragraph separators).
bool IsLineBreak(char32_t c);

}  // namespace engine::Unicode
