#pragma once
// The platforms a sponsor row of the data tables is meant for.

#include <cstdint>
#include <string>

enum class Platforms : std::int32_t {
  All = 0,
  Android = 1,
  iOS = 2,
};

// The member's name; the number for a value without one.
inline std::string ToString(Platforms platform) {
  switch (platform) {
    case Platforms::All:
      return "All";
    case Platforms::Android:
      return "Android";
    case Platforms::iOS:
      return "iOS";
  }
  return std::to_string(std::int32_t(platform));
}
