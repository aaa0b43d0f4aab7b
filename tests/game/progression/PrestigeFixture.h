#pragma once
// The whole game launched for prestige's tests, with helpers that set the prestige earnings
// for a wanted amount of spirit wool to gain, fill the epic research and read the views.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"
#include "support/ResearchModels.h"

class PrestigeFixture : public GameSceneFixture {
 protected:
  PrestigeController& Prestige() { return *Game().prestigeController; }
  PrestigeMonumentController& Monument() { return *Prestige().prestigeMonumentController.Get(); }
  CurrencyController& Currencies() { return *Game().currencyController; }

  // Earnings that give `whole` spirit wool and a remainder of a half.
  static double EarningsFor(double whole) {
    const double a = double(0.001f), p = double(0.14f);
    return std::pow(whole + 0.5, 1.0 / p) / (a * a);
  }
  void SetToGain(double whole) {
    Currencies().prestigeEarning = EarningsFor(whole);
    Prestige().CalculateSpiritWool();
  }

  // An epic PrestigeBoost row at one upgrade of `factor`.
  void AddPrestigeBoost(float factor) {
    auto data = std::make_shared<ResearchData>();
    data->researchType = int(RESEARCH_TYPE::PrestigeBoost);
    data->factor = factor;
    data->totalUpgrades = 10;
    test_support::AddResearch(Game().isoController->researchController->epicResearchesDict,
                              std::make_shared<ResearchModel>(data, 1));
  }

  // The top view of the stack, ordinary or notification.
  std::string TopViewName() {
    ViewController& views = *Game().viewController;
    if (!views.notificationViewStack.empty())
      return std::string(NotificationViewTypeName(views.notificationViewStack.back()->nViewId));
    if (!views.viewStack.empty()) return std::string(ViewName(views.viewStack.back()->viewId));
    return "";
  }
  TabViewController& Tabs() { return *Game().viewController->tabViewController; }
  bool PageShown(HudView view) { return Tabs().IsTabPanelOpen() && Tabs().GetCurrentViewType() == view; }
};
