#include "app/SdlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace app {

namespace {
std::filesystem::path FontsFolder() { return engine::Paths::AssetsFolder() / "fonts"; }
}  // namespace

bool PaintOffscreen(const engine::DrawList& list, int width, int height, engine::Texture& out) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    engine::Log::Errorf("No offscreen surface: {}", SDL_GetError());
    return false;
  }
  bool ok = false;
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    {
      SdlPainter painter(renderer, FontsFolder());
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
      SDL_RenderClear(renderer);
      engine::DrawList sized = list;
      sized.width = width;
      sized.height = height;
      painter.Paint(sized);
      ok = painter.ReadPixels(width, height, out);
    }
    SDL_DestroyRenderer(renderer);
  } else {
    engine::Log::Errorf("No software renderer: {}", SDL_GetError());
  }
  SDL_FreeSurface(surface);
  return ok;
}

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
