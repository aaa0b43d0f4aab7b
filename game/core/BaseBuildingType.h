#pragma once
// The five buildings of the base-building island. Tables hold these as numbers from 1.

#include <cstdint>
#include <string>

enum class BaseBuildingType : std::int32_t {
  Castle = 1,
  Temple = 2,
  Balloon = 3,
  Statue = 4,
  Nest = 5,
};

// The member's name; the number for a value without one.
inline std::string ToString(BaseBuildingType type) {
  switch (type) {
    case BaseBuildingType::Castle:
      return "Castle";
    case BaseBuildingType::Temple:
      return "Temple";
    case BaseBuildingType::Balloon:
      return "Balloon";
    case BaseBuildingType::Statue:
      return "Statue";
    case BaseBuildingType::Nest:
      return "Nest";
  }
  return std::to_string(std::int32_t(type));
}
