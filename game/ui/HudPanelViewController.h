#pragma once
// The HUD panel. Stand-in until the UI shell arrives: the slide-in ends at once, warnings
// and the factory bar are kept for tests to read, and the calls are recorded.

#include <vector>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"
#include "game/farm/CloningBarWarning.h"
#include "game/offers/EasterViewController.h"

class HudPanelViewController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("HudPanelViewController.Initialize"); }
  void HideHUDBeforeLaunch() { StandInCalls::Record("HudPanelViewController.HideHUDBeforeLaunch"); }
  void ResetState() { StandInCalls::Record("HudPanelViewController.ResetState"); }
  // Slides the HUD in; the stand-in ends the slide at once.
  void AnimateHUDonLaunch();
  void DisableHud() { hudEnabled = false; }
  void EnableHud() { hudEnabled = true; }
  void ShowHudWarning(CloningBarWarning warning) { warnings.push_back(warning); }
  void UpdateFactoryBar(float value) { factoryBarValue = value < 0 ? 0 : value; }

  EasterViewController easterViewController;
  std::vector<CloningBarWarning> warnings;
  float factoryBarValue = 0.0f;
  bool hudEnabled = true;
};
