#pragma once
// The road vehicles' movement states and sound classes.

#include <cstdint>

enum class VehicleState : std::int32_t { Heading, Waiting, Staying, Waypoint, Ended };

// The sound class of a fleet level: below 4 Light, 4 to 6 Medium, 7 to 9 Heavy, then Future.
enum class VehicleType : std::int32_t { Light, Medium, Heavy, Future };

constexpr VehicleType VehicleTypeOfLevel(int level) {
  if (level < 4) return VehicleType::Light;
  if (level <= 6) return VehicleType::Medium;
  if (level <= 9) return VehicleType::Heavy;
  return VehicleType::Future;
}
