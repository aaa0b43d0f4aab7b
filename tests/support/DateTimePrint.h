#pragma once
// Readable gtest failure output for date-times.

#include <ostream>

#include "engine/core/DateTime.h"

namespace engine {
inline void PrintTo(const DateTime& value, std::ostream* out) {
  *out << value.Year() << "-" << value.Month() << "-" << value.Day() << " " << value.Hour() << ":" << value.Minute()
       << ":" << value.Second() << " (ticks " << value.Ticks() << ", kind " << int(value.Kind()) << ")";
}
}  // namespace engine
