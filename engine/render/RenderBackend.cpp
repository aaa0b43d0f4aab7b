/*
 * Holds the one installed backend and sets or removes the engine's draw step to match: only a
 * backend that presents frames gets one.
 */
#include "engine/render/RenderBackend.h"

#include "engine/objects/Engine.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {
std::shared_ptr<RenderBackend>& Installed() {
  static std::shared_ptr<RenderBackend> backend;
  return backend;
}
}  // namespace

RenderBackend* RenderBackend::Current() { return Installed().get(); }

void RenderBackend::SetCurrent(std::shared_ptr<RenderBackend> backend) {
  // The previous backend is released here and destroyed if nothing else owns it.
  Installed() = std::move(backend);
  if (Installed() && Installed()->PresentsFrames())
    RenderPipeline::InstallDrawHook();
  else
    Engine::Instance().SetStageHook(FrameStage::Draw, nullptr);
}

}  // namespace engine
