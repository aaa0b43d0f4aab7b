#pragma once
// One building of the base-building island. It keeps its "[BASE BUILDING]" row, its level
// (stored under its own key whenever it changes) and the model of that level, placed under
// its building container. Raising the level plays the construction effect, moves the camera
// to the building and swaps the model with a scale transition.
//
// A building whose container, templates or effect are not in the scene still keeps its level
// and prices: the missing objects are simply not placed.

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/BaseBuildingType.h"
#include "game/core/BaseExpansionBuildingData.h"

class IsoMapExpansionController;

class BaseExpansionController : public engine::Component {
 public:
  // --- Per building ---------------------------------------------------------------------
  virtual std::string LevelSaveKey() const = 0;
  virtual engine::Transform* BuildingContainer() const { return buildingContainer.Get(); }
  virtual engine::Transform* ParticleContainer() const { return particleContainer.Get(); }
  virtual float PanXPosition() const = 0;
  // The template path of the level's model (the entry of the level, clamped to the list);
  // empty when the building has no templates.
  virtual std::string GetBuildingPrefabForLevel(int level) const;
  virtual BaseBuildingType Type() const = 0;
  // The building's name in analytics events.
  virtual std::string AnalyticsName() const = 0;

  // LoadState, then the model of the current level.
  virtual void Initialize();
  // The construction effect and the camera move to the building.
  virtual void LoadBuildingParticles();
  // Creates the model of the level as "Level" + level and grows it in.
  virtual void LoadBuilding(int level);
  // Parents the current model under the building container, keeping its local placement.
  virtual void UpdateBuildingStateForLevel(int level);
  // The effect, then the old model shrinks away and the new one grows in.
  virtual void UpgradeBuilding(int level);
  virtual void SaveState();
  // The stored level, default 0; a stored value outside 0..costs is brought back into it.
  virtual void LoadState();
  virtual void AddBuildingData(std::shared_ptr<BaseExpansionBuildingData> data);
  // The price of the next level; the last price at the top level. +infinity without a row.
  virtual double GetCurrentUpgradeCost() const;
  virtual bool IsAtMaxLevel() const;
  // The price of going from that level to the next; +infinity outside the row.
  virtual double GetUpgradeCost(int level) const;
  virtual int GetTotalUpgrades() const;

  int CurrentLevel() const { return currentLevel; }
  // A new level is stored, then the model is replaced.
  void SetCurrentLevel(int level);

  // The island, asked whether its tutorial waits for the purchase (the camera move differs).
  IsoMapExpansionController* island = nullptr;

  // --- Scene settings -------------------------------------------------------------------
  engine::Handle<engine::Transform> buildingContainer;
  engine::Handle<engine::Transform> particleContainer;
  // One template path per level from 0 (a marked plot).
  std::vector<std::string> levelTemplates;

  // --- State ----------------------------------------------------------------------------
  std::shared_ptr<BaseExpansionBuildingData> baseBuildingData;
  engine::Handle<engine::GameObject> currentBuildingObject;
  int currentLevel = 1;

 protected:
  void ClampLoadedLevel();
  void ReadStoredLevel(int defaultLevel);
};
