/*
 * Checks the Crypto helpers against results obtained elsewhere: AES-CBC against the openssl
 * command line, Base64 and MD5 against their RFC vectors. Round trips then cover lengths and byte
 * values that the fixed vectors miss, and tables of malformed input pin down what is refused. The
 * two decoders refuse differently: AES throws CryptoError, while Base64 returns an empty optional.
 * Small helpers turn text into bytes, keys and hex so that the expectations stay readable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Crypto.h"

namespace {

using engine::Bytes;
using engine::Crypto;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The text must not be longer than the key, since the copy has no bound of its own; a shorter one
// leaves the rest zero.
Crypto::AesKey KeyOf(std::string_view text) {
  Crypto::AesKey key{};
  std::copy(text.begin(), text.end(), key.begin());
  return key;
}

const Crypto::AesKey kKey = KeyOf("zubqk7vorelint39");

// Made once with: printf '[SNOW],,,,\nmin,max,minLife,maxLife\n30,60,10,20\n[END]\n' |
//   openssl enc -aes-128-cbc -K 7a7562716b37766f72656c696e743339 -iv 7a7562716b37766f72656c696e743339
constexpr const char* kKnownPlain = "[SNOW],,,,\nmin,max,minLife,maxLife\n30,60,10,20\n[END]\n";
// The 53 bytes of plain text are padded to 64, which makes 128 hex digits.
constexpr const char* kKnownCipherHex =
    "bfcf7f6a0a3a35e576debc23dd47bf89c7d8bc40768cff462836e3b69cebe75d"
    "454808e0fde0c95853e543f48ed9f91770e21c20166c39fc1b3f1c194dcad616";
// The same with the empty plain text: one block of padding.
constexpr const char* kEmptyCipherHex = "d85c0ca630a2803efce3cdb10e1928d2";

TEST(Crypto, AesMatchesTheOpensslCommandLine) {
  EXPECT_EQ(Hex(Crypto::AesCbcEncrypt(Of(kKnownPlain), kKey, kKey)), kKnownCipherHex);
  EXPECT_EQ(Hex(Crypto::AesCbcEncrypt({}, kKey, kKey)), kEmptyCipherHex);
  const Bytes cipher = Crypto::AesCbcEncrypt(Of(kKnownPlain), kKey, kKey);
  EXPECT_EQ(Text(Crypto::AesCbcDecrypt(cipher, kKey, kKey)), kKnownPlain);
}

TEST(Crypto, AesRoundTripsEveryLengthAroundABlock) {
  // The lengths lie on both sides of one and two blocks, where padding goes wrong first.
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u}) {
    SCOPED_TRACE(length);
    const Bytes plain(length, 0x5A);
    const Bytes cipher = Crypto::AesCbcEncrypt(plain, kKey, kKey);
    // 15 bytes fill up to 16, but 16 bytes grow to 32: a full last block is followed by a whole
    // block of padding, so that the decrypter can always strip some.
    EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16);  // always a padding block's worth
    EXPECT_EQ(Crypto::AesCbcDecrypt(cipher, kKey, kKey), plain);
  }
}

TEST(Crypto, AesRefusesMalformedCiphertext) {
  const Bytes cipher = Crypto::AesCbcEncrypt(Of(kKnownPlain), kKey, kKey);
  Bytes shortened(cipher.begin(), cipher.end() - 1);
  Bytes tampered = cipher;
  tampered.back() ^= 0x01;  // breaks the final block's padding
  struct Case {
    const char* name;
    Bytes cipher;
    Crypto::AesKey key;
  } cases[] = {
      {"empty", {}, kKey},
      {"not whole blocks", shortened, kKey},
      {"bad final block", tampered, kKey},
      {"wrong key", cipher, KeyOf("0123456789abcdef")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument stays kKey in each row, so the wrong-key row differs in its key alone. CBC
    // has no checksum, so that row is caught by the padding its final block decrypts to; the
    // inputs are fixed, so the outcome does not vary.
    EXPECT_THROW(Crypto::AesCbcDecrypt(c.cipher, c.key, kKey), engine::CryptoError);
  }
}

TEST(Crypto, Base64EncodesTheStandardVectors) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Crypto::Base64Encode(Of(plain)), encoded);
    // The empty text must decode to an empty value and not to nullopt, which means refused.
    EXPECT_EQ(Crypto::Base64Decode(encoded), std::optional<Bytes>(Of(plain)));
  }
  // Covers each byte value once, including those above 127 that a signed char would make negative.
  // 256 is 85 groups of three and one byte over, so the text also ends in padding.
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(std::uint8_t(i));
    return b;
  }();
  EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(all)), std::optional<Bytes>(all));
}

TEST(Crypto, Base64DecodeSkipsBlanksAndRefusesEverythingElseOdd) {
  // nullopt marks text that must be refused. Blanks are dropped before the groups of four are
  // counted, so they may even stand between the two padding signs.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Zm9v\nYmFy", "foobar"},   {" Zm9v\r\n\tYg==\n", "foob"}, {"Zm 9v Yg =  =", "foob"},
      {"Zm9v!mFy", std::nullopt},  // a stray character
      {"Zm9v-mFy", std::nullopt},  // the URL-safe alphabet is not this one
      {"Zm9vYg", std::nullopt},    // padding missing
      {"Zm9vY===", std::nullopt},  // too much padding
      {"Zm9=Yg==", std::nullopt},  // padding inside
      {"Zg==Zg==", std::nullopt},  // text after the closing padding
      {"Zg===", std::nullopt},    {"=", std::nullopt},           {"Zm9", std::nullopt},  // not whole groups of four
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const auto decoded = Crypto::Base64Decode(text);
    if (expected) {
      ASSERT_TRUE(decoded.has_value());
      EXPECT_EQ(Text(*decoded), *expected);
    } else {
      EXPECT_FALSE(decoded.has_value());
    }
  }
}

TEST(Crypto, Md5HexOfKnownTexts) {
  // RFC 1321, appendix A.5.
  EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Crypto::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Crypto, RandomBytesDiffer) {
  EXPECT_EQ(Crypto::RandomBytes(16).size(), 16u);
  // Two independent draws of 16 bytes agree with a chance of 1 in 2 to the 128, so this does not
  // fail by luck.
  EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
  EXPECT_TRUE(Crypto::RandomBytes(0).empty());
}

}  // namespace
