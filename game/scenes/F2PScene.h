#pragma once
// The card gacha's view and its card.

namespace f2p_scene {

// The template of one card; the view names its copies "F2PCard" and their position.
inline constexpr const char* kCardTemplate = "F2P/F2PCard";

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterF2PViews();

}  // namespace f2p_scene
