#pragma once
// Draw lists on SDL: the desktop window's renderer, and offscreen pictures painted by
// SDL's software renderer on a surface (every headless capture).

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "app/SdlPainter.h"
#include "engine/render/RenderBackend.h"

namespace app {

// Paints a draw list into a width x height picture without a window.
bool PaintOffscreen(const engine::DrawList& list, int width, int height, engine::Texture& out);

class SdlWindowBackend : public engine::RenderBackend {
 public:
  explicit SdlWindowBackend(SDL_Renderer* renderer);
  void Present(const engine::DrawList& list) override;
  bool Capture(const engine::DrawList& list, int width, int height, engine::Texture& out) override;

 private:
  SDL_Renderer* renderer_;
  SdlPainter painter_;
};

}  // namespace app
