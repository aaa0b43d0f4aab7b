#pragma once
// What paints draw lists: the desktop window, an offscreen surface, or a recording for
// tests. There is none by default, and then nothing is drawn: headless runs spend no time
// on pictures. Installing one makes every frame build its draw list and present it.

#include <memory>

#include "engine/core/Texture.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Paints a frame (list.width x list.height pixels) to the screen.
  virtual void Present(const DrawList& list) = 0;
  // Paints the list offscreen into a new width x height picture; false when it cannot.
  virtual bool Capture(const DrawList& list, int width, int height, Texture& out) = 0;
  // False for a backend that only captures (a headless run's camera pictures): frames then
  // build no draw list and present nothing.
  virtual bool PresentsFrames() const { return true; }

  static RenderBackend* Current();
  // Installs the backend (null removes it) and with it the frame's drawing step, when it
  // presents frames. Call it again after Engine::Reset, which clears the frame's steps.
  static void SetCurrent(std::shared_ptr<RenderBackend> backend);
};

}  // namespace engine
