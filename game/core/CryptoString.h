#pragma once
// The cipher of the cached copy of the data tables: AES-128-CBC with PKCS #7 padding over
// the ASCII bytes of the text, written as Base64. Key and IV are both the 16 bytes of the
// build's cache key (the back end writes that format). Neither is ever logged.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Crypto.h"

class CryptoString {
 public:
  CryptoString() = delete;

  using KeyBytes = engine::Crypto::AesKey;

  // The key and IV in use; nothing when a test has taken them away.
  static std::optional<KeyBytes> Key();
  static void SetKey(std::optional<KeyBytes> key);
  static std::optional<KeyBytes> IV();
  static void SetIV(std::optional<KeyBytes> iv);
  // Both back to the build's cache key (start-up state; tests).
  static void Reset();

  // The Base64 text of the enciphered ASCII bytes of originalStr; every character outside
  // ASCII (one UTF-8 sequence, or one stray byte) becomes one "?".
  static std::string Encrypt(std::string_view originalStr);
  // The text whose enciphered form encryptedStr is, one character per deciphered byte (bytes
  // outside ASCII read as "?"). Blanks and line breaks in the Base64 text are skipped.
  // Throws engine::CryptoError for text that is not Base64, a ciphertext of a malformed
  // length or final block, or a missing key or IV.
  static std::string Decrypt(std::string_view encryptedStr);

  // When the key (or IV) is missing, a fresh random one is taken into it; otherwise nothing.
  // Encrypt calls both first.
  static void RdGenerateSecretKey();
  static void RdGenerateSecretInitVector();
};
