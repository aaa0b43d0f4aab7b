#pragma once
// The farm HUD: its own canvas of the UI camera, below the views canvas, with the top bar
// (cash, cash per second, golden wool, sheep, wool-level icon) in the top 80 units, the
// clicker bar (factory bar and clone button) and the bottom bar (where the tab bar goes,
// under "TabBar") in the bottom 280, the indicator column at the left edge, the bank
// pop-outs, the offer icon, the pack and interstitial buttons and the go-to-base button.
// The panel's tab panel is left for the scene to set.

class HudPanelViewController;

namespace hud_scene {

inline constexpr int kHudSortingOrder = 50;
// The mission bar (centre y and width in the 740 x 960 canvas, centred 10 units left): under
// the top bar's bottom edge (y 400) and clear of the bubble column (from x 296).
inline constexpr float kMissionBarY = 372.0f;
inline constexpr float kMissionBarWidth = 540.0f;

// Builds the HUD canvas "HUD" and returns its panel (the object also carries the button
// handlers, the indicator column and the slide-in).
HudPanelViewController* BuildHud();

}  // namespace hud_scene
