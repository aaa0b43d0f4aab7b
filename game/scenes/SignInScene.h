#pragma once
// The platform sign-in offer's view.

namespace sign_in_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterSignInViews();

}  // namespace sign_in_scene
