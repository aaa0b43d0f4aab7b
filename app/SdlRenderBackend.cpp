/*
 * Paints draw lists through SdlPainter, either onto a window's renderer or into a memory surface.
 * The offscreen route builds an OffscreenCanvas, paints the list and reads the pixels back into a
 * texture. Window captures take that same route, so they leave the window's own picture untouched.
 */
#include "app/SdlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace app {

namespace {
std::filesystem::path FontsFolder() { return engine::Paths::AssetsFolder() / "fonts"; }
}  // namespace

bool PaintOffscreen(const engine::DrawList& list, int width, int height, engine::Texture& out) {
  OffscreenCanvas canvas(width, height);
  if (!canvas.Ready()) return false;
  canvas.Paint(list);
  return canvas.Read(out);
}

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
  // Each early return leaves painter_ null, which is what Ready, Paint and Read test. A side of
  // 8192 is accepted, 8193 is not.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface_) {
    engine::Log::Errorf("No offscreen surface: {}", SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    engine::Log::Errorf("No software renderer: {}", SDL_GetError());
    return;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_, FontsFolder());
}

OffscreenCanvas::~OffscreenCanvas() {
  painter_.reset();  // its textures belong to the renderer
  // The software renderer draws into the surface, so it has to go before the surface does.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Paint(const engine::DrawList& list) {
  if (!painter_) return;
  // A list that starts by clearing the whole picture paints over every pixel anyway.
  const bool coversAll = !list.commands.empty() && list.commands[0].kind == engine::DrawKind::Clear &&
                         list.commands[0].viewport.x <= 0 && list.commands[0].viewport.y <= 0 &&
                         list.commands[0].viewport.xMax() >= float(width_) &&
                         list.commands[0].viewport.yMax() >= float(height_);
  // On a 640 x 480 canvas, a first Clear reaching only x = 639 still gets this wipe, or the last
  // column would keep the previous picture.
  if (!coversAll) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  painter_->Paint(list, height_);
}

bool OffscreenCanvas::Read(engine::Texture& out) { return painter_ && painter_->ReadPixels(width_, height_, out); }

// The renderer is borrowed: this class uses it but does not destroy it.
SdlWindowBackend::SdlWindowBackend(SDL_Renderer* renderer) : renderer_(renderer), painter_(renderer, FontsFolder()) {}

void SdlWindowBackend::Present(const engine::DrawList& list) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  painter_.Paint(list);
  SDL_RenderPresent(renderer_);
}

bool SdlWindowBackend::Capture(const engine::DrawList& list, int width, int height, engine::Texture& out) {
  return PaintOffscreen(list, width, height, out);
}

}  // namespace app
