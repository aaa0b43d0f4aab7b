/*
 * Records the lists it is given as copies, so the caller can rebuild its own list without changing
 * the record.
 */
#include "engine/render/RecordingRenderBackend.h"

#include "engine/render/SoftwareRasterizer.h"

namespace engine {

void RecordingRenderBackend::Present(const DrawList& list) {
  lastFrame_ = list;
  ++presents_;
}

bool RecordingRenderBackend::Capture(const DrawList& list, int width, int height, Texture& out) {
  // Counting and recording come before the failure check, so a failed capture shows in both while
  // `out` stays untouched.
  ++captures_;
  lastCapture_ = list;
  if (failCaptures) return false;
  SoftwareRasterizer::Paint(list, width, height, out);
  return true;
}

Texture RecordingRenderBackend::PaintLastFrame() const {
  Texture out;
  SoftwareRasterizer::Paint(lastFrame_, lastFrame_.width, lastFrame_.height, out);
  return out;
}

}  // namespace engine
