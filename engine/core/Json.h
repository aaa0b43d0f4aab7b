#pragma once
// JSON values for the game and the back end. Objects keep their members in the order they
// were read or added, so a text read and written again keeps its layout and what a test
// or a server expects to see first comes first.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// The value of a JSON text; nothing for a text that is not JSON (never throws).
inline std::optional<Json> TryParseJson(std::string_view text) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// Compact text; invalid UTF-8 in strings becomes U+FFFD instead of failing the whole dump.
inline std::string ToJsonText(const Json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
