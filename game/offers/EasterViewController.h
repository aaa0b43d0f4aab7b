#pragma once
// The HUD's Easter egg button. Stand-in: its calls are recorded.

#include "game/core/StandInCalls.h"

class EasterViewController {
 public:
  void OnCloseCardButtonPress() { StandInCalls::Record("EasterViewController.OnCloseCardButtonPress"); }
  void SetEasterEggButton(bool show) { StandInCalls::Record(show ? "EasterViewController.SetEasterEggButton(true)" : "EasterViewController.SetEasterEggButton(false)"); }
};
