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

// A width x height picture painted by SDL's software renderer, without a window. It keeps
// its painter, so fonts, texts and textures stay cached from one painted list to the next,
// as they do in the desktop window.
class OffscreenCanvas {
 public:
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // False when the size is out of range or SDL made no surface or renderer.
  bool Ready() const { return painter_ != nullptr; }
  // Clears the picture to transparent black and paints the list on it, sized to the picture.
  void Paint(const engine::DrawList& list);
  // The picture as painted so far (row 0 at the bottom).
  bool Read(engine::Texture& out);

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
};

// Captures only: a headless scripted run's camera pictures, painted offscreen by SDL's
// software renderer; frames build and present nothing.
class OffscreenCaptureBackend : public engine::RenderBackend {
 public:
  void Present(const engine::DrawList&) override {}
  bool Capture(const engine::DrawList& list, int width, int height, engine::Texture& out) override {
    return PaintOffscreen(list, width, height, out);
  }
  bool PresentsFrames() const override { return false; }
};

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
