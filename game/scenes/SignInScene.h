#pragma once
// The platform sign-in offer's view.

namespace engine {
class Transform;
}

namespace sign_in_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterSignInViews();

// Places the outside services' scene hold (ThirdPartyRefs) under `parent`.
void BuildThirdPartyRefs(engine::Transform* parent);

}  // namespace sign_in_scene
