#pragma once
// The currency a trophy of the trophy cabinet counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TrophyCabnetEnum : std::int32_t {
  GoldenWool = 0,
  SpiritWool = 1,
};

// The member's name; the number for a value without one.
inline std::string ToString(TrophyCabnetEnum type) {
  switch (type) {
    case TrophyCabnetEnum::GoldenWool:
      return "GoldenWool";
    case TrophyCabnetEnum::SpiritWool:
      return "SpiritWool";
  }
  return std::to_string(std::int32_t(type));
}

// A table cell: the member's name or its number, exact case; nothing for anything else.
inline std::optional<TrophyCabnetEnum> ParseTrophyCabnetEnum(std::string_view text) {
  if (text == "GoldenWool" || text == "0") return TrophyCabnetEnum::GoldenWool;
  if (text == "SpiritWool" || text == "1") return TrophyCabnetEnum::SpiritWool;
  return std::nullopt;
}
