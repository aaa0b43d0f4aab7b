/*
 * Turns canvas trees into draw commands by walking each canvas and letting its graphics append to
 * the shared list. The frame path draws the canvases of DrawOrder as they come, while the camera
 * path picks the capture-only roots of one camera and rescales the commands each of them added.
 * Both refresh the canvases before walking, since the walk reads placements.
 */
#include "engine/ui/CanvasDraw.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

void DrawCanvas(Canvas& canvas, DrawList& list) {
  WalkCanvas(canvas, [&](const CanvasNode& node) {
    if (node.alpha <= 0.0f) return;
    for (auto& c : node.object->Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->IsActiveAndEnabled()) continue;
      // A graphic that throws is logged and passed over, so the rest of the canvas still draws.
      // Commands it had already appended stay in the list.
      try {
        g->Draw(node, list);
      } catch (...) {
        Log::CurrentException();
      }
    }
  });
}

// Moves commands [first, end) from screen pixels to the list's pixels.
void ScaleCommands(DrawList& list, std::size_t first, float sx, float sy) {
  // Starting at the list's length from before this canvas keeps the commands of earlier canvases
  // from being scaled twice.
  for (std::size_t i = first; i < list.commands.size(); ++i) {
    DrawCommand& command = list.commands[i];
    auto scaleRect = [&](Rect& r) { r = Rect(r.x * sx, r.y * sy, r.width * sx, r.height * sy); };
    if (command.clip) scaleRect(*command.clip);
    scaleRect(command.viewport);
    for (DrawVertex& v : command.vertices) v.position *= glm::vec2(sx, sy);
    command.origin *= glm::vec2(sx, sy);
    command.fontSize *= sy;
  }
}

}  // namespace

void AppendCanvasDrawCommands(DrawList& list) {
  Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::DrawOrder()) DrawCanvas(*canvas, list);
}

void AppendCameraCanvasDrawCommands(DrawList& list, const Camera& camera, int cullingMask) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::AllCanvases())
    if (c->captureOnly && c->isRootCanvas() && c->worldCamera() == &camera && c->gameObject()->activeInHierarchy() &&
        LayerMask(cullingMask).Contains(c->gameObject()->layer()) && c->rectTransform())
      canvases.push_back(c);
  if (canvases.empty()) return;
  Canvas::ForceUpdateCanvases();
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) {
    const std::size_t first = list.commands.size();
    DrawCanvas(*canvas, list);
    const Rect px = canvas->pixelRect();
    // A canvas of 1000 x 500 pixels in a list of 500 x 250 gives factors of 0.5 and 0.5. The
    // checks for a positive size keep the division away from zero.
    if (px.width > 0 && px.height > 0 && (px.width != float(list.width) || px.height != float(list.height)))
      ScaleCommands(list, first, float(list.width) / px.width, float(list.height) / px.height);
  }
}

}  // namespace engine::ui
