#pragma once
// The Menu tab's pages of the HUD: the main menu, the settings page and the language page,
// with the sprites they use (the ten language flags and the menu icons).
//
// Each page is 720 x 540 units, centred on its template root's origin (the tab panel puts
// the root where the page's middle belongs). Nothing on a page is written smaller than 18
// units.

#include <array>
#include <string>
#include <vector>

#include "game/ui/GameLanguage.h"

namespace menu_scene {

inline constexpr float kPageWidth = 720.0f;
inline constexpr float kPageHeight = 540.0f;

// The flag sprite of each language, in GameLanguage order ("Flags/EN", ...).
const std::array<std::string, kGameLanguageCount>& LanguageFlagSprites();
// Every sprite the pages use.
const std::vector<std::string>& MenuSprites();

// Makes the sprites known and registers the templates "HudViews/MainMenuNewView",
// "HudViews/SettingsNewView" and "HudViews/LanguageView".
void RegisterMenuTemplates();

}  // namespace menu_scene
