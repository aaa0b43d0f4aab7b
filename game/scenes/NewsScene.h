#pragma once
// The newspaper's view and its mastheads.

#include <string>
#include <vector>

namespace news_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterNewsViews();

// The sprites of the newspapers' names, in the catalogue's order.
std::vector<std::string> NewspaperNameSprites();

}  // namespace news_scene
