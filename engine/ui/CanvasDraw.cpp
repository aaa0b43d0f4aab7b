#include "engine/ui/CanvasDraw.h"

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void AppendCanvasDrawCommands(DrawList& list) {
  Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::DrawOrder()) {
    WalkCanvas(*canvas, [&](const CanvasNode& node) {
      if (node.alpha <= 0.0f) return;
      for (auto& c : node.object->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        try {
          g->Draw(node, list);
        } catch (...) {
          Log::CurrentException();
        }
      }
    });
  }
}

}  // namespace engine::ui
