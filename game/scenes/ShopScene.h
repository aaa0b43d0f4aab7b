#pragma once
// The shop's tab page.

namespace shop_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterShopViews();

}  // namespace shop_scene
