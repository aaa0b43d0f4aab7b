#pragma once
// The store prompts: rate us and the update prompt.

namespace prompts_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPromptViews();

}  // namespace prompts_scene
