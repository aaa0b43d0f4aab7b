#pragma once
// Lays text out in a box: rich-text tags, per-character font choice (Latin, Cyrillic and
// Arabic from DejaVu, Chinese and Japanese from Droid Sans Fallback), wrapping, alignment
// and line order. The result is a list of runs a renderer paints as they stand.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  float fontSize = 14.0f;
  Color color = Color::Black();
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the box's width
  bool richText = true;   // read <color>, <size>, <b>, <i> tags
  float lineSpacing = 1.0f;
  glm::vec2 boxSize{100.0f, 30.0f};
};

struct TextRun {
  std::string text;      // shaped, in visual order
  std::string fontFile;  // e.g. "DejaVuSans.ttf"
  float fontSize = 14.0f;
  bool bold = false;
  bool italic = false;
  Color color = Color::Black();
  glm::vec2 origin{0.0f};  // left end of the baseline, from the box's lower-left corner
  float width = 0.0f;
};

struct TextLayoutResult {
  std::vector<TextRun> runs;
  glm::vec2 preferredSize{0.0f};  // the size the laid-out text takes (wrapped at the box width)
  int lineCount = 0;
};

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings);

}  // namespace engine
