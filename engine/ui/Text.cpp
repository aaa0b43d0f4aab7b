/*
 * Turns a label's fields into layout settings and runs the text layout anew on each call. Nothing
 * is kept between calls, so measuring and drawing both follow the text, style and rectangle of the
 * moment.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr Color kDefaultTextColor{0.196f, 0.196f, 0.196f, 1.0f};
}

Text::Text() : Graphic(kDefaultTextColor) {}

TextSettings Text::Settings(glm::vec2 box) const {
  TextSettings s;
  // The field keeps what was set; only the layout is clamped, so 0 is laid out as 1 and 500 as
  // 300.
  s.fontSize = float(std::clamp(fontSize, 1, 300));
  s.color = color() * tint();
  s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  s.boxSize = box;
  return s;
}

TextLayoutResult Text::Layout() const {
  RectTransform* rt = rectTransform();
  return LayoutText(text_, Settings(rt ? rt->size() : glm::vec2(0.0f)));
}

float Text::preferredWidth() const {
  // Unwrapped, as wide as its longest line.
  TextSettings s = Settings({1e6f, 1e6f});
  s.wrap = false;
  return LayoutText(text_, s).preferredSize.x;
}

// With wrapping on, this depends on the rectangle's present width, whereas preferredWidth ignores
// the rectangle.
float Text::preferredHeight() const { return Layout().preferredSize.y; }

glm::vec2 Text::PreferredSize() const { return {preferredWidth(), preferredHeight()}; }

void Text::Draw(const CanvasNode& node, DrawList& out) const {
  RectTransform* rt = rectTransform();
  if (!rt || node.hideGraphics || text_.empty()) return;
  Rect r = rt->rect();
  EmitText(LayoutText(text_, Settings(r.size())), r.min(), node.alpha, node, out);
}

}  // namespace engine::ui
