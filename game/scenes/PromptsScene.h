#pragma once
// The store prompts: rate us and the update prompt.

#include <memory>

namespace engine {
struct AnimationClip;
}

namespace prompts_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPromptViews();

// The rate-us beagle's clips: lying down, then resting (looped). Their tracks move the
// children "Body" and "Head" of the dog.
std::shared_ptr<const engine::AnimationClip> BeagleLieDownClip();
std::shared_ptr<const engine::AnimationClip> BeagleRestClip();

}  // namespace prompts_scene
