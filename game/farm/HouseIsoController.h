#pragma once
// The shearing centres (houses), at most four, numbered 1 to 4. House 1 stands from the
// first launch; the others are built from the build menu, and every house is upgraded
// through the levels of "HOUSE UPGRADES". The component keeps one HouseModel per built
// house, places each house's building model in the scene, picks the house of every running
// sheep and reserves a place there, counts arrivals, adds the houses' own production and
// the sheep collected while away, applies research to capacity, production and costs,
// raises the 90 % and 100 % full warnings, saves the houses and gives their part of the
// cloud backup.
//
// The world registry adds it to the scene's houses object and calls CreateHouses. A farm
// reset (ResetState) removes the saved houses at once and rebuilds them on the next frame;
// until then the houses count as holding nothing and SaveState writes nothing.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/farm/HouseModel.h"
#include "game/farm/WarningStatus.h"

class GameMetaData;
class HouseIsoRef;
class IsoController;
class IsoPositionController;
class ResearchController;
class RoutineRunner;

class HouseIsoController : public engine::Component {
 public:
  using UserState = std::map<std::string, std::string>;
  using HouseModelPtr = std::shared_ptr<HouseModel>;

  static constexpr int kMaxHouseCount = 4;          // load sharing divides by this, built or not
  static constexpr float kWarningRecheckSeconds = 30.0f;

  // --- Set-up, state and backup ---
  void CreateHouses();
  void Init();
  void RegisterEvents();
  void UnRegisterEvents();
  void LoadState();
  HouseModelPtr CreateHouseModelForIndex(int houseIndex, int houseLevel);
  void SaveState();
  // Removes the houses' saved keys now and rebuilds the houses on the next frame.
  void ResetState();
  void ResetStateSerialized();
  UserState GetUserState() const;
  void SetServerState(const UserState& updatedState);

  // --- Totals and queries ---
  double GetTotalCapacity() const;
  // Sheep held, at most the total capacity; 0 while a reset is pending.
  double GetTotalUtilization() const;
  int GetTotalReserveSlots() const;
  double GetEmptySheepSlots() const;
  int GetHouseCountWithEmptySlot() const;
  int GetFullHouseSlots() const;
  double GetSheepProducedInternallyRate() const;
  // Minutes until the house is full by its own production; 0 without such a house or production.
  double GetMaxActiveTimeForHouse(int houseIndex) const;
  int GetActiveHouseCount() const { return static_cast<int>(hModelList.size()); }
  int GetHousesCountOnLevel(int level) const;
  bool isHouseUpgradeableForLevel(int level) const;
  bool IsHouseUpgarded() const;
  HouseModelPtr GetHouseModelForHouseIndex(int houseIndex) const;
  HouseModelPtr GetHouseByIndex(int houseIndex) const { return GetHouseModelForHouseIndex(houseIndex); }
  engine::GameObject* GetBuildingForHouseIndex(int index) const;
  double GetHousesValue() const;
  double GetMaxCapacityForLevel(int level) const;
  double GetMaxCapacityAfterResearchForLevel(int level) const;
  double GetMaxCapacityAfterResearch(double capacity) const;
  // The cost of bringing one more house to `level`: the k-th house there pays UpgradeCostk.
  double GetUpgradeCostForLevel(int level) const;
  double GetUpgradeCostAfterResearch(double updateCost) const;
  double GetUpgradeCostAfterResearchForLevel(int level) const;

  // --- Sheep flow ---
  // Picks the house of a new running sheep and reserves a place there; its index.
  int ReserveHouseSlotForRuningSheep();
  int GetAddSheepHouseIndex() const;
  void AddRuningSheepToHouseIndex(int houseIndex);
  // Queues sheep collected while away, at most the free room; the next frame places them.
  void AddSiloSheepToHouse(double sheepCount);
  void AddSheepToHouseAtIndex(int houseIndex);
  void UpdateUISheepCount();

  // --- Building and menus ---
  // Whether house `houseIndex` can be brought to `newLevel`: a house 1 to 4 and a level the
  // table holds (an error is logged otherwise). A purchase asks before it takes the price.
  bool CanUpgradeHouseAtIndex(int houseIndex, int newLevel) const;
  // Builds house `houseIndex` at `newLevel` or upgrades it there. The menu has checked the
  // price and deducted it first, so the backup sent here holds the paid cash.
  void UpgradeHouseAtIndex(int houseIndex, int newLevel);
  void CreateHouseWithModel(const HouseModel& model);
  void PanToBuilding() { PanToBuilding(1); }
  void PanToBuilding(int index);
  void ShowWarningAfterInterval();
  void HideAllHouses();
  void ShowWarning(float percentage);
  void HideWarning(float percentage);
  void CheckToGenerateWarning();

  // --- Research rules ---
  void ApplyHouseCapacityResearches();
  void ApplyHouseInternalProductionResearch();
  void ApplyHouseCostReductionResearch();
  void ApplyLoadSharingPodsResearch();

  // --- Properties ---
  const std::vector<HouseModelPtr>& HouseModelList() const { return hModelList; }
  double SheepProducedSession() const { return sheepProducedSession; }
  float SheepProduceInternalyPerHouse() const { return sheepProduceInternaly; }

  // Tests: the first-sheep analytics may be sent again.
  static void ResetFirstSheepAnalytics();

  // --- Fields ---
  std::vector<HouseModelPtr> hModelList;
  std::map<int, engine::Handle<engine::GameObject>> houseBuildingDict;
  double sheepProducedSession = 0;
  mutable double totalCapacity = 0;
  mutable double totalUtilizaiton = 0;
  engine::Handle<RoutineRunner> routineRunner;
  float sheepProduceInternaly = 0.0f;
  std::shared_ptr<GameMetaData> gameMetaData;
  std::shared_ptr<IsoController> isoController;
  std::shared_ptr<IsoPositionController> isoPositionController;
  WarningStatus warningStatus = WarningStatus::Hidden;
  float loadSharingPodQuality = 1.0f;
  bool reset = false;
  double addSiloSheepCount = 0;
  double lastUtilization = 0;
  engine::RoutineHandle warningRoutine;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // The active-user milestone: once houses hold sheep and a research is done, the player is
  // marked active (with its analytics), both timed packs start and the sign-in is offered.
  void SendActiveUserEvent();

 private:
  HouseIsoRef& Refs() const;
  ResearchController& Research() const;
  // A level the table holds: out-of-table levels are clamped to its range (error logged).
  int ClampToTableLevel(int level, int houseIndex) const;
  void ProduceAndPlaceSheep(double frameTime);
  void StopWarningRoutine();
  void RemoveSavedHouses() const;
  static engine::Routine WarningRecheck(engine::Handle<HouseIsoController> houses);

  bool eventsRegistered_ = false;
  bool created_ = false;
  // The five first-sheep analytics, each sent at most once per run of the game.
  static inline std::array<bool, 5> firstSheepAnalyticsSent_{};
};
