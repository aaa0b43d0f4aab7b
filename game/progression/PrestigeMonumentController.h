#pragma once
// The prestige monument: a building in the farm that grows with the spirit wool held. Each
// "[PRESTIGE]" row gives a monument level and the spirit wool it needs; the monument shows
// the building of the highest level reached. It stands once the farm has left wool level 1
// or a prestige has been done, and is placed only at game load and after a prestige (a
// change in between does not move it). Its tap opens the monument view after a first
// prestige, the monument notification before it.
//
// Placed in the scene on the "PrestigeMonument" object; the PrestigeController initialises
// it, hands it the table rows and places it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/core/OrderedMap.h"
#include "game/core/PrestigeData.h"

class PrestigeController;
class TabViewController;

class PrestigeMonumentController : public engine::Component {
 public:
  // Below this much spirit wool held, and with no prestige done, the monument is at level 0.
  static constexpr double kFirstLevelSpiritWool = 10;

  // Keeps the prestige controller and starts an empty table.
  void Initialize(PrestigeController* controller);
  // Files one row under its level; a later row of a level replaces the earlier one.
  void AddMonumentData(std::shared_ptr<PrestigeData> data);

  // Places the building of the current level (see the file comment); after a prestige, or
  // at the load's placement, a changed level is reported to analytics.
  void LoadPrestigeBuilding(bool isPrestige);
  // The level for the spirit wool held.
  int CalculateMonumentLevel() const;
  // The highest level of the table (0 for an empty one).
  int GetMaxLevel() const;
  // The threshold of the level after the current one; +infinity when there is none.
  float TargetValueForNextLevel() const;
  // That threshold less the spirit wool held and the spirit wool a prestige would give now,
  // at least 0.
  double SpiritWoolNeededForNextLevel() const;
  // The spirit wool still needed as the view shows it: whole, saturated to 32 bits.
  int SpiritWoolNeededText() const;
  // The arrow fills: the spirit wool held (and, for the secondary one, with what a prestige
  // gives now) against the next level's threshold, 0..1; 0 at the top level. A threshold of
  // 0 or below is reached by any amount, so it fills the arrow.
  double CurrentPrimaryProgressPercentage() const;
  double CurrentSecondaryProgressPercentage() const;

  // The tap on the monument.
  void MonumentBuildingClicked();

  int CurrentLevel() const { return currentMonumentLevel; }
  // Whether the monument stands (and can be tapped).
  bool IsShown() const { return shown; }
  PrestigeController* GetPrestigeController() const { return prestigeController; }

  // --- Scene settings ------------------------------------------------------------------
  // The building's template path by monument level from 0; the index is clamped.
  std::vector<std::string> buildingTemplates;
  // The parent of the placed building, and the monument's tap area.
  engine::Handle<engine::Transform> buildingContainer;
  engine::Handle<engine::GameObject> buildingCollider;

  // --- State ---------------------------------------------------------------------------
  engine::Handle<engine::GameObject> currentPrestigeBuilding;
  int currentMonumentLevel = 0;
  OrderedMap<int, std::shared_ptr<PrestigeData>> prestigeDataDict;
  engine::Handle<TabViewController> tabViewController;

 private:
  double SpiritWoolHeld() const;
  double SpiritWoolToGain() const;
  double ProgressWith(double spiritWool) const;
  const PrestigeData* Row(int level) const;

  PrestigeController* prestigeController = nullptr;
  bool shown = false;
};
