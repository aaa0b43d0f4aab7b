#pragma once
// Upper case for the wool names the level page and the celebration show, in every language
// of the table: Latin letters (the accented ones and Polish ones too), Greek and Cyrillic are
// raised; scripts without case (Chinese, Japanese, Arabic), letters whose capital is longer
// (German ß) and bytes that are not valid UTF-8 pass unchanged.

#include <string>
#include <string_view>

namespace level_progression_text {

// The capital of one code point, or the code point itself.
char32_t UpperOf(char32_t c);

std::string ToUpper(std::string_view utf8);

}  // namespace level_progression_text
