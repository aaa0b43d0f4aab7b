#pragma once
// The rewarded-video offer's dialog.

#include <string>
#include <vector>

namespace ads_scene {

inline constexpr const char* kDollarIcon = "Ads/DollarIcon";
inline constexpr const char* kGoldenWoolIcon = "Ads/GoldenWoolIcon";

// The sponsor tiles' icons, by icon index.
std::vector<std::string> SponsorIconNames();

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterAdsViews();

}  // namespace ads_scene
