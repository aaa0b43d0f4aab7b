#pragma once
// A render backend for tests: keeps the last frame's draw list and paints captures with
// the software rasteriser, so a test can read colours at points of a camera's picture.

#include <cstdint>

#include "engine/render/RenderBackend.h"

namespace engine {

class RecordingRenderBackend : public RenderBackend {
 public:
  void Present(const DrawList& list) override;
  bool Capture(const DrawList& list, int width, int height, Texture& out) override;

  const DrawList& LastFrame() const { return lastFrame_; }
  const DrawList& LastCapture() const { return lastCapture_; }
  std::int64_t PresentCount() const { return presents_; }
  std::int64_t CaptureCount() const { return captures_; }
  // The last frame painted as a capture would be.
  Texture PaintLastFrame() const;

  bool failCaptures = false;  // to try the failure path

 private:
  DrawList lastFrame_;
  DrawList lastCapture_;
  std::int64_t presents_ = 0;
  std::int64_t captures_ = 0;
};

}  // namespace engine
