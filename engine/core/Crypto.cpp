/*
 * Wraps OpenSSL for AES-128-CBC, MD5 and random bytes, and does Base64 by hand. The cipher calls
 * share a pattern: check the length, create a context, initialise, update, finalise, then trim the
 * buffer to what was written. Library failures are thrown as CryptoError, while malformed Base64
 * gives an empty optional. No state is kept between calls; the decode table is a compile-time
 * constant.
 */
#include "engine/core/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace engine {

namespace {

// Lets unique_ptr free the context on each way out, including the throws between setup and
// finalisation.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext NewContext() {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError("the cipher context could not be created");
  return ctx;
}

// OpenSSL counts in int; the tables are far smaller, but a huge input must not wrap.
int CheckedLength(std::size_t size) {
  // One block is held back from the limit because padding can make the output up to 16 bytes
  // longer than the input.
  if (size > std::size_t(INT_MAX) - Crypto::kAesBlockSize) throw CryptoError("the input is too large to encipher");
  return int(size);
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0..63 for alphabet characters, kSkip for blanks and line breaks, kPad for "=", kBad else.
constexpr std::uint8_t kSkip = 0xFD, kPad = 0xFE, kBad = 0xFF;
// Has an entry for all 256 byte values, so the decoder can index it with any input byte without a
// range check. Everything starts as kBad and the accepted characters then overwrite their entries.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kBad;
  for (std::uint8_t i = 0; i < 64; ++i) table[std::uint8_t(kAlphabet[i])] = i;
  table[std::uint8_t(' ')] = table[std::uint8_t('\t')] = table[std::uint8_t('\r')] = table[std::uint8_t('\n')] = kSkip;
  table[std::uint8_t('=')] = kPad;
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

Bytes Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key, const AesKey& iv) {
  const int length = CheckedLength(plain.size());
  CipherContext ctx = NewContext();
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1)
    throw CryptoError("the cipher could not be set up");
  // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes of plain text become 32.
  Bytes out(plain.size() + kAesBlockSize);
  int written = 0, finalWritten = 0;
  // Update writes only complete blocks; Final pads what is left and appends it, so its output must
  // start right after the bytes already written.
  if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), length) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1)
    throw CryptoError("the text could not be enciphered");
  out.resize(std::size_t(written) + std::size_t(finalWritten));
  return out;
}

Bytes Crypto::AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key, const AesKey& iv) {
  if (cipher.empty() || cipher.size() % kAesBlockSize != 0)
    throw CryptoError("the ciphertext length is not a whole number of blocks");
  const int length = CheckedLength(cipher.size());
  CipherContext ctx = NewContext();
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1)
    throw CryptoError("the cipher could not be set up");
  Bytes out(cipher.size() + kAesBlockSize);
  int written = 0, finalWritten = 0;
  if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, cipher.data(), length) != 1)
    throw CryptoError("the ciphertext could not be deciphered");
  // Update holds back the last block because its padding must be checked and removed; Final does
  // that, and nothing is returned to the caller if it fails.
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1)
    throw CryptoError("the padding of the ciphertext is invalid");
  out.resize(std::size_t(written) + std::size_t(finalWritten));
  return out;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups of three, each giving four characters, so the string need not grow.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Packs three bytes into 24 bits and cuts them into four 6-bit indexes: 1, 2, 3 gives "AQID".
    const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits and "=" marks their places: a single byte 1 gives
    // "AQ==", and two bytes end in one "=".
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
  // An upper bound, since four characters give at most three bytes; skipped characters and padding
  // only lower the count, and the final resize trims it.
  Bytes out(text.size() / 4 * 3 + 3);
  std::size_t written = 0;
  std::uint32_t group = 0;
  int inGroup = 0;  // characters of the current group of four
  int padding = 0;  // "=" seen; after a padded group only blanks may follow
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    // Whole groups of four letters, the common case, four at a time. Every special code
    // (blank, "=", stray) has one of the top two bits set; letters have neither.
    if (inGroup == 0 && padding == 0) {
      while (end - p >= 4) {
        const std::uint32_t a = kDecode[p[0]], b = kDecode[p[1]], c = kDecode[p[2]], d = kDecode[p[3]];
        // Leaves p at the start of this group, so the loop below handles it character by
        // character; the fast path resumes once that group is complete.
        if ((a | b | c | d) & 0xC0) break;
        const std::uint32_t v = a << 18 | b << 12 | c << 6 | d;
        out[written] = std::uint8_t(v >> 16);
        out[written + 1] = std::uint8_t(v >> 8);
        out[written + 2] = std::uint8_t(v);
        written += 3;
        p += 4;
      }
      if (p >= end) break;
    }
    const std::uint8_t code = kDecode[*p++];
    if (code == kSkip) continue;
    if (code == kBad) return std::nullopt;
    if (code == kPad) {
      // "=" may stand only in the last one or two places of the final group.
      if (inGroup < 2) return std::nullopt;
      ++padding;
    } else {
      // A letter after "=" is refused, both inside the padded group and after it.
      if (padding > 0) return std::nullopt;
      group = group << 6 | code;
    }
    if (++inGroup == 4) {
      // Moves the bits up to where a full group would have them. For "AQ==" the two letters give
      // 16, shifted by 12 to 65536, whose top byte is 1; the padding count then decides how many
      // bytes are kept.
      group <<= 6 * padding;
      out[written++] = std::uint8_t(group >> 16);
      if (padding < 2) out[written++] = std::uint8_t(group >> 8);
      if (padding < 1) out[written++] = std::uint8_t(group);
      group = 0;
      inGroup = 0;
    }
  }
  // A group left incomplete means that the characters were not a multiple of four.
  if (inGroup != 0) return std::nullopt;
  out.resize(written);
  return out;
}

std::string Crypto::Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw CryptoError("the MD5 digest could not be computed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // The high half of each byte comes first, so 10 is written as "0a".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

Bytes Crypto::RandomBytes(std::size_t count) {
  Bytes out(count);
  // RAND_bytes takes an int count, so larger requests are refused before the cast; a count of zero
  // returns an empty result without calling it.
  if (count > std::size_t(INT_MAX) || (count > 0 && RAND_bytes(out.data(), int(count)) != 1))
    throw CryptoError("no secure random bytes are available");
  return out;
}

}  // namespace engine
