#pragma once
// The shipping depot and its fleet. Each owned vehicle ships up to its level's capacity in
// wool per minute (raised by research); the fleet's sum is the farm's maximum shipping rate,
// which caps the wool the economy tick turns into cash. The depot also owns the fleet size,
// the prices of hiring and upgrading, the building model that grows with the shipping rate,
// and the warning that production is close to or above what the fleet ships.
//
// Added by the world registry to the scene's depot object and built with CreateVehicles.
// Table lookups (a level without a vehicle row, a cost index past a price list, a building
// level without a position row) throw; a hire or upgrade refuses an id outside 1 to 17 and
// makes every lookup before it changes anything, so a failed one leaves fleet, store and
// building as they were.

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"
#include "game/core/OrderedMap.h"
#include "game/core/VehicleData.h"
#include "game/farm/VehicleModel.h"

class IsoController;
struct PositionData;

class ShippingDepotController : public engine::Component {
 public:
  using UserState = std::map<std::string, std::string>;
  using Fleet = OrderedMap<int, std::shared_ptr<VehicleModel>>;

  // --- Building the depot, state ---
  void CreateVehicles();
  void LoadState();
  void SaveState();
  void ResetState();
  UserState GetUserState() const;
  void SetServerState(const UserState& updatedState);

  // --- Fleet ---
  // A record for a vehicle: its stored level, or `level` when none is stored; not added.
  std::shared_ptr<VehicleModel> CreateVehicleModel(int vehicleId, int level) const;
  // Hires vehicleId, or brings it, to the row's level (the caller has taken the price).
  void UpgradeVehicleWithData(int vehicleId, const VehicleData& vData);
  // Every lookup UpgradeVehicleWithData makes, changing nothing: throws where it would, so a
  // buyer can refuse before it takes the price.
  void CheckUpgradeVehicleWithData(int vehicleId, const VehicleData& vData) const;
  // The owned vehicle with that id, or null.
  std::shared_ptr<VehicleModel> GetVehicleModelForIndex(int vIndex) const;
  int GetVehicleCountOnLevel(int level) const;
  double GetMaxShippingRate() const;
  float GetUtilization() const;

  // --- Prices and capacities ---
  double GetUpgradeCostForLevel(int level) const;
  double GetUpgradeCostAfterResearch(double updateCost) const;
  double GetUpgradeCostAfterResearchForLevel(int level) const;
  double GetMaxCapacityForLevel(int level) const;
  double GetMaxCapacityAfterResearch(double capacity, int level) const;
  double GetMaxCapacityAfterResearchForLevel(int level) const;

  // --- Building ---
  int GetBuildingLevel() const;
  void CreateBuilding();
  void DestroyBuilding();
  void UpgradeBuilding();
  void ShowHideFence();
  glm::vec3 GetShippingStayPointForCurrentLevel() const;
  glm::vec3 GetBuildingPosition() const;
  engine::Transform* GetBuildingObject() const;
  void PanToBuilding();

  // --- Capacity warning ---
  void CheckToGenerateWarning(double curentWoolPerMin);
  void ShowWarning(float percentage);
  void HideWarning(float percentage);
  void ShowWarningAfterInterval();
  engine::Routine ShowWarningAfterInterval(float time);

  // --- Research ---
  void ApplyResearches();
  void ApplyFleetSizeResearch();
  void ApplyVehicleCapacityResearch();
  void ApplyVehicleCostResearch();
  void RegisterEvents();
  void UnRegisterEvents();

  const Fleet& VehicleDict() const { return vehicleDict; }
  int FleetSize() const { return fleetSize; }

  Fleet vehicleDict;
  int fleetSize = 0;
  bool warningShown90 = false;
  bool warningShown100 = false;
  SharedRef<IsoController> isoController{"ShippingDepotController.isoController"};
  engine::Handle<engine::GameObject> shippingDepotBuilding;
  int shippingDepotBuildingLevel = 0;

 protected:
  void OnEnable() override { RegisterEvents(); }
  void OnDisable() override { UnRegisterEvents(); }

 private:
  // What a hire or upgrade will write, every lookup made.
  struct UpgradePlan {
    std::shared_ptr<VehicleModel> owned;  // the vehicle raised, or null for a hire
    std::shared_ptr<VehicleModel> hired;  // the new vehicle of a hire
    double upgradeCost = 0.0;
    double costAfterResearch = 0.0;
    double capacityAfterResearch = 0.0;
  };
  UpgradePlan PlanUpgrade(int vehicleId, const VehicleData& vData) const;

  // Research listeners.
  void OnVehicleSlotResearch();
  void OnVehicleCapacityResearch();
  void OnVehicleCostResearch();

  // The stored level of a vehicle, read guarded and clamped to the table's levels; the
  // default when nothing (or nothing readable) is stored.
  int StoredLevel(int vehicleId, int defaultLevel) const;
  std::shared_ptr<VehicleModel> MakeVehicleModel(int vehicleId, int level) const;
  static int BuildingLevelForRate(double rate);
  // The position row and template a building level needs; throws when either is missing.
  const PositionData& BuildingRow(int buildingLevel) const;
  void PlaceBuilding(int buildingLevel, const PositionData& row, const std::string& templatePath);
};
