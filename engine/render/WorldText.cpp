#include "engine/render/WorldText.h"

#include "engine/objects/Transform.h"

namespace engine {

namespace {
// Texts are laid out once at this size and scaled to the size they appear at.
constexpr float kLayoutSize = 64.0f;
// Smaller than a pixel is not worth drawing; far too large is a camera inside the text.
constexpr float kMinPixels = 1.0f, kMaxPixels = 2000.0f;

glm::vec2 AnchorPoint(TextAnchor a, glm::vec2 size) {
  int i = int(a);
  float x = (i % 3) * 0.5f, y = 1.0f - (i / 3) * 0.5f;  // rows from the top
  return {size.x * x, size.y * y};
}
}  // namespace

const WorldText::Layout& WorldText::CurrentLayout() const {
  if (layout_.valid && layout_.text == text && layout_.bold == bold && layout_.richText == richText &&
      layout_.anchor == anchor)
    return layout_;
  TextSettings settings;
  settings.fontSize = kLayoutSize;
  settings.color = Color::White();
  settings.bold = bold;
  settings.richText = richText;
  settings.wrap = false;
  settings.alignment = anchor;
  // Measured first, then laid out in a box of exactly its size.
  settings.boxSize = LayoutText(text, settings).preferredSize;
  TextLayoutResult result = LayoutText(text, settings);
  layout_.text = text;
  layout_.bold = bold;
  layout_.richText = richText;
  layout_.anchor = anchor;
  layout_.valid = true;
  layout_.runs = std::move(result.runs);
  layout_.size = settings.boxSize;
  return layout_;
}

Bounds WorldText::bounds() const { return Bounds(transform()->position(), glm::vec3(0.0f)); }

void WorldText::Draw(WorldBatch& batch) const {
  if (text.empty() || !(size > 0.0f)) return;
  const Camera::Projection& p = batch.projection();
  glm::vec3 view = p.WorldToView(transform()->position());
  if (view.z < p.nearClip || view.z > p.farClip) return;
  float pixels = size * p.PixelsPerUnit(view.z);
  if (pixels < kMinPixels || pixels > kMaxPixels) return;
  glm::vec2 at(p.ViewToScreen(view));
  const Layout& layout = CurrentLayout();
  float scale = pixels / kLayoutSize;
  glm::vec2 boxOrigin = at - AnchorPoint(anchor, layout.size) * scale;
  Color tint = Style(color, false).color;
  for (const TextRun& run : layout.runs) {
    DrawCommand& c = batch.AddText(view.z, sortingOrder);
    c.text = run.text;
    c.fontFile = run.fontFile;
    c.fontSize = run.fontSize * scale;
    c.bold = run.bold;
    c.italic = run.italic;
    c.color = run.color * tint;
    c.origin = boxOrigin + run.origin * scale;
  }
}

}  // namespace engine
