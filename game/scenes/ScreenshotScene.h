#pragma once
// The farm and island picture rigs and their share views.

namespace engine {
class Transform;
}

namespace screenshot_scene {

// The layer of the picture frames, named here when no other part of the scene has.
int FrameLayer();

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterScreenshotViews();

// The two rigs under the world's main camera: each a switched-off camera seeing what the
// player sees (the farm without the island, or the island), and a capture-only frame on
// the frame layer. Call once the island has named its layer.
void BuildScreenshotRigs();

}  // namespace screenshot_scene
