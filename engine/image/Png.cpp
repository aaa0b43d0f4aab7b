/*
 * Converts textures to PNG bytes in memory and back. Each public function owns the vectors and
 * hands raw pointers down to one helper that makes the libpng calls, so an error raised inside
 * libpng ends in that helper's setjmp branch and comes back as a plain false. Encoding points
 * libpng at the texture's own rows in reverse order. Decoding fills a separate buffer and copies
 * it into the texture after the whole file has been read, so a failed decode never reaches the
 * caller's pixels.
 */
#include "engine/image/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {

static_assert(sizeof(Color32) == 4, "Texture rows are read and written as RGBA bytes");

// libpng reports errors by longjmp. The functions that call setjmp hold only plain values
// and raw pointers, and the containers they fill belong to their callers, so the jump
// skips no destructor. Callbacks catch their own exceptions before raising a libpng error.
namespace {

// 8 << 20 is 8,388,608 bytes, the most libpng may allocate for one such chunk while reading.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;  // text and profile chunks

// libpng requires its error handler not to return. The value 1 makes the setjmp test in the
// calling helper true, which leads to its cleanup branch.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct WriteState {
  std::vector<std::uint8_t>* out;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  bool ok = true;
  try {
    state->out->insert(state->out->end(), data, data + size);
  } catch (...) {
    ok = false;
  }
  // Raised after the catch block has closed: a longjmp out of the handler itself would leave the
  // caught exception unfinished.
  if (!ok) png_error(png, "out of memory");
}

// Nothing to flush in memory, but the function must exist: given null, libpng falls back to its
// stdio flush, which would take the state pointer for a FILE.
void FlushBytes(png_structp) {}

bool EncodeRows(png_bytepp rows, png_uint_32 width, png_uint_32 height, WriteState* state) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Both pointers are set before this call and stay unchanged while libpng can still raise an
  // error, so their values are defined when setjmp returns a second time.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, state, WriteBytes, FlushBytes);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct ReadState {
  const std::uint8_t* data;
  std::size_t size;
  // Never passes size, which keeps the subtraction in ReadBytes from wrapping. With size 100 and
  // offset 90, a request for 20 bytes exceeds the 10 left and raises the error before anything is
  // copied.
  std::size_t offset;
  std::vector<std::uint8_t>* pixels;  // RGBA, top row first
  std::vector<png_bytep>* rows;
  png_uint_32 width;
  png_uint_32 height;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  if (count > state->size - state->offset) png_error(png, "truncated");
  std::memcpy(out, state->data + state->offset, count);
  state->offset += count;
}

// Reports failure as a bool so that DecodeRows can raise the libpng error outside the try block.
// At the largest accepted size the buffer is 8192 * 8192 * 4 = 268,435,456 bytes.
bool Allocate(ReadState* state) noexcept {
  try {
    const std::size_t stride = std::size_t(state->width) * 4;
    state->pixels->assign(stride * state->height, 0);
    state->rows->resize(state->height);
    for (png_uint_32 y = 0; y < state->height; ++y) (*state->rows)[y] = state->pixels->data() + stride * y;
  } catch (...) {
    return false;
  }
  return true;
}

// Sets up the conversions to 8-bit RGBA for whatever the header says.
void ExpandToRgba(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Images without alpha get an opaque one: RGB 10, 20, 30 becomes 10, 20, 30, 255. A tRNS chunk
  // has already been turned into an alpha channel above, so a filler would be wrong there.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow every conversion; from here on png_get_rowbytes reports the converted row size
  // that DecodeRows checks.
  png_read_update_info(png, info);
}

bool DecodeRows(ReadState* state) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, state, ReadBytes);
  // libpng refuses a larger header itself, before anything is allocated for it.
  png_set_user_limits(png, Png::kMaxSide, Png::kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_read_info(png, info);
  state->width = png_get_image_width(png, info);
  state->height = png_get_image_height(png, info);
  if (state->width == 0 || state->height == 0 || state->width > png_uint_32(Png::kMaxSide) ||
      state->height > png_uint_32(Png::kMaxSide))
    png_error(png, "bad size");
  ExpandToRgba(png, info);
  // Allocate spaces the rows width * 4 bytes apart, so a longer row from libpng would run into the
  // next one, or past the buffer on the last.
  if (png_get_rowbytes(png, info) != std::size_t(state->width) * 4) png_error(png, "unexpected row format");
  if (!Allocate(state)) png_error(png, "out of memory");
  png_read_image(png, state->rows->data());
  // The end is read too, so a file cut short after its pixels still counts as broken.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> Png::Encode(const Texture& texture) {
  std::vector<std::uint8_t> out;
  if (texture.Empty()) return out;
  const int width = texture.width(), height = texture.height();
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // libpng takes non-const rows but only reads them when writing.
  auto* pixels = const_cast<png_bytep>(reinterpret_cast<const std::uint8_t*>(texture.Pixels().data()));
  // For a 2 x 3 texture, y = 0 points at byte (3 - 1 - 0) * 2 * 4 = 16, the last stored row, which
  // is the top of the picture.
  for (int y = 0; y < height; ++y) rows[std::size_t(y)] = pixels + std::size_t(height - 1 - y) * std::size_t(width) * 4;
  WriteState state{&out};
  // A failure part way leaves some bytes already written, so they are dropped and the caller sees
  // an empty result.
  if (!EncodeRows(rows.data(), png_uint_32(width), png_uint_32(height), &state)) out.clear();
  return out;
}

bool Png::Decode(std::span<const std::uint8_t> bytes, Texture& texture) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
  // The signature check only looked at the bytes; reading starts at offset 0 because libpng
  // expects to read the signature itself.
  ReadState state{bytes.data(), bytes.size(), 0, &pixels, &rows, 0, 0};
  if (!DecodeRows(&state)) return false;
  const int width = int(state.width), height = int(state.height);
  texture.Resize(width, height);
  auto& target = texture.MutablePixels();
  const std::size_t stride = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(target.data() + std::size_t(y) * std::size_t(width), pixels.data() + std::size_t(height - 1 - y) * stride, stride);
  return true;
}

}  // namespace engine
