/*
 * Turns the scene into a draw list and hands it to the installed backend. Both builders clear the
 * whole target, run DrawCamera and then call their canvas appender, so canvases paint over the
 * world. The light, the appenders, the batch and the last frame live in one process-wide State
 * that successive builds share.
 */
#include "engine/render/RenderPipeline.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
struct State {
  LightSettings light;
  std::function<void(DrawList&)> canvases;
  std::function<void(DrawList&, const Camera&, int)> cameraCanvases;
  // Kept from frame to frame, so that steady frames allocate next to nothing.
  WorldBatch batch;
  std::vector<Camera*> cameras;
  DrawList frame;
};

State& S() {
  static State state;
  return state;
}

bool OnLayers(const GameObject* object, int mask) {
  int layer = object->layer();
  // The range is tested first because shifting by a negative count or by 32 or more is undefined.
  // Mask 5 is binary 101, so layers 0 and 2 pass and layer 1 does not.
  return layer >= 0 && layer < 32 && ((unsigned(mask) >> unsigned(layer)) & 1u) != 0;
}
}  // namespace

LightSettings& RenderPipeline::Light() { return S().light; }

void RenderPipeline::Reset() {
  S().light = LightSettings();
  S().canvases = nullptr;
  S().cameraCanvases = nullptr;
  // Empties the commands but keeps their storage and the list's width and height. The draw step
  // and the backend stay installed.
  S().frame.Clear();
}

void RenderPipeline::SetCanvasAppender(std::function<void(DrawList&)> appender) { S().canvases = std::move(appender); }

void RenderPipeline::SetCameraCanvasAppender(std::function<void(DrawList&, const Camera&, int)> appender) {
  S().cameraCanvases = std::move(appender);
}

void RenderPipeline::DrawCamera(const Camera& camera, int cullingMask, DrawList& out, int width, int height) {
  Camera::Projection projection = camera.ProjectionFor(width, height);
  // A viewport without area adds nothing, not even its clear.
  if (projection.pixelRect.Empty()) return;
  if (camera.clearFlags == CameraClearFlags::SolidColor) out.AddClear(projection.pixelRect, camera.backgroundColor);
  WorldBatch& batch = S().batch;
  batch.Begin(projection, S().light);
  // This walks the live list, so a Draw must not enable or disable renderers, which would change
  // the list under the loop. Nor may it start another build, as the shared batch is in use until
  // End.
  for (Renderer* r : Renderer::AllEnabled())
    if (OnLayers(r->gameObject(), cullingMask)) r->Draw(batch);
  batch.End(out);
}

void RenderPipeline::BuildDrawList(DrawList& out, int width, int height) {
  out.Clear();
  out.width = width;
  out.height = height;
  out.AddClear(Rect(0, 0, float(width), float(height)), Color::Black());
  Camera::AllCameras(S().cameras);
  for (Camera* camera : S().cameras) DrawCamera(*camera, camera->cullingMask, out, width, height);
  if (S().canvases) {
    // Commands the appender added before throwing stay in the list.
    try {
      S().canvases(out);
    } catch (...) {
      Log::CurrentException();  // a broken canvas costs its drawing, not the frame
    }
  }
}

void RenderPipeline::BuildCameraDrawList(const Camera& camera, int cullingMask, DrawList& out, int width, int height) {
  out.Clear();
  out.width = width;
  out.height = height;
  out.AddClear(Rect(0, 0, float(width), float(height)), Color::Clear());
  // The mask passed in decides the layers here, not the camera's own cullingMask. A camera that
  // clears to a solid colour adds a second clear over its viewport, on top of the transparent one.
  DrawCamera(camera, cullingMask, out, width, height);
  if (S().cameraCanvases) {
    try {
      S().cameraCanvases(out, camera, cullingMask);
    } catch (...) {
      Log::CurrentException();
    }
  }
}

void RenderPipeline::DrawFrame() {
  RenderBackend* backend = RenderBackend::Current();
  // Without a backend the last frame's list is left as it was.
  if (!backend) return;
  BuildDrawList(S().frame, Screen::width(), Screen::height());
  backend->Present(S().frame);
}

void RenderPipeline::InstallDrawHook() { Engine::Instance().SetStageHook(FrameStage::Draw, [] { DrawFrame(); }); }

// Refers to the list that DrawFrame rebuilds, so the contents change with the next frame; copy it
// to keep it.
const DrawList& RenderPipeline::LastFrame() { return S().frame; }

}  // namespace engine
