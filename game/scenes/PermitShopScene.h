#pragma once
// The permit shop's tab page and its introduction dialogs.

namespace permit_shop_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPermitShopViews();

}  // namespace permit_shop_scene
