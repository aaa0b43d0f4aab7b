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

float Text::preferredHeight() const { return Layout().preferredSize.y; }

glm::vec2 Text::PreferredSize() const { return {preferredWidth(), preferredHeight()}; }

void Text::Draw(const CanvasNode& node, DrawList& out) const {
  RectTransform* rt = rectTransform();
  if (!rt || node.hideGraphics || text_.empty()) return;
  Rect r = rt->rect();
  TextLayoutResult layout = LayoutText(text_, Settings(r.size()));
  float scale = node.ScreenScale();
  for (const TextRun& run : layout.runs) {
    if (run.text.empty()) continue;
    Color c = run.color;
    c.a *= node.alpha;
    if (c.a <= 0.0f) continue;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.clip = node.clip;
    cmd.text = run.text;
    cmd.fontFile = run.fontFile;
    cmd.fontSize = run.fontSize * scale;
    cmd.bold = run.bold;
    cmd.italic = run.italic;
    cmd.color = c;
    cmd.origin = node.ToScreen(r.min() + run.origin);
    if (cmd.clip) {
      // Runs wholly outside the clip are left out (a scrolled list's hidden rows).
      Rect extent(cmd.origin.x, cmd.origin.y - cmd.fontSize * 0.3f, std::max(run.width * scale, 1.0f), cmd.fontSize * 1.3f);
      if (!cmd.clip->Overlaps(extent)) continue;
    }
    out.commands.push_back(std::move(cmd));
  }
}

}  // namespace engine::ui
