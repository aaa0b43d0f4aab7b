#pragma once
// The HUD's tab panel. Stand-in until the UI shell arrives: the panel opens only when a tab
// is asked for; its state fields let tests stand for an open panel, a current view and the
// spin wheel.

#include <any>
#include <iterator>
#include <string>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"
#include "game/ui/BaseView.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"

class TabViewController : public engine::Component {
 public:
  bool IsTabPanelOpen() const { return tabPanelOpen; }
  bool IsLargeTabPanelOpen() const { return false; }
  // The top of the panel's history, or BuildView when it is empty.
  HudView GetCurrentViewType() const { return currentViewType; }
  // The spin wheel is among the panel's opened views.
  bool IsSpinViewPanelOpen() const { return spinViewPanelOpen; }
  void ShowCloseButton() { StandInCalls::Record("TabViewController.ShowCloseButton"); }
  void HideCloseButton() { StandInCalls::Record("TabViewController.HideCloseButton"); }
  void CloseTab() { StandInCalls::Record("TabViewController.CloseTab"); }
  // The back key's step back in the panel.
  void Close() { StandInCalls::Record("TabViewController.Close"); }
  // Opens a tab by its button, and a given HUD view under a tab. Recorded with their view,
  // button and init object (an int, or "none"); the panel counts as open on that view.
  void OpenTab(int index) { OpenTab(index, ViewObject{}); }
  void OpenTab(int index, const ViewObject& initObj) {
    StandInCalls::Record("TabViewController.OpenTab(" + std::to_string(index) + ", " + InitText(initObj) + ")");
    tabPanelOpen = true;
  }
  void OpenSubTab(HudView view, HUDTabButtons hudTabButton, const ViewObject& initObj = {}) {
    StandInCalls::Record("TabViewController.OpenSubTab(" + ViewName(view) + ", " +
                         std::string(HUDTabButtonsName(hudTabButton)) + ", " + InitText(initObj) + ")");
    tabPanelOpen = true;
    currentViewType = view;
  }
  void CloseAllTabs() { StandInCalls::Record("TabViewController.CloseAllTabs"); }
  // Closes the panel at once.
  void HideTab(bool restoreCamera) {
    StandInCalls::Record(restoreCamera ? "TabViewController.HideTab(true)" : "TabViewController.HideTab(false)");
  }

  static std::string ViewName(HudView view) {
    static const char* const names[] = {"ResearchesNewView", "BoostsNewView",   "MissionsNewView",
                                        "MainMenuNewView",   "ShopNewView",     "PiggyBankNewView",
                                        "SettingsNewView",   "PrestigeNewView", "StatsNewView",
                                        "BuildView",         "LevelProgressionNewView", "PermitShopView",
                                        "DogHouseView",      "SpinWheelView",   "LanguageView",
                                        "TrophyCabnet",      "OrbBankView"};
    const int i = static_cast<int>(view);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
  }
  static std::string InitText(const ViewObject& initObj) {
    if (const int* value = std::any_cast<int>(&initObj)) return std::to_string(*value);
    return initObj.has_value() ? "object" : "none";
  }

  bool tabPanelOpen = false;
  bool spinViewPanelOpen = false;
  HudView currentViewType = HudView::BuildView;
};
