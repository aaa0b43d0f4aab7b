/*
 * Wraps OpenSSL and the engine's crypto helpers so that digests, derived keys and random bytes
 * come out as printable text. The digest functions fill a fixed buffer and pass it through Hex,
 * and throw when OpenSSL reports failure, so a caller never receives a partial digest. The
 * functions share no state.
 */
#include "server/Hashing.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "engine/core/Crypto.h"

namespace server {

namespace {

// Writes the high half of each byte first: 0x3A becomes "3a", or "3A" with `upper`.
std::string Hex(const unsigned char* bytes, std::size_t count, bool upper = false) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out(count * 2, '0');
  for (std::size_t i = 0; i < count; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0x0F];
  }
  return out;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, length);
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
            message.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return Hex(digest, length);
}

std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, int rounds) {
  unsigned char key[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                        int(salt.size()), rounds, EVP_sha256(), sizeof key, key) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return Hex(key, sizeof key);
}

std::string Base64UrlEncode(std::string_view bytes) {
  std::string text = engine::Crypto::Base64Encode(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return text;
}

// The text is longer than `count`: 16 bytes give 22 characters once the padding is gone.
std::string RandomToken(std::size_t count) {
  const engine::Bytes bytes = engine::Crypto::RandomBytes(count);
  return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string RandomHex(std::size_t digits) {
  // Rounds up to whole bytes, since one byte gives two digits: 5 digits take 3 bytes, whose 6
  // digits are cut to 5.
  const engine::Bytes bytes = engine::Crypto::RandomBytes((digits + 1) / 2);
  return Hex(bytes.data(), bytes.size(), /*upper=*/true).substr(0, digits);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same number of bytes from both sides, so texts of different lengths
  // must be turned away first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
