#pragma once
// The running game with its island: the island HUD, the tour, the build view and the
// messages as the game scene builds them.

#include <array>
#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/progression/BaseExpansionController.h"
#include "game/progression/StatueController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/IsoExpansionTutorialViewController.h"
#include "game/ui/IsoExpansionViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "tests/support/GameSceneFixture.h"

// Castle, temple, balloon, statue, nest.
using IslandLevels = std::array<int, 5>;

class IslandViewsFixture : public GameSceneFixture {
 protected:
  // Launches a farm whose island is open, its notice answered, its buildings at these levels.
  void LaunchIsland(const IslandLevels& levels, double orbs) {
    constexpr std::array<const char*, 5> keys = {"CastleLevel", "TempleLevel", "BaloonLevel", "StatueLevel",
                                                 "DragonNestLevel"};
    for (std::size_t i = 0; i < levels.size(); ++i) DatabaseManager::SetInt(keys[i], levels[i]);
    DatabaseManager::SetBool("IsLevelUpgraded", true);
    DatabaseManager::SetBool("IsNotificationClicked", true);
    DatabaseManager::SetDouble("BuilderOrbsKeyNew", orbs);
    ASSERT_TRUE(LaunchGame());
  }
  // Goes to the island: the camera flies there and the island HUD shows (starting the tour
  // while it is not done).
  void ShowIsland() { Island().SwitchToIsoBaseView(true); }

  ViewController& Views() { return ViewController::Instance(); }
  IsoMapExpansionController& Island() { return *Game().isoMapExpansionController; }
  CurrencyController& Currencies() { return *Game().currencyController; }
  IsoExpansionHudViewController& Hud() {
    return *Views().isoExpansionHudViewController->GetComponent<IsoExpansionHudViewController>();
  }
  IsoExpansionHudRefs& HudRefs() { return *Hud().refs; }
  IsoExpansionTutorialViewController& Tour() {
    return *Views().isoExpansionTutorialViewController->GetComponent<IsoExpansionTutorialViewController>();
  }
  bool HudShown() { return Views().isoExpansionHudViewController->activeInHierarchy(); }
  bool BuildButtonShown() { return HudRefs().buildButton->gameObject()->activeSelf(); }
  bool Shown(View view) { return Views().ViewShown(view); }
  // The build view, once built.
  IsoExpansionViewController* BuildView() {
    auto it = Views().viewDict.find(View::BaseBuildingView);
    if (it == Views().viewDict.end()) return nullptr;
    return dynamic_cast<IsoExpansionViewController*>(it->second->viewObject.Get());
  }
  IsoExpansionBuildingSlots& Row(int type) { return *BuildView()->refs->ForType(type); }
  void OpenBuildView() {
    Views().CreateView(ViewController::GetViewModel(View::BaseBuildingView, ViewTransition::BounceView));
    RunSeconds(0.5);
  }
};
