#pragma once
// Ciphers and digests: AES-128 in CBC mode with PKCS #7 padding, Base64 (standard alphabet,
// "=" padding) and MD5. Callers pass and receive plain bytes; no key or text is logged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// A cipher operation that could not be done: a malformed ciphertext or a library failure.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Crypto {
 public:
  Crypto() = delete;

  static constexpr std::size_t kAesBlockSize = 16;
  using AesKey = std::array<std::uint8_t, kAesBlockSize>;

  // Always at least one block: a whole block of padding follows a plain text whose length
  // is already a multiple of 16, the empty text included.
  static Bytes AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key, const AesKey& iv);
  // Throws CryptoError when the length is not a positive multiple of 16 or the final block's
  // padding is not PKCS #7 (which is also what a wrong key or IV usually gives).
  static Bytes AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key, const AesKey& iv);

  // Lines are never wrapped.
  static std::string Base64Encode(std::span<const std::uint8_t> bytes);
  // Blanks and line breaks (space, tab, CR, LF) anywhere are skipped. Nothing for any other
  // character outside the alphabet, a count of the remaining characters that is not a
  // multiple of four, or padding other than one or two "=" closing the text.
  static std::optional<Bytes> Base64Decode(std::string_view text);

  // MD5 of the bytes of text, as 32 lowercase hexadecimal digits.
  static std::string Md5Hex(std::string_view text);

  // Bytes from the operating system's secure random source; throws CryptoError on failure.
  static Bytes RandomBytes(std::size_t count);
};

}  // namespace engine
