#include "game/core/Utility.h"

namespace {

std::u16string Scramble(const std::u16string& text, std::int32_t key) {
  const auto mask = char16_t(std::uint32_t(key) & 0xFFFF);
  std::u16string out;
  out.reserve(text.size());
  for (char16_t unit : text) out += char16_t(unit ^ mask);
  return out;
}

}  // namespace

std::u16string Utility::Encrypt(const std::u16string& text, std::int32_t key) { return Scramble(text, key); }

std::u16string Utility::EncryptQTV(const std::u16string& text, std::int32_t key) { return Scramble(text, key); }
