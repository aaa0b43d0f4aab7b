/*
 * Measures characters for text layout through FreeType, with up to three faces held behind one
 * singleton. Queries that read the faces go through State::Run, which takes the mutex, loads the
 * faces on first use and then does the lookup. Choose picks a face, and its enum value then
 * indexes the file, face and size arrays in the other queries. The faces, their current sizes and
 * both caches are shared under that mutex until Reset drops them. If the regular face cannot be
 * opened, the whole library works from fixed proportions.
 */
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {
constexpr const char* kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DroidSansFallbackFull.ttf"};
// Sizes are kept in FreeType's 26.6 fixed point; a size tween could otherwise fill the
// caches with near-equal keys, so they are emptied past this many entries.
constexpr std::size_t kMaxCacheEntries = 200000;

// Bounds the result to 64..64000, so a size fits in 16 bits of the cache keys, and rounds to the
// nearest 1/64 pixel: 14.3 * 64 = 915.2 becomes 915.
long Size26(float size) {
  if (!(size >= 1.0f)) size = 1.0f;  // also catches NaN
  if (size > 1000.0f) size = 1000.0f;
  return std::lround(double(size) * 64.0);
}
}  // namespace

struct FontLibrary::State {
  std::mutex mutex;
  bool loaded = false;
  FT_Library library = nullptr;
  FT_Face faces[3] = {nullptr, nullptr, nullptr};
  long faceSizes[3] = {-1, -1, -1};
  std::unordered_map<std::uint64_t, float> advances;
  std::unordered_map<std::uint64_t, FontMetrics> metrics;

  // Also true before the first Load, so it tells something only inside Run.
  bool Fixed() const { return faces[0] == nullptr; }

  // Faces go before the library, because FT_Done_FreeType destroys the faces it still owns and
  // would leave these pointers dangling. Sizes return to -1 so that SetSize does not take a newly
  // opened face for one already sized.
  void Close() {
    for (auto& face : faces) {
      if (face) FT_Done_Face(face);
      face = nullptr;
    }
    if (library) FT_Done_FreeType(library);
    library = nullptr;
    for (auto& size : faceSizes) size = -1;
    advances.clear();
    metrics.clear();
    loaded = false;
  }

  // Opens the faces; the warnings are logged by the caller once the lock is released, as a
  // log hook may lay text out itself.
  std::vector<std::string> Load() {
    // Set before anything can fail, so a failed start is not tried and reported again at each
    // query.
    loaded = true;
    std::vector<std::string> warnings;
    const std::filesystem::path folder = Paths::AssetsFolder() / "fonts";
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      warnings.push_back("Text: FreeType could not start; text uses fixed metrics (half an em per character)");
      return warnings;
    }
    for (int i = 0; i < 3; ++i) {
      const std::string path = (folder / kFiles[i]).string();
      FT_Face face = nullptr;
      if (FT_New_Face(library, path.c_str(), 0, &face) != 0) continue;
      // FT_Get_Char_Index looks characters up in the selected charmap, so it has to be the Unicode
      // one; arbitrary sizes need scalable outlines.
      if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        continue;
      }
      faces[i] = face;
    }
    if (!faces[0]) {
      warnings.push_back(fmt::format("Text: no readable {} in {}; text uses fixed metrics (half an em per character)",
                                     kFiles[0], folder.string()));
      // Releases the library and a bold or fallback face that did open, so fixed metrics hold for
      // every face. Close also clears loaded, which is why it is set again afterwards.
      Close();
      loaded = true;
      return warnings;
    }
    if (!faces[1]) warnings.push_back(fmt::format("Text: no readable {} in {}; bold text is emboldened regular", kFiles[1], folder.string()));
    if (!faces[2]) warnings.push_back(fmt::format("Text: no readable {} in {}; Chinese and Japanese show missing glyphs", kFiles[2], folder.string()));
    return warnings;
  }

  // A FreeType face has one current size, so this must succeed before scaled advances or line
  // metrics are read. At 72 dpi a point equals a pixel, and a width of 0 means the same as the
  // height.
  bool SetSize(int face, long size26) {
    if (faceSizes[face] == size26) return true;
    if (FT_Set_Char_Size(faces[face], 0, size26, 72, 72) != 0) return false;
    faceSizes[face] = size26;
    return true;
  }

  // Index 0 is FreeType's missing glyph.
  bool Has(int face, char32_t c) const { return faces[face] && FT_Get_Char_Index(faces[face], FT_ULong(c)) != 0; }

  // Runs f under the lock, loading the faces first when needed, and logs what the load
  // reported after letting go of the lock.
  template <class F>
  auto Run(F f) {
    std::vector<std::string> warnings;
    std::unique_lock lock(mutex);
    if (!loaded) warnings = Load();
    // f must not call a public method that uses Run: the mutex is not recursive. The result is
    // held by value, so it does not depend on the caches once the lock is gone.
    auto result = f();
    lock.unlock();
    for (const auto& warning : warnings) Log::Warning(warning);
    return result;
  }
};

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : state_(std::make_unique<State>()) {}

// State has no destructor of its own to free the FreeType handles, so they are closed here.
FontLibrary::~FontLibrary() { state_->Close(); }

void FontLibrary::Reset() {
  std::lock_guard lock(state_->mutex);
  state_->Close();
}

FontFace FontLibrary::Choose(char32_t c, bool bold) {
  State& s = *state_;
  return s.Run([&] {
    if (s.Fixed()) return bold ? FontFace::Bold : FontFace::Regular;
    // Without a bold file the search starts at the regular face. Bold text tries bold, regular,
    // then fallback, so a real glyph in the wrong weight wins over a missing-glyph box.
    const int primary = bold && s.faces[1] ? 1 : 0;
    if (s.Has(primary, c)) return FontFace(primary);
    if (primary == 1 && s.Has(0, c)) return FontFace::Regular;
    if (s.Has(2, c)) return FontFace::Fallback;
    return FontFace(primary);
  });
}

bool FontLibrary::HasGlyph(FontFace face, char32_t c) {
  State& s = *state_;
  return s.Run([&] { return s.Has(int(face), c); });
}

float FontLibrary::Advance(FontFace face, float size, char32_t c) {
  State& s = *state_;
  return s.Run([&] {
    const long size26 = Size26(size);
    const int f = int(face);
    if (s.Fixed() || !s.faces[f]) return float(size26) / 64.0f * 0.5f;
    // Face from bit 48, size from bit 21, character in the low 21 bits, which hold every code
    // point up to U+10FFFF. Size 14 is stored as 896 << 21.
    const std::uint64_t key = (std::uint64_t(f) << 48) | (std::uint64_t(size26) << 21) | std::uint64_t(c & 0x1FFFFF);
    if (auto it = s.advances.find(key); it != s.advances.end()) return it->second;
    float advance = float(size26) / 64.0f * 0.5f;
    FT_Fixed fixed = 0;
    if (s.SetSize(f, size26) &&
        FT_Get_Advance(s.faces[f], FT_Get_Char_Index(s.faces[f], FT_ULong(c)), FT_LOAD_DEFAULT, &fixed) == 0) {
      // Scaled advances are 16.16 fixed-point pixels: 589824 / 65536 = 9.
      advance = float(double(fixed) / 65536.0);
    }
    if (s.advances.size() >= kMaxCacheEntries) s.advances.clear();
    s.advances.emplace(key, advance);
    return advance;
  });
}

FontMetrics FontLibrary::Metrics(FontFace face, float size) {
  State& s = *state_;
  return s.Run([&] {
    const long size26 = Size26(size);
    const float em = float(size26) / 64.0f;
    const int f = int(face);
    // Close to DejaVu's own proportions, so a broken install still looks about right.
    FontMetrics fixedMetrics{0.93f * em, -0.24f * em, 1.17f * em};
    if (s.Fixed() || !s.faces[f]) return fixedMetrics;
    const std::uint64_t key = (std::uint64_t(f) << 48) | std::uint64_t(size26);
    if (auto it = s.metrics.find(key); it != s.metrics.end()) return it->second;
    if (!s.SetSize(f, size26)) return fixedMetrics;
    // These fields are 26.6 fixed point, so an ascender of 832 is 13 pixels.
    const FT_Size_Metrics& m = s.faces[f]->size->metrics;
    FontMetrics result{float(m.ascender) / 64.0f, float(m.descender) / 64.0f, float(m.height) / 64.0f};
    if (s.metrics.size() >= kMaxCacheEntries) s.metrics.clear();
    s.metrics.emplace(key, result);
    return result;
  });
}

std::string FontLibrary::FileName(FontFace face) {
  State& s = *state_;
  return s.Run([&] {
    if (face == FontFace::Bold && !s.Fixed() && !s.faces[1]) return std::string(kFiles[0]);
    return std::string(kFiles[int(face)]);
  });
}

// Choose gives a Regular or Fallback face when bold cannot be had, so bold text that arrives with
// one of those is emboldened.
bool FontLibrary::NeedsSyntheticBold(FontFace face) { return face != FontFace::Bold; }

bool FontLibrary::UsesFixedMetrics() {
  State& s = *state_;
  return s.Run([&] { return s.Fixed(); });
}

}  // namespace engine
