/*
 * Tests PNG decoding and encoding against files assembled byte by byte here. MakePng writes the
 * signature, then passes the header, any extra chunks, the pixel data and the end mark through
 * Chunk, which adds length and checksum; Zlib wraps the scanlines. The tests then cover the pixel
 * formats, a round trip through the encoder, and files that must be refused without touching the
 * target texture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::Color32;
using engine::Png;
using engine::Texture;

// Hand-built PNG files, so the tests control every header field. The pixel data goes into
// stored (uncompressed) deflate blocks: no compressor needed.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xFFFFFFFFu) {
  // Returns the running CRC register without the final inversion, which Chunk applies by XOR. In
  // the inner loop `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so
  // the polynomial is mixed in without a branch.
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

// Most significant byte first, as PNG fields and the zlib trailer require: 258 is appended as 0,
// 0, 1, 2.
void Put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The length counts the data alone, while the CRC covers the four type letters and the data.
void Chunk(Bytes& out, const char* type, const Bytes& data) {
  Put32(out, std::uint32_t(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// A stored block carries its length in 16 bits, so the input is cut at 65535 bytes. The length is
// written low byte first and then again with its bits inverted. The do-while makes sure that empty
// input still yields one block, marked as the last.
Bytes Zlib(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t offset = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - offset, 65535);
    const bool last = offset + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(std::uint8_t(n));
    out.push_back(std::uint8_t(n >> 8));
    out.push_back(std::uint8_t(~n));
    out.push_back(std::uint8_t(~n >> 8));
    out.insert(out.end(), raw.begin() + std::ptrdiff_t(offset), raw.begin() + std::ptrdiff_t(offset + n));
    offset += n;
  } while (offset < raw.size());
  // Adler-32 over the uncompressed bytes. For a single byte 1, a and b both become 2 and the
  // trailer is 00 02 00 02.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(out, (b << 16) | a);
  return out;
}

// `rows` holds the scanlines top first, without their filter bytes.
Bytes MakePng(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType,
              const std::vector<Bytes>& rows, const std::vector<std::pair<const char*, Bytes>>& extra = {}) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32(header, width);
  Put32(header, height);
  header.insert(header.end(), {depth, colorType, 0, 0, 0});
  Chunk(out, "IHDR", header);
  for (const auto& [type, data] : extra) Chunk(out, type, data);
  Bytes raw;
  for (const auto& row : rows) {
    // Every scanline starts with its filter type; 0 means the bytes are stored unfiltered.
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  Chunk(out, "IDAT", Zlib(raw));
  Chunk(out, "IEND", {});
  return out;
}

// Top row red then green, bottom row blue then half-transparent white.
Bytes TwoByTwo() {
  return MakePng(2, 2, 8, 6, {{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 128}});
}

TEST(Png, DecodesHandMadeFilesBottomRowFirst) {
  Texture t;
  ASSERT_TRUE(Png::Decode(TwoByTwo(), t));
  ASSERT_EQ(t.width(), 2);
  ASSERT_EQ(t.height(), 2);
  // y counts from the bottom, so the first row in the file is found at y = 1.
  EXPECT_EQ(t.GetPixel(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(t.GetPixel(1, 1), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(t.GetPixel(1, 0), (Color32{255, 255, 255, 128}));

  struct Case {
    const char* what;
    Bytes file;
    Color32 pixel;
  };
  // Missing alpha reads as 255 and grey is copied to all three colours. A 1-bit sample sits in the
  // top bit, so 0x80 is a set pixel and scales to 255. Of 16-bit samples the high byte is kept:
  // 0x1234 gives 0x12. Palette index 1 picks the second PLTE triple and the second tRNS entry, 99.
  const Case formats[] = {
      {"grey", MakePng(1, 1, 8, 0, {{0x80}}), {0x80, 0x80, 0x80, 255}},
      {"grey with alpha", MakePng(1, 1, 8, 4, {{0x40, 0x20}}), {0x40, 0x40, 0x40, 0x20}},
      {"1-bit grey", MakePng(1, 1, 1, 0, {{0x80}}), {255, 255, 255, 255}},
      {"RGB", MakePng(1, 1, 8, 2, {{1, 2, 3}}), {1, 2, 3, 255}},
      {"16-bit RGBA", MakePng(1, 1, 16, 6, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF}}), {0x12, 0x56, 0x9A, 0xFF}},
      {"palette with transparency", MakePng(1, 1, 8, 3, {{1}}, {{"PLTE", {0, 0, 0, 10, 20, 30}}, {"tRNS", {255, 99}}}), {10, 20, 30, 99}},
  };
  for (const auto& c : formats) {
    Texture one;
    ASSERT_TRUE(Png::Decode(c.file, one)) << c.what;
    EXPECT_EQ(one.GetPixel(0, 0), c.pixel) << c.what;
  }
}

TEST(Png, EncodeRoundTripsPixelsAndWritesTheTopRowFirst) {
  Texture source(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) source.SetPixel(x, y, {std::uint8_t(x * 80), std::uint8_t(y * 200), 7, std::uint8_t(255 - x * 60)});
  const Bytes file = Png::Encode(source);
  ASSERT_GT(file.size(), 8u);
  // The width starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type; +3 reaches
  // its lowest byte.
  EXPECT_EQ(file[16 + 3], 3);  // IHDR width
  EXPECT_EQ(file[20 + 3], 2);  // IHDR height

  Texture decoded;
  ASSERT_TRUE(Png::Decode(file, decoded));
  EXPECT_EQ(decoded.width(), 3);
  EXPECT_EQ(decoded.height(), 2);
  EXPECT_EQ(decoded.Pixels(), source.Pixels());

  // The orientation the file itself has: decoding the hand-made file and encoding it again
  // gives back its pixels, so both directions agree with the PNG's top-first rows.
  Texture made;
  ASSERT_TRUE(Png::Decode(TwoByTwo(), made));
  Texture again;
  ASSERT_TRUE(Png::Decode(Png::Encode(made), again));
  EXPECT_EQ(again.GetPixel(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(again.Pixels(), made.Pixels());

  EXPECT_TRUE(Png::Encode(Texture()).empty());
}

TEST(Png, BrokenFilesLeaveTheTextureAsItWas) {
  const Bytes good = TwoByTwo();
  auto truncated = [&](std::size_t keep) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(keep)); };
  Bytes badCrc = good;
  // 8 bytes of signature, 8 of length and type and 13 of header data put the checksum at byte 29.
  badCrc[29] ^= 0xFF;  // the IHDR's CRC
  Bytes badData = good;
  // Counting back from the end, IEND takes 12 bytes, the IDAT's CRC 4 and the Adler-32 another 4,
  // so this flips bits in the first Adler-32 byte.
  badData[good.size() - 20] ^= 0x55;  // inside the pixel data: the zlib checksum fails
  Bytes garbage(200);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 37 + 11);

  struct Case {
    const char* what;
    Bytes file;
  };
  // The 12 bytes dropped in "cut before the end chunk" are the whole IEND chunk, so a file needs
  // it even when its pixels are complete. In the last row, 4 x 4 RGBA needs 4 * (1 + 16) = 68
  // bytes after inflating and gets 17.
  const Case cases[] = {
      {"empty", {}},
      {"garbage", garbage},
      {"signature only", truncated(8)},
      {"cut inside the header", truncated(20)},
      {"cut inside the pixels", truncated(good.size() - 20)},
      {"cut before the end chunk", truncated(good.size() - 12)},
      {"one byte short", truncated(good.size() - 1)},
      {"header checksum wrong", badCrc},
      {"pixel data corrupt", badData},
      {"wider than 8192", MakePng(8193, 1, 8, 6, {Bytes(8193 * 4, 0)})},
      {"taller than 8192", MakePng(1, 8193, 8, 6, std::vector<Bytes>(8193, Bytes(4, 0)))},
      {"absurd header", MakePng(0x7FFFFFFF, 0x7FFFFFFF, 8, 6, {Bytes(4, 0)})},
      {"zero width", MakePng(0, 1, 8, 6, {{}})},
      {"bad colour type", MakePng(1, 1, 8, 5, {Bytes(4, 0)})},
      {"too little pixel data", MakePng(4, 4, 8, 6, {Bytes(16, 0)})},
  };
  for (const auto& c : cases) {
    // The size and colour match none of the files, so a partial write would show. The version must
    // stay too, which also rules out writing and then restoring.
    Texture t(2, 3, {9, 8, 7, 6});
    const auto version = t.Version();
    EXPECT_FALSE(Png::Decode(c.file, t)) << c.what;
    EXPECT_EQ(t.width(), 2) << c.what;
    EXPECT_EQ(t.height(), 3) << c.what;
    EXPECT_EQ(t.Version(), version) << c.what;
    EXPECT_EQ(t.GetPixel(1, 2), (Color32{9, 8, 7, 6})) << c.what;
  }

  // The limit itself is allowed.
  Texture wide;
  ASSERT_TRUE(Png::Decode(MakePng(8192, 1, 8, 6, {Bytes(8192 * 4, 200)}), wide));
  EXPECT_EQ(wide.width(), 8192);
  EXPECT_EQ(wide.GetPixel(8191, 0), (Color32{200, 200, 200, 200}));
}

}  // namespace
