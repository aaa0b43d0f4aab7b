#pragma once
// The forklift fleet: one forklift per built shearing centre, carrying stacks of boxes from
// its house along a waypoint route to the shipping side and back, resting between rounds.
// Placed in the scene and kept by the world registry, but dormant: nothing in the game
// initialises it, fills its data or spawns a forklift. A build that wants forklifts calls
// Initialize, files the rows with AddForkLifersData and calls LoadForkLifters.
//
// The generated waypoints and the forklifts' positions share the controller's space: the
// controller and the forklifts' container stand at the world's origin, unturned.

#include <map>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"
#include "game/core/ForklifterData.h"

class ForkLifter;
class HouseIsoController;

// What the fleet asks of the shearing centres; forwards to the world's HouseIsoController
// (a test derives from it to stand in for the houses).
class ForkLifterHouses {
 public:
  explicit ForkLifterHouses(const SceneRef<HouseIsoController>& houses) : houses_(&houses) {}
  virtual ~ForkLifterHouses() = default;
  ForkLifterHouses(const ForkLifterHouses&) = delete;
  ForkLifterHouses& operator=(const ForkLifterHouses&) = delete;

  // Whether house `index` (1 to 4) is built.
  virtual bool HouseExists(int index);
  // Its level, 0 when not built.
  virtual int HouseLevel(int index);
  // Its building object, or null.
  virtual engine::GameObject* Building(int index);
  virtual double GetTotalUtilization();

 protected:
  ForkLifterHouses() = default;

 private:
  const SceneRef<HouseIsoController>* houses_ = nullptr;
};

class ForkLiftersController : public engine::Component {
 public:
  static constexpr int kHouseCount = 4;
  static constexpr float kInnerPointDistance = 0.9f;
  static constexpr float kOuterPointMinZ = 16.0f;
  static constexpr float kSpawnScale = 0.75f;
  static constexpr float kReloadDelay = 0.1f;

  void Initialize();
  void LoadForkLifters();
  ForkLifter* AddForklifterForIndex(int houseIndex);
  void UpdatePoint1Transform();
  // The forklift of a house once made, else null.
  ForkLifter* GetForklifterObjectForIndex(int houseIndex) const;
  // The forklift of a house, made on first use and placed at its inner point.
  ForkLifter* GetForklifterForIndex(int houseIndex);
  engine::Transform* InnerWaypointForHouseIndex(int houseIndex);
  engine::Transform* OuterWaypointForHouseIndex(int houseIndex);
  void AddForkLifersData(const ForklifterData& data);
  std::optional<ForklifterData> GetForklifterDataForLevel(int level) const;
  std::optional<ForklifterData> GetForklifterDataForCurrentLevel() const;
  void OnShippingCenterLevelUpgrade(int level) { shippingDepotCurrentLevel = level; }
  void OnShearingCenterLevelUpgrade(int) {}
  void MoveForklifterForTutorial() { moveOutForTutorial = true; }
  void FastForwardForkLiftersForTutorial();
  // Hides every forklift and sends it back to its start values; the fleet is loaded again
  // a tenth of a second later.
  void ResetState();

  // --- Scene ------------------------------------------------------------------------------
  std::string forklifterObject;  // the forklift template
  engine::Handle<engine::Transform> forkliftersContainer;
  engine::Handle<engine::Transform> forkliftersSpawnPoint;  // not driven

  // --- State ------------------------------------------------------------------------------
  int shippingDepotCurrentLevel = 1;
  std::map<int, ForklifterData> forklifterDataDict;
  std::map<int, engine::Handle<ForkLifter>> forklifterObjectDict;        // every forklift made
  std::map<int, engine::Handle<ForkLifter>> forklifterActiveObjectsDict;  // those in service
  std::map<int, engine::Handle<engine::Transform>> forklifterOuterPointDict;
  std::map<int, engine::Handle<engine::Transform>> forklifterInnerPointDict;
  SceneRef<HouseIsoController> houseIsoController{"ForkLiftersController.houseIsoController"};
  ForkLifterHouses* houses = &houses_;
  engine::Bounds bounds;
  glm::vec3 finalPosition{0.0f};
  engine::Handle<engine::GameObject> houseObject;
  bool moveOutForTutorial = false;

 private:
  engine::Transform* MakePoint(const std::string& name, const glm::vec3& at);
  engine::GameObject* CheckedBuilding(int houseIndex);

  ForkLifterHouses houses_{houseIsoController};
};
