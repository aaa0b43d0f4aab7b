#pragma once
// Escapes for links: the form encoding of query values and the data escape of URI parts.
// Both work on the UTF-8 bytes of the text and write upper-case hex ("%C3%BC").

#include <string>
#include <string_view>

namespace engine {

// application/x-www-form-urlencoded: letters, digits and "-_.*" stay, a blank becomes "+",
// every other byte becomes %XX.
std::string UrlFormEscape(std::string_view text);
// The converse: "+" is a blank and %XX a byte. A "%" not followed by two hex digits stays
// as it is, so a stray percent sign survives instead of failing the whole text.
std::string UrlFormUnescape(std::string_view text);

// RFC 3986 data: the unreserved letters, digits and "-_.~" stay, every other byte
// (blanks included) becomes %XX.
std::string UriDataEscape(std::string_view text);
// %XX is a byte; everything else, "+" included, stays. A bad escape stays as it is.
std::string UriDataUnescape(std::string_view text);

}  // namespace engine
