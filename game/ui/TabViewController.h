#pragma once
// The HUD's tab panel. Stand-in until the UI shell arrives: the panel never opens by itself;
// its state fields let tests stand for an open panel, a current view and the spin wheel.

#include <cstdint>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"
#include "game/ui/BaseView.h"
#include "game/ui/HudView.h"

// The tab bar's buttons, in their order on the bar.
enum class HUDTabButtons : std::int32_t {
  Research,
  Boost,
  Mission,
  Menu,
  Shop,
  Build,
  TrophyCabnet,
  BaseBuilding,
  KittyBank,
  None,
};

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
  void CloseAllTabs() { StandInCalls::Record("TabViewController.CloseAllTabs"); }
  // Closes the panel at once.
  void HideTab(bool restoreCamera) {
    StandInCalls::Record(restoreCamera ? "TabViewController.HideTab(true)" : "TabViewController.HideTab(false)");
  }

  // Opens a tab by its button; the stand-in keeps the request.
  void OpenTab(int index) { OpenTab(index, ViewObject()); }
  void OpenTab(int index, const ViewObject& initObj) {
    (void)initObj;
    lastOpenedTab = index;
    StandInCalls::Record("TabViewController.OpenTab");
  }
  // Opens a HUD view under a tab; the stand-in keeps the request.
  void OpenSubTab(HudView view, HUDTabButtons hudTabButton, const ViewObject& initObj = {}) {
    (void)initObj;
    lastSubTabView = view;
    lastSubTabButton = hudTabButton;
    StandInCalls::Record("TabViewController.OpenSubTab");
  }

  bool tabPanelOpen = false;
  bool spinViewPanelOpen = false;
  HudView currentViewType = HudView::BuildView;
  // The last requests, for tests.
  int lastOpenedTab = -1;
  HudView lastSubTabView = HudView::BuildView;
  HUDTabButtons lastSubTabButton = HUDTabButtons::None;
};
