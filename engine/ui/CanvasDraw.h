#pragma once
// The UI's part of a frame's draw list.

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

// Refreshes the canvases and rebuilds the layout groups, then appends every enabled canvas's
// graphics: canvases in drawing order (Canvas::DrawOrder), each tree in hierarchy order.
// Images become triangles (textured when they have a sprite), texts their layout's runs;
// masks give clip rectangles and canvas groups multiply alpha in.
void AppendCanvasDrawCommands(DrawList& list);

// The capture-only root canvases whose world camera is `camera` and whose layer is in
// `cullingMask`, by sort order, drawn as in a frame and scaled from the screen's size to
// the list's (RenderPipeline's camera canvases).
void AppendCameraCanvasDrawCommands(DrawList& list, const Camera& camera, int cullingMask);

}  // namespace engine::ui
