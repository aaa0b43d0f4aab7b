#pragma once
// Lays text out in a box: rich-text tags, per-character font choice (Latin, Cyrillic and
// Arabic from DejaVu, Chinese and Japanese from Droid Sans Fallback), wrapping, alignment
// and line order. The result is a list of runs a renderer paints as they stand.
//
// Lines wrap at spaces and between Chinese or Japanese characters, in logical order; each
// line is then put into visual order (right-to-left parts reversed, Arabic joined), so a
// run's text is exactly what is painted from its origin to the right.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  float fontSize = 14.0f;  // pixels to the em, clamped to 1..300
  Color color = Color::Black();
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the box's width
  bool richText = true;   // read <color>, <size>, <b>, <i> tags
  float lineSpacing = 1.0f;
  glm::vec2 boxSize{100.0f, 30.0f};
  // Best fit: the largest whole size in minSize..maxSize at which the text fits the box
  // (no word cut, no line past the width, no taller than the box); minSize when none does.
  // Sizes from <size> tags scale along with it.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};

struct TextRun {
  std::string text;      // shaped, in visual order
  std::string fontFile;  // e.g. "DejaVuSans.ttf"
  float fontSize = 14.0f;
  bool bold = false;     // the style asked for
  bool italic = false;   // no italic face ships: painters slant the glyphs
  Color color = Color::Black();
  glm::vec2 origin{0.0f};  // left end of the baseline, from the box's lower-left corner
  float width = 0.0f;
  // Bold asked for but the file has no bold face (Chinese, Japanese): painters embolden.
  bool syntheticBold = false;
};

struct TextLayoutResult {
  std::vector<TextRun> runs;
  glm::vec2 preferredSize{0.0f};  // the size the laid-out text takes (wrapped at the box width)
  int lineCount = 0;
  float fontSize = 0.0f;  // the base size used: the settings' own, or best fit's choice
  bool fits = true;       // no word cut, no line past the width, not taller than the box
};

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings);

// The size the text takes on its own lines, without wrapping (widest line, total height):
// a label's preferred size for layout groups.
glm::vec2 MeasureText(std::string_view text, const TextSettings& settings);

}  // namespace engine
