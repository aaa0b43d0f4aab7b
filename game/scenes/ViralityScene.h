#pragma once
// The pet story's views: onboarding, puzzle, piece found and the unlocked pet.

namespace virality_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterViralityViews();

}  // namespace virality_scene
