#pragma once
// The HUD's tab panel. Stand-in until the UI shell arrives: the panel never opens.

#include "game/core/StandInCalls.h"

class TabViewController {
 public:
  bool IsTabPanelOpen() const { return false; }
  bool IsLargeTabPanelOpen() const { return false; }
  void ShowCloseButton() { StandInCalls::Record("TabViewController.ShowCloseButton"); }
  void HideCloseButton() { StandInCalls::Record("TabViewController.HideCloseButton"); }
  void CloseTab() { StandInCalls::Record("TabViewController.CloseTab"); }
};
