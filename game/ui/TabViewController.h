#pragma once
// The HUD's tab panel. Stand-in until the UI shell arrives: the panel never opens by itself;
// its state fields let tests stand for an open panel, a current view and the spin wheel.

#include <string>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"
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
  void CloseAllTabs() { StandInCalls::Record("TabViewController.CloseAllTabs"); }
  // Closes the panel at once.
  void HideTab(bool restoreCamera) {
    StandInCalls::Record(restoreCamera ? "TabViewController.HideTab(true)" : "TabViewController.HideTab(false)");
  }

  void Initialize() { StandInCalls::Record("TabViewController.Initialize"); }
  // Opens a tab by its button (ignored while the HUD is disabled).
  void OpenTab(int index) {
    if (!hudDisabled) StandInCalls::Record("TabViewController.OpenTab(" + std::to_string(index) + ")");
  }
  void OpenSubTab(HudView view, HUDTabButtons button) {
    StandInCalls::Record("TabViewController.OpenSubTab(" + std::to_string(int(view)) + "," +
                         std::to_string(int(button)) + ")");
  }
  void EnableHud() { hudDisabled = false; }
  void DisableHud() { hudDisabled = true; }

  bool hudDisabled = false;
  bool tabPanelOpen = false;
  bool spinViewPanelOpen = false;
  HudView currentViewType = HudView::BuildView;
};
