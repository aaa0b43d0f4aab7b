/*
 * Turns table text into Base64 of AES-CBC ciphertext and back, with one process-wide key and IV
 * held in State(). Encrypt fills a missing key or IV with random bytes, folds the text to ASCII,
 * enciphers and encodes it; Decrypt runs the path backwards and throws when either is missing. A
 * generated key or IV stays in State(), so a later Decrypt can read what that Encrypt wrote until
 * SetKey, SetIV or Reset changes the pair.
 */
#include "game/core/CryptoString.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#ifndef MARROWBY_TABLE_CACHE_KEY
#error "MARROWBY_TABLE_CACHE_KEY (the data-table cache key) must be defined by the build"
#endif
// sizeof counts the terminating zero, hence 17 for 16 characters. BuildKey copies without a bounds
// check and relies on this length.
static_assert(sizeof(MARROWBY_TABLE_CACHE_KEY) == 17, "the data-table cache key is 16 characters");

namespace {

struct Keys {
  std::optional<CryptoString::KeyBytes> key;
  std::optional<CryptoString::KeyBytes> iv;
};

CryptoString::KeyBytes BuildKey() {
  constexpr std::string_view text = MARROWBY_TABLE_CACHE_KEY;
  CryptoString::KeyBytes bytes{};
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

Keys& State() {
  // Built on the first call, so code that runs during static initialisation can already use the
  // keys.
  static Keys keys{BuildKey(), BuildKey()};
  return keys;
}

CryptoString::KeyBytes RandomKey() {
  const engine::Bytes random = engine::Crypto::RandomBytes(engine::Crypto::kAesBlockSize);
  CryptoString::KeyBytes bytes{};
  std::copy(random.begin(), random.end(), bytes.begin());
  return bytes;
}

// Length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot lead one.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

std::vector<std::uint8_t> AsciiBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = std::uint8_t(text[i]);
    if (byte < 0x80) {
      bytes.push_back(byte);
      ++i;
      continue;
    }
    // One character, one "?": a whole well-formed sequence is skipped together.
    std::size_t length = SequenceLength(byte);
    if (length == 0 || i + length > text.size() ||
        !std::all_of(text.begin() + std::ptrdiff_t(i) + 1, text.begin() + std::ptrdiff_t(i + length),
                     [](char c) { return IsContinuation(std::uint8_t(c)); }))
      length = 1;
    bytes.push_back(std::uint8_t('?'));
    i += length;
  }
  return bytes;
}

const CryptoString::KeyBytes& Required(const std::optional<CryptoString::KeyBytes>& bytes) {
  if (!bytes) throw engine::CryptoError("savedKey and savedIV must be non-null.");
  return *bytes;
}

}  // namespace

std::optional<CryptoString::KeyBytes> CryptoString::Key() { return State().key; }
void CryptoString::SetKey(std::optional<KeyBytes> key) { State().key = key; }
std::optional<CryptoString::KeyBytes> CryptoString::IV() { return State().iv; }
void CryptoString::SetIV(std::optional<KeyBytes> iv) { State().iv = iv; }
void CryptoString::Reset() { State() = Keys{BuildKey(), BuildKey()}; }

void CryptoString::RdGenerateSecretKey() {
  if (!State().key) State().key = RandomKey();
}
void CryptoString::RdGenerateSecretInitVector() {
  if (!State().iv) State().iv = RandomKey();
}

std::string CryptoString::Encrypt(std::string_view originalStr) {
  RdGenerateSecretKey();
  RdGenerateSecretInitVector();
  const std::vector<std::uint8_t> plain = AsciiBytes(originalStr);
  return engine::Crypto::Base64Encode(
      engine::Crypto::AesCbcEncrypt(plain, Required(State().key), Required(State().iv)));
}

std::string CryptoString::Decrypt(std::string_view encryptedStr) {
  const KeyBytes& key = Required(State().key);
  const KeyBytes& iv = Required(State().iv);
  const std::optional<engine::Bytes> cipher = engine::Crypto::Base64Decode(encryptedStr);
  if (!cipher) throw engine::CryptoError("the input is not a valid Base64 text");
  const engine::Bytes plain = engine::Crypto::AesCbcDecrypt(*cipher, key, iv);
  // Takes the size explicitly, so a zero byte in the middle does not end the text.
  std::string text(reinterpret_cast<const char*>(plain.data()), plain.size());
  // Tables are ASCII: one pass that the compiler can widen tells, and only then replace.
  std::uint8_t high = 0;
  // The OR of the bytes has its top bit set exactly when at least one byte does: 41 with C3 gives
  // C3, 41 with 5A gives 5B.
  for (const std::uint8_t byte : plain) high |= byte;
  if (high & 0x80)
    for (char& c : text)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return text;
}
