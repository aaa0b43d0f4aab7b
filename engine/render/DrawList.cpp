#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
  // Moving a command keeps its vertex and text buffers; those are what a frame allocates.
  // They are stacked so that Add hands the n-th command of the next frame the buffers of the
  // n-th of this one, which most likely needs the same room again. No more are kept than
  // the largest frame used, so commands pushed straight onto the list (not made by Add)
  // cannot pile up here.
  std::size_t n = commands.size();
  std::size_t keep = std::max(n, spare_.size());
  spare_.resize(std::min(spare_.size(), keep - n));  // older spares, under this frame's
  for (auto c = commands.rbegin(); c != commands.rend(); ++c) spare_.push_back(std::move(*c));
  commands.clear();
}

DrawCommand& DrawList::Add(DrawKind kind) {
  if (spare_.empty()) {
    commands.emplace_back();
  } else {
    commands.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  DrawCommand& c = commands.back();
  c.kind = kind;
  c.clip.reset();
  c.viewport = {};
  c.color = Color::White();
  c.vertices.clear();
  c.texture.reset();
  c.text.clear();
  c.fontFile.clear();
  c.fontSize = 14.0f;
  c.bold = false;
  c.italic = false;
  c.origin = glm::vec2(0.0f);
  return c;
}

DrawCommand& DrawList::AddClear(const Rect& area, const Color& color) {
  DrawCommand& c = Add(DrawKind::Clear);
  c.viewport = area;
  c.color = color;
  return c;
}

}  // namespace engine
