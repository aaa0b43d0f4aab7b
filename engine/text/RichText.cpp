/*
 * Turns tagged text into plain characters plus one style for each of them. Parse scans from left
 * to right and hands what stands between '<' and '>' to ReadTag, which lower-cases it and
 * recognises the tag or rejects it. Accepted tags change a list of open tags, from which StyleOf
 * rebuilds the current style; a rejected tag is copied out as ordinary characters. Both output
 * sequences grow together, so an index into one is valid in the other.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Color, Size, Bold, Italic };

// An entry in Parse's list of open tags, oldest first. The color and size fields count only for
// the kind that uses them.
struct OpenTag {
  TagKind kind;
  Color color;
  float size = 0.0f;
};

struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  float size = 0.0f;
};

Tag MakeTag(TagKind kind, bool closing = false) {
  Tag tag{kind, false, Color(), 0.0f};
  tag.closing = closing;
  return tag;
}

// Tag names are ASCII; anything else in a tag makes it plain text.
std::optional<std::string> LowerAscii(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x7E || c < 0x20) return std::nullopt;
    out += char(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
  }
  return out;
}

std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    const char* name;
    const char* hex;
  };
  // The names are lower case because ReadTag folds the tag before looking here.
  static constexpr Named kNames[] = {
      {"aqua", "00FFFF"},  {"black", "000000"},     {"blue", "0000FF"},    {"brown", "A52A2A"},
      {"cyan", "00FFFF"},  {"darkblue", "0000A0"},  {"fuchsia", "FF00FF"}, {"green", "008000"},
      {"grey", "808080"},  {"gray", "808080"},      {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
      {"magenta", "FF00FF"}, {"maroon", "800000"},  {"navy", "000080"},    {"olive", "808000"},
      {"orange", "FFA500"}, {"purple", "800080"},   {"red", "FF0000"},     {"silver", "C0C0C0"},
      {"teal", "008080"},  {"white", "FFFFFF"},     {"yellow", "FFFF00"},
  };
  for (const auto& named : kNames)
    if (name == named.name) return Color::FromHex(named.hex);
  return std::nullopt;
}

// The sign does not make the size relative: "+5" is 5, and "-5" is clamped to 1. "12.5" gives 12 +
// 5 * 0.1, "12." is accepted as 12, while "." has no digit and "12px" has characters left over, so
// both are refused.
std::optional<float> ParseSize(std::string_view text) {
  // An optional sign, digits, an optional fraction: nothing else.
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0.0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10.0 + (text[i] - '0'), 1e9);  // huge sizes clamp anyway
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale *= 0.1) {
      value += (text[i] - '0') * scale;
      digits = true;
    }
  }
  if (!digits || i != text.size()) return std::nullopt;
  return RichText::ClampSize(float(negative ? -value : value));
}

std::optional<Tag> ReadTag(std::u32string_view body) {
  const auto lower = LowerAscii(body);
  if (!lower) return std::nullopt;
  const std::string& s = *lower;
  if (s == "b") return MakeTag(TagKind::Bold);
  if (s == "i") return MakeTag(TagKind::Italic);
  if (s == "/b") return MakeTag(TagKind::Bold, true);
  if (s == "/i") return MakeTag(TagKind::Italic, true);
  if (s == "/color") return MakeTag(TagKind::Color, true);
  if (s == "/size") return MakeTag(TagKind::Size, true);
  if (s.starts_with("color=")) {
    const std::string_view value = std::string_view(s).substr(6);
    std::optional<Color> color;
    if (value.starts_with('#')) {
      // '#' plus six digits, or eight with alpha. With another length color stays empty, and the
      // tag is shown as text.
      if (value.size() == 7 || value.size() == 9) color = Color::FromHex(value);
    } else {
      color = NamedColor(value);
    }
    if (!color) return std::nullopt;
    Tag tag = MakeTag(TagKind::Color);
    tag.color = *color;
    return tag;
  }
  if (s.starts_with("size=")) {
    const auto size = ParseSize(std::string_view(s).substr(5));
    if (!size) return std::nullopt;
    Tag tag = MakeTag(TagKind::Size);
    tag.size = *size;
    return tag;
  }
  return std::nullopt;
}

// Starts again from the base for each change, so closing a tag needs no saved style. Later tags
// override earlier ones of the same kind: with sizes 20 and 30 open the result is 30, and closing
// the inner one brings back 20.
TextStyle StyleOf(const TextStyle& base, const std::vector<OpenTag>& open) {
  TextStyle style = base;
  for (const auto& tag : open) {
    switch (tag.kind) {
      // The tag sets the hue; the text's own alpha still applies, so fading a label fades
      // its coloured words too.
      case TagKind::Color: style.color = tag.color.WithAlpha(tag.color.a * base.color.a); break;
      case TagKind::Size: style.size = tag.size; break;
      case TagKind::Bold: style.bold = true; break;
      case TagKind::Italic: style.italic = true; break;
    }
  }
  return style;
}

}  // namespace

float RichText::ClampSize(float size) {
  if (!(size >= kMinSize)) return kMinSize;  // NaN too
  return std::min(size, kMaxSize);
}

StyledText RichText::Parse(std::u32string_view text, const TextStyle& base, bool parseTags) {
  StyledText out;
  out.chars.reserve(text.size());
  out.styles.reserve(text.size());
  TextStyle style = base;
  style.size = ClampSize(style.size);
  // Taken after clamping, so text following a closed size tag returns to the clamped base size.
  const TextStyle baseStyle = style;
  std::vector<OpenTag> open;
  std::size_t i = 0;
  while (i < text.size()) {
    if (parseTags && text[i] == U'<') {
      // The tag ends at the next '>'; another '<' first makes this one plain text, which also
      // keeps the scan linear.
      std::size_t close = i + 1;
      while (close < text.size() && text[close] != U'>' && text[close] != U'<') ++close;
      if (close < text.size() && text[close] == U'>') {
        // When ReadTag refuses the body, control falls through to the plain-text step, which emits
        // only the '<'; the rest is then read character by character.
        if (const auto tag = ReadTag(text.substr(i + 1, close - i - 1))) {
          bool applied = true;
          if (!tag->closing) {
            open.push_back({tag->kind, tag->color, tag->size});
          } else {
            // Closes the innermost open tag of its kind, even when others opened later.
            auto it = std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& o) { return o.kind == tag->kind; });
            if (it == open.rend()) {
              applied = false;
            } else {
              // A reverse iterator's base() points one element past its own, so it is advanced
              // first. For <b><i></b> the list is Bold, Italic; this removes Bold and leaves
              // Italic open.
              open.erase(std::next(it).base());
            }
          }
          if (applied) {
            style = StyleOf(baseStyle, open);
            i = close + 1;
            continue;
          }
        }
      }
    }
    out.chars += text[i];
    out.styles.push_back(style);
    ++i;
  }
  return out;
}

}  // namespace engine
