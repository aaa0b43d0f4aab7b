#pragma once
// Builds what a frame draws. For the frame: the whole target cleared black, then every
// enabled camera in depth order (its viewport cleared when it clears, then the world
// triangles of the renderers on layers in its culling mask, back to front), then the
// canvases, appended by the UI. For an offscreen capture: one camera alone.
//
// The frame's draw step runs it when a render backend is installed (see RenderBackend).

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldBatch.h"

namespace engine {

class RenderPipeline {
 public:
  static void BuildDrawList(DrawList& out, int width, int height);
  // One camera, drawing the layers in `cullingMask`, into a target of width x height that
  // starts transparent black; then the camera's canvases (SetCameraCanvasAppender).
  static void BuildCameraDrawList(const Camera& camera, int cullingMask, DrawList& out, int width, int height);

  // The UI's canvases, in sort and hierarchy order, after the cameras of a frame.
  static void SetCanvasAppender(std::function<void(DrawList&)> appender);
  // Canvases that a camera draws itself, for offscreen captures through that camera (a
  // frame overlay on a layer of the capture's mask); the frame uses SetCanvasAppender alone.
  static void SetCameraCanvasAppender(std::function<void(DrawList&, const Camera&, int cullingMask)> appender);

  // The scene's light; Reset puts back the default light, removes the appenders and
  // empties the last frame.
  static LightSettings& Light();
  static void Reset();

  // The frame's draw step: builds the frame at the screen's size and presents it through
  // the current backend; nothing without one.
  static void DrawFrame();
  static void InstallDrawHook();
  // The list the last DrawFrame built.
  static const DrawList& LastFrame();

 private:
  static void DrawCamera(const Camera& camera, int cullingMask, DrawList& out, int width, int height);
};

}  // namespace engine
