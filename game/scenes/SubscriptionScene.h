#pragma once
// The subscriber gift's dialogs.

namespace subscription_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterSubscriptionViews();

}  // namespace subscription_scene
