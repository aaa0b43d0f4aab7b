/*
 * Turns an element's local triangles and laid-out text runs into screen-space draw commands. Both
 * emitters map positions through the walk's node, drop what is invisible or wholly outside its
 * clip, and append to the list in call order. Neither reads the node's group alpha, so the caller
 * has to pass it in, for triangles by way of DrawColor.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

namespace engine::ui {

// Null when the object has a plain transform, so callers check the result, as canvas() does.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

void Graphic::OnEnable() {
  // Places a newly made element at once, so world math works before the next frame.
  if (RectTransform* rt = rectTransform()) (void)rt->rect();
  EnsureUiFrameStep();
}

// Alphas multiply: colour 0.8, tint 0.5 and group 0.5 draw at 0.2.
Color Graphic::DrawColor(const CanvasNode& node) const {
  Color c = color_ * tint_;
  c.a *= node.alpha;
  return c;
}

void Graphic::EmitTriangles(const std::vector<LocalVertex>& triangles, const Color& color,
                            std::shared_ptr<const Texture> texture, const CanvasNode& node, DrawList& out) {
  if (triangles.empty() || color.a <= 0.0f) return;
  DrawCommand cmd;
  cmd.kind = DrawKind::Triangles;
  cmd.clip = node.clip;
  cmd.texture = std::move(texture);
  cmd.vertices.reserve(triangles.size());
  // The bounds start inverted, so the first vertex sets all four sides.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& v : triangles) {
    DrawVertex d;
    d.position = node.ToScreen(v.position);
    d.uv = v.uv;
    d.color = color;
    x0 = std::min(x0, d.position.x);
    y0 = std::min(y0, d.position.y);
    x1 = std::max(x1, d.position.x);
    y1 = std::max(y1, d.position.y);
    cmd.vertices.push_back(d);
  }
  // Tested only now because the bounds need every vertex mapped; a partly visible command is kept
  // whole and carries its clip.
  if (node.clip && !node.clip->Overlaps(Rect::MinMax(x0, y0, x1, y1))) return;
  out.commands.push_back(std::move(cmd));
}

void Graphic::EmitText(const TextLayoutResult& layout, glm::vec2 boxMin, float alpha, const CanvasNode& node,
                       DrawList& out) {
  const float scale = node.ScreenScale();
  for (const TextRun& run : layout.runs) {
    if (run.text.empty()) continue;
    Color c = run.color;
    c.a *= alpha;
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
    cmd.origin = node.ToScreen(boxMin + run.origin);
    // The box is estimated from the font size: at size 20 it reaches 6 below the origin and 20
    // above. The minimum width of 1 keeps a zero-width run from having an empty box.
    if (cmd.clip) {
      // Runs wholly outside the clip are left out (a scrolled list's hidden rows).
      Rect extent(cmd.origin.x, cmd.origin.y - cmd.fontSize * 0.3f, std::max(run.width * scale, 1.0f), cmd.fontSize * 1.3f);
      if (!cmd.clip->Overlaps(extent)) continue;
    }
    out.commands.push_back(std::move(cmd));
  }
}

}  // namespace engine::ui
