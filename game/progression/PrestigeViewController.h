#pragma once
// Fills the prestige screen from the prestige controller's last computation: the spirit wool
// to gain and held, the earnings bonus they give, the progress towards the next spirit wool,
// and either the prestige button or the not-available panel.

#include "engine/objects/Object.h"

class CurrencyController;
class PrestigeController;
class PrestigeRefs;

class PrestigeViewController {
 public:
  // Takes the screen and the figures to show, then fills it.
  void Show(PrestigeRefs& refs, const PrestigeController& controller);
  // Fills the screen again with the figures taken at opening.
  void Refresh();

  engine::Handle<PrestigeRefs> prestigeRefs;
  engine::Handle<CurrencyController> currencyController;
  double spiritWool = 0;
  double remainder = 0;

 private:
  const PrestigeController* controller_ = nullptr;
};
