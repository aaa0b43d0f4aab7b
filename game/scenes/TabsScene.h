#pragma once
// The HUD's tab bar and tab panel, and the HUD tab view templates.
//
// The bar lies along the bottom of the 740 x 960 canvas (its lowest 110 units): ten buttons
// in HUDTabButtons order, of which Research, Boost, Mission, Menu and Shop have faces; the
// trophy-cabinet button waits, hidden, in the mission button's place. The open panel reaches
// 660 units up the canvas (the shop's page 755) and hides below the canvas.

#include <string>

#include "engine/objects/Transform.h"

class TabViewController;

namespace tabs_scene {

// The bar and the panel under hudRoot (a RectTransform stretched over the canvas), with the
// TabViewController and the NewHudViewsController set up in them. Makes the sprites known
// and registers the HUD view templates first. Initialize is left to the HUD panel's own
// set-up.
TabViewController* BuildTabs(engine::Transform* hudRoot);

// Every "HudViews/" template: the build page, and for every other HUD view that has no
// template yet a titled panel with one close button (a template registered already, by the
// feature that owns it, is left alone).
void RegisterHudViewTemplates();

// The bar's and the build page's icon sprites: normal and active, by index.
std::string BottomIconSprite(int index, bool active);
std::string BuildIconSprite(int index, bool active);

// The build page's pages: sub-tab 0 the houses, 1 the depot, 2 the silos; each has a page and
// a sub-page. A feature registers its page as an engine template under this path
// ("BuildPages/Houses", "BuildPages/HousesSub", ...) before the tabs are built; the page's
// root (a plain transform at the middle of a kBuildPageSize area) carries its BaseView.
// Pages nobody registered are titled stand-ins.
inline constexpr float kBuildPageWidth = 640.0f;
inline constexpr float kBuildPageHeight = 360.0f;
std::string BuildPageTemplatePath(int subTab, bool subPage);

// The title key of a HUD view's stand-in, by the view's name ("Info" when none fits).
std::string HudViewTitleKey(const std::string& viewName);

}  // namespace tabs_scene
