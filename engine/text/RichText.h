#pragma once
// Rich-text tags, read when text is laid out: <color=#RRGGBB>, <color=#RRGGBBAA> (and the
// usual colour names), <size=n>, <b>, <i> and their closing tags, in any letter case and
// nested. A colour tag's alpha is multiplied by the base colour's, so a fading label fades
// its coloured words too. A tag that is malformed or unknown, or a closing tag with nothing open of its
// kind, stays in the text as it stands. A tag left open runs to the end of the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextStyle {
  Color color = Color::Black();
  float size = 14.0f;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledText {
  std::u32string chars;           // the text without its tags
  std::vector<TextStyle> styles;  // one per character
};

class RichText {
 public:
  // Sizes are clamped to 1..300: texts may come from a downloaded language table.
  static constexpr float kMinSize = 1.0f;
  static constexpr float kMaxSize = 300.0f;

  // With `parseTags` off every character takes the base style and tags are plain text.
  static StyledText Parse(std::u32string_view text, const TextStyle& base, bool parseTags = true);
  static float ClampSize(float size);
};

}  // namespace engine
