#pragma once
// Helpers every subsystem shares. Static members only; nothing creates a Utility.

#include <cstdint>
#include <string>

class Utility {
 public:
  Utility() = delete;

  // --- Save-store scramblers ---
  // Unit i of the result is unit i of text XOR the key's low 16 bits (the high bits do not
  // count). Its own inverse; the empty text stays empty. EncryptQTV is the same algorithm
  // kept as a separate operation for the migration marker.
  static std::u16string Encrypt(const std::u16string& text, std::int32_t key);
  static std::u16string EncryptQTV(const std::u16string& text, std::int32_t key);
};
