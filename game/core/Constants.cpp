#include "game/core/Constants.h"

namespace {
// Every ASCII unit XOR the constant's low 16 bits must land outside ASCII and outside the
// surrogate range.
constexpr bool ScramblesAsciiSafely(std::int32_t constant) {
  for (std::uint32_t unit = 0; unit < 0x80; ++unit) {
    std::uint32_t out = (unit ^ std::uint32_t(constant)) & 0xFFFF;
    if (out < 0x80 || (out >= 0xD800 && out <= 0xDFFF)) return false;
  }
  return true;
}
}  // namespace

static_assert(ScramblesAsciiSafely(Constants::kDatabaseEncryptionKey));
static_assert(ScramblesAsciiSafely(Constants::kQTVEncryptionKey));
static_assert((Constants::kDatabaseEncryptionKey & 0xFFFF) != (Constants::kQTVEncryptionKey & 0xFFFF),
              "the two constants must scramble differently");
