/*
 * Paints a short animation as grids of palette indices, encodes it as a looping GIF in memory and
 * puts the result on disk. WriteCard drives the work: MakeFrames paints each frame on a fresh
 * Canvas, back to front (background, shadow, egg, stars), so later shapes cover earlier ones.
 * EncodeGif then feeds the frames to giflib, whose output arrives through the Append callback in
 * one byte vector. Check turns giflib failures into exceptions, and nothing touches the disk until
 * the whole card has been encoded and its size accepted.
 */
#include "tools/eastergif/EasterGif.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace eastergif {

namespace {

// Palette indices.
enum Colour : std::uint8_t {
  // Each value is a row number in kPalette, so the two lists must keep the same order and length.
  kSky,
  kHorizon,
  kGrass,
  kGrassDark,
  kEgg,
  kStripe,
  kDotBlue,
  kOutline,
  kStarWhite,
  kStarYellow,
  kPetal,
  kFlowerHeart,
  kEggShade,
  kCloud,
  kStem,
  kDotPurple,
};

// giflib makes a colour map only for a power of two of entries, so the table cannot grow by just
// one or two colours.
constexpr std::array<GifColorType, kColourCount> kPalette = {{
    {196, 228, 255},  // sky
    {226, 242, 255},  // horizon
    {124, 194, 92},   // grass
    {92, 160, 70},    // grass shade and tufts
    {250, 172, 202},  // egg
    {255, 226, 92},   // zigzag stripe
    {108, 170, 240},  // blue dots
    {150, 78, 120},   // egg outline
    {255, 255, 255},  // star
    {255, 240, 150},  // star glow
    {240, 104, 104},  // petals
    {255, 210, 80},   // flower hearts
    {226, 142, 176},  // egg shade
    {246, 250, 255},  // clouds
    {70, 130, 60},    // stems
    {188, 140, 230},  // purple dots
}};

constexpr int kGrassTop = 120;

class Canvas {
 public:
  Canvas() : pixels_(std::size_t(kWidth) * kHeight, kSky) {}
  void Set(int x, int y, std::uint8_t colour) {
    // Clipping here lets shapes run over the edge; without it an x past the right side would land
    // on the next row.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    pixels_[std::size_t(y) * kWidth + std::size_t(x)] = colour;
  }
  // A filled ellipse round (cx, cy).
  void Ellipse(double cx, double cy, double rx, double ry, std::uint8_t colour) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
      for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
        // The loops cover a box rounded outwards and this test picks the pixels inside. Both radii
        // must be non-zero, because they divide.
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        if (u * u + v * v <= 1.0) Set(x, y, colour);
      }
  }
  // Leaves the canvas empty, so nothing may be drawn on it afterwards.
  Frame Take() { return std::move(pixels_); }

 private:
  Frame pixels_;
};

void Background(Canvas& canvas) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) canvas.Set(x, y, y < 84 ? kSky : y < kGrassTop ? kHorizon : kGrass);
  // Two clouds.
  for (auto [cx, cy, r] : std::array<std::array<double, 3>, 6>{
           {{30, 26, 9}, {41, 22, 11}, {52, 27, 8}, {112, 44, 8}, {122, 40, 10}, {132, 45, 7}}})
    canvas.Ellipse(cx, cy, r * 1.3, r, kCloud);
  // Tufts along the grass line.
  for (int x = 4; x < kWidth; x += 13)
    for (int h = 0; h < 4; ++h)
      for (int w = -h / 2; w <= h / 2; ++w) canvas.Set(x + w, kGrassTop - 1 - (3 - h), kGrassDark);
  // Flowers.
  for (auto [fx, fy] : std::array<std::array<int, 2>, 4>{{{18, 138}, {40, 150}, {124, 146}, {146, 134}}}) {
    // The stem goes in before the petals so that the lower petal overlaps it, and the heart comes
    // last to cover the place where the petals meet.
    for (int s = 1; s <= 6; ++s) canvas.Set(fx, fy + s, kStem);
    canvas.Ellipse(fx - 3, fy, 2.2, 2.2, kPetal);
    canvas.Ellipse(fx + 3, fy, 2.2, 2.2, kPetal);
    canvas.Ellipse(fx, fy - 3, 2.2, 2.2, kPetal);
    canvas.Ellipse(fx, fy + 3, 2.2, 2.2, kPetal);
    canvas.Ellipse(fx, fy, 1.6, 1.6, kFlowerHeart);
  }
}

// A star of arm length `size` (0: none) at (x, y).
void Star(Canvas& canvas, int x, int y, int size) {
  // Without this return a size of 0 would still run the loop once and leave a white dot.
  if (size <= 0) return;
  for (int d = -size; d <= size; ++d) {
    canvas.Set(x + d, y, kStarYellow);
    canvas.Set(x, y + d, kStarYellow);
  }
  canvas.Set(x, y, kStarWhite);
  if (size >= 2) {
    canvas.Set(x - 1, y, kStarWhite);
    canvas.Set(x + 1, y, kStarWhite);
    canvas.Set(x, y - 1, kStarWhite);
    canvas.Set(x, y + 1, kStarWhite);
  }
}

// The egg's half width at height v (egg units, top negative): narrower towards the top.
double HalfWidth(double v, double a, double b) {
  // Beyond either end the clamp gives a width of 0. Inside, t = -0.5 gives 0.93 x 0.866 = 0.805 of
  // a, while t = 0.5 gives the full 0.866.
  const double t = std::clamp(v / b, -1.0, 1.0);
  const double taper = t < 0.0 ? 1.0 + 0.14 * t : 1.0;
  return a * taper * std::sqrt(std::max(0.0, 1.0 - t * t));
}

// sin(2 pi k / 12) from square roots alone, which IEEE arithmetic rounds the same on every
// machine (the library's sine need not), so the card's pixels never depend on the libm.
double TwelfthSine(int k) {
  static const double kHalfRoot3 = std::sqrt(3.0) / 2.0;
  const double quarter[4] = {0.0, 0.5, kHalfRoot3, 1.0};
  // The second remainder brings a negative k into 0..11, so -1 becomes 11. The quarter wave is
  // then mirrored and negated: 5 reads quarter[1] = 0.5, and 11 gives -0.5.
  k = ((k % 12) + 12) % 12;
  if (k <= 3) return quarter[k];
  if (k <= 6) return quarter[6 - k];
  if (k <= 9) return -quarter[k - 6];
  return -quarter[12 - k];
}

// The cosine and sine of a small angle (|a| <= 0.2) by their series, well past pixel accuracy.
void SmallTurn(double a, double& c, double& s) {
  const double a2 = a * a;
  // At an angle of 0.2 the first term left out of the cosine is about 6e-11.
  c = 1.0 - a2 / 2.0 + a2 * a2 / 24.0 - a2 * a2 * a2 / 720.0;
  s = a - a * a2 / 6.0 + a * a2 * a2 / 120.0 - a * a2 * a2 * a2 / 5040.0;
}

// Visits screen pixels and turns each back into the upright egg's frame, so the tilted shape has
// no holes. The box uses b in both directions because the egg leans.
void Egg(Canvas& canvas, double cx, double cy, double angle) {
  constexpr double a = 29.0, b = 37.0, outline = 2.0;
  double c = 1.0, s = 0.0;
  SmallTurn(angle, c, s);
  for (int y = int(cy - b - 4); y <= int(cy + b + 4); ++y)
    for (int x = int(cx - b - 4); x <= int(cx + b + 4); ++x) {
      // Into the egg's own frame.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double u = c * dx + s * dy, v = -s * dx + c * dy;
      if (std::abs(v) > b + outline) continue;
      const double outer = HalfWidth(v, a + outline, b + outline);
      if (std::abs(u) > outer) continue;
      const double inner = HalfWidth(v, a, b);
      // Between b and b + outline the inner width is 0, so the test on v is what catches a u of
      // exactly 0.
      if (std::abs(u) > inner || std::abs(v) > b) {
        canvas.Set(x, y, kOutline);
        continue;
      }
      std::uint8_t colour = u > inner * 0.55 ? kEggShade : kEgg;
      // The zigzag band round the middle.
      const double phase = std::fmod(std::abs(u + 60.0), 10.0);
      // A triangle wave from -2.5 to 2.5 with a period of 10: u = 0 gives -2.5 and u = 5 gives
      // 2.5. Adding 60 keeps the argument positive across the egg. The stripe stays within 6.5 of
      // the middle and the dots start 13 away, so they never meet.
      const double zig = (phase < 5.0 ? phase : 10.0 - phase) - 2.5;
      if (std::abs(v - zig) < 4.0) colour = kStripe;
      // A row of dots above it and one below.
      for (double du : {-14.0, 0.0, 14.0}) {
        if ((u - du) * (u - du) + (v + 17.0) * (v + 17.0) < 16.0) colour = kDotBlue;
        if ((u - du) * (u - du) + (v - 17.0) * (v - 17.0) < 16.0) colour = kDotPurple;
      }
      canvas.Set(x, y, colour);
    }
}

Frame MakeFrame(int index) {
  Canvas canvas;
  Background(canvas);
  static_assert(kFrameCount == 12, "one rock and two hops a loop: a frame a twelfth of a turn");
  // Index 0 and 6 give 0, the egg upright on the ground. Index 3 gives 1, a hop of 6 pixels
  // leaning 0.2 one way, and index 9 the same hop leaning the other way.
  const double wave = TwelfthSine(index);
  const double hop = 6.0 * std::abs(wave);
  // The shadow shrinks as the egg rises.
  canvas.Ellipse(80.0, 124.0, 24.0 - hop, 3.5, kGrassDark);
  Egg(canvas, 80.0, 85.0 - hop, 0.2 * wave);
  // Stars twinkle out of step with each other.
  constexpr std::array<std::array<int, 3>, 6> stars = {
      {{14, 60, 0}, {34, 46, 2}, {128, 16, 1}, {146, 70, 3}, {70, 14, 2}, {96, 34, 0}}};
  // The four sizes repeat three times in twelve frames, so the twinkle also joins up where the
  // loop restarts.
  constexpr std::array<int, 4> sizes = {0, 1, 3, 1};
  for (auto [x, y, phase] : stars) Star(canvas, x, y, sizes[std::size_t((index + phase) % 4)]);
  return canvas.Take();
}

// giflib takes the returned count as the bytes written, so anything but the full length would
// count as a failed write.
int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

void Check(int status, GifFileType* gif, const char* step) {
  if (status == GIF_OK) return;
  throw std::runtime_error(std::string("giflib refused ") + step + ": " + GifErrorString(gif->Error));
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<Frame> MakeFrames() {
  std::vector<Frame> frames;
  for (int i = 0; i < kFrameCount; ++i) frames.push_back(MakeFrame(i));
  return frames;
}

std::vector<std::uint8_t> EncodeGif(const std::vector<Frame>& frames) {
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  if (!gif) throw std::runtime_error(std::string("giflib cannot open an encoder: ") + GifErrorString(error));
  try {
    // Must come before the screen descriptor, because that call writes the version into the
    // header.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(kColourCount, kPalette.data());
    if (!map) throw std::runtime_error("giflib cannot make the palette");
    const int status = EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    // Freed before the status is checked, so a throw cannot leak it; giflib keeps its own copy.
    GifFreeMapObject(map);
    Check(status, gif, "the screen");

    // Loop for ever (the Netscape application block, count 0).
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "the loop block");
    Check(EGifPutExtensionBlock(gif, sizeof kApplication, kApplication), gif, "the loop block");
    Check(EGifPutExtensionBlock(gif, sizeof kLoop, kLoop), gif, "the loop block");
    Check(EGifPutExtensionTrailer(gif), gif, "the loop block");

    for (const Frame& frame : frames) {
      // The row pointers below rely on this size.
      if (frame.size() != std::size_t(kWidth) * kHeight) throw std::runtime_error("a frame of the wrong size");
      GraphicsControlBlock control{};
      control.DisposalMode = DISPOSE_DO_NOT;
      control.UserInputFlag = false;
      control.DelayTime = kFrameDelayCentiseconds;
      control.TransparentColor = NO_TRANSPARENT_COLOR;
      GifByteType extension[4];
      EGifGCBToExtension(&control, extension);
      Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), gif, "a frame's timing");
      Check(EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr), gif, "a frame");
      for (int y = 0; y < kHeight; ++y) {
        auto* row = const_cast<GifPixelType*>(frame.data() + std::size_t(y) * kWidth);
        Check(EGifPutLine(gif, row, kWidth), gif, "a frame's pixels");
      }
    }
  } catch (...) {
    EGifCloseFile(gif, &error);
    throw;
  }
  // Closing writes the GIF's last byte, so the vector is complete only after this succeeds.
  if (EGifCloseFile(gif, &error) != GIF_OK)
    throw std::runtime_error(std::string("giflib cannot finish the file: ") + GifErrorString(error));
  return bytes;
}

void WriteCard(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = EncodeGif(MakeFrames());
  if (bytes.size() >= kMaxBytes)
    throw std::runtime_error("the card is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                             std::to_string(kMaxBytes));
  std::error_code error;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw std::runtime_error("cannot create " + file.parent_path().string() + ": " + error.message());
  }
  // Returning here also keeps the file's modification time.
  if (ReadFile(file) == bytes) return;
  std::filesystem::path temporary = file;
  // The process number separates concurrent runs, and staying in the target's folder keeps the
  // rename within one file system.
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing brings out a failed open or a full disk here, before the rename can replace the old
    // card.
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace eastergif
