#pragma once
// The UI's place in the frame: the event system runs in the input hook, right after the
// input step. Canvases and the event system call this when they come alive.

namespace engine::ui {

void EnsureUiFrameStep();

}  // namespace engine::ui
