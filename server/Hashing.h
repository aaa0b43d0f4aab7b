#pragma once
// Digests and secrets of the back end: SHA-256, HMAC-SHA256, salted PBKDF2-HMAC-SHA256 and
// random tokens in Base64url. Everything secret is kept only as its digest.

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// SHA-256 of the bytes, as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
// HMAC-SHA256 of `message` under `key`, as 64 lowercase hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view message);
// PBKDF2-HMAC-SHA256 of `password` with `salt`, 32 bytes as 64 lowercase hexadecimal digits.
std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, int rounds);

// Base64 with the URL alphabet ("-", "_") and no padding.
std::string Base64UrlEncode(std::string_view bytes);
// `count` bytes from the system's secure source, in Base64url.
std::string RandomToken(std::size_t count);
// `digits` random hexadecimal digits, upper case.
std::string RandomHex(std::size_t digits);

// Equal texts, compared in a time that does not depend on where they first differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

inline constexpr int kPasswordRounds = 100'000;

}  // namespace server
