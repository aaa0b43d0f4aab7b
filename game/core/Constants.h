#pragma once
// Fixed values of the game: limits, world positions and preference-key names.

#include <cstdint>

class Constants {
 public:
  // Save-store scrambler constants. Only the low 16 bits take part; with them every ASCII
  // unit maps outside ASCII and outside the UTF-16 surrogate range, so scrambled keys
  // never meet the raw keys that settings write directly.
  static constexpr std::int32_t kDatabaseEncryptionKey = 0x5A3C71B4;
  static constexpr std::int32_t kQTVEncryptionKey = 0x2E9F4C6B;
};
