#pragma once
// The fonts text is measured with: DejaVu Sans (regular and bold) for Latin, Cyrillic and
// Arabic, Droid Sans Fallback for Chinese and Japanese, read from the assets' fonts folder
// through FreeType. Each face is opened once; advances and line metrics are cached per face
// and pixel size. Without the font files (a broken install) every character is half an em
// wide, with one warning in the log, so text still lays out.

#include <memory>
#include <string>

namespace engine {

enum class FontFace { Regular, Bold, Fallback };

struct FontMetrics {
  float ascender = 0.0f;    // baseline to the top, positive
  float descender = 0.0f;   // baseline to the bottom, negative
  float lineHeight = 0.0f;  // baseline to baseline
};

class FontLibrary {
 public:
  static FontLibrary& Instance();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Closes the faces and empties the caches; the next call looks for the files again
  // (tests, a changed assets folder).
  void Reset();

  // DejaVu (bold when asked and present) when it has the character, else Droid Sans Fallback
  // when it has it, else DejaVu, which draws its missing-glyph box.
  FontFace Choose(char32_t c, bool bold);
  bool HasGlyph(FontFace face, char32_t c);
  // Pixel sizes: a size of n is an em of n pixels, as the painters open the fonts.
  float Advance(FontFace face, float size, char32_t c);
  FontMetrics Metrics(FontFace face, float size);
  // The file under the fonts folder that draws the face; a missing bold face is drawn from
  // the regular file.
  std::string FileName(FontFace face);
  // True when the face has no bold file of its own, so a painter makes bold by emboldening.
  bool NeedsSyntheticBold(FontFace face);
  // True when the fonts could not be read and fixed metrics stand in.
  bool UsesFixedMetrics();

 private:
  FontLibrary();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
