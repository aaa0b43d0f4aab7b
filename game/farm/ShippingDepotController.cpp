/*
 * Keeps the fleet's levels in step with the store, and the prices, capacities, building and
 * warning sign in step with the fleet. CreateVehicles sets the order: load the levels, work out
 * research, then pick the building, because the building level comes from GetMaxShippingRate,
 * which sums each vehicle's researched capacity. A hire or upgrade goes through PlanUpgrade, which
 * makes the lookups, before UpgradeVehicleWithData writes fleet, building and store. Research
 * events rework the affected figures from the tables and, where slots or capacity changed, check
 * the building again. The warning is driven by CheckToGenerateWarning, whose two flags also decide
 * what a delayed reminder sends.
 */
#include "game/farm/ShippingDepotController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shape.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/IsoPositionController.h"
#include "game/core/PositionData.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotIsoRef.h"
#include "game/farm/VehicleMovementController.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoObject.h"

namespace {

constexpr int kMaxBuildingLevel = 8;
constexpr float kWarningFraction = 0.9f;  // of the shipping rate
constexpr float kReminderSeconds = 30.0f;
constexpr float kPanFieldOfView = 10.0f;

// Looked up on every call rather than kept, so the game controller and its gameMetaData must exist
// before any depot method that uses them runs.
GameController& Game() { return GameController::SharedInstance(); }
const GameMetaData& Meta() { return *Game().gameMetaData; }

// The local store and the cloud state name the same level differently: this key is a prefix with
// the id appended, while CloudLevelKey fills a pattern. That pattern is a constant parsed at run
// time, so a malformed one throws instead of failing the build.
std::string LevelKey(int vehicleId) { return fmt::format("{}{}", Constants::VehicleLevelKey, vehicleId); }
std::string CloudLevelKey(int vehicleId) { return fmt::format(fmt::runtime(Constants::VehicleLevel), vehicleId); }

}  // namespace

// --- Building the depot, state ----------------------------------------------------------

void ShippingDepotController::CreateVehicles() {
  // Only forgets the handle and destroys nothing. A caller that already has a building standing
  // must call DestroyBuilding first, as ResetState does, or the old model stays in the scene.
  shippingDepotBuilding = nullptr;
  isoController = Game().isoController;
  // Needs isoController from the line above to reach the sign. It clears both flags and sends the
  // "hidden" event even when no warning was up, so listeners start from a known state.
  HideWarning(90.0f);
  LoadState();
  ApplyResearches();
  CreateBuilding();
}

void ShippingDepotController::LoadState() {
  // A starting value without research; ApplyFleetSizeResearch later sets the field again with the
  // researched slots added.
  fleetSize = Game().gameState->VehicleSlots;
  vehicleDict = Fleet();
  for (int id = 1; id <= Constants::MAX_FLEET_SIZE; ++id) {
    // Vehicle 1 defaults to level 1 and the others to 0, so an empty store gives a fleet of one
    // level-1 vehicle. A level below 1 means not owned and adds no record.
    const int level = StoredLevel(id, id == 1 ? 1 : 0);
    // The record is priced before it is added, so its count covers only lower ids already loaded:
    // vehicles 1, 2 and 3, all at level 1, are priced with counts 0, 1 and 2.
    if (level >= 1) vehicleDict.Add(id, MakeVehicleModel(id, level));
  }
}

void ShippingDepotController::SaveState() {
  // Writes levels only. Capacities and prices are derived again from the tables and research at
  // the next load.
  for (const auto& [id, vehicle] : vehicleDict) DatabaseManager::SetInt(LevelKey(id), vehicle->level);
  DatabaseManager::Save();
}

void ShippingDepotController::ResetState() {
  DestroyBuilding();
  // The keys must go before CreateVehicles reads the store again, or the old levels would come
  // straight back. The fleet still in memory tells which keys to remove.
  for (const auto& [id, vehicle] : vehicleDict) DatabaseManager::RemoveKey(LevelKey(id));
  CreateVehicles();
}

ShippingDepotController::UserState ShippingDepotController::GetUserState() const {
  UserState state;
  for (const auto& [id, vehicle] : vehicleDict) state[CloudLevelKey(id)] = std::to_string(vehicle->level);
  return state;
}

// Changes the local store only. The fleet in memory keeps its levels until LoadState runs again,
// and a vehicle the cloud state does not mention keeps its stored level.
void ShippingDepotController::SetServerState(const UserState& updatedState) {
  for (int id = 1; id <= Constants::MAX_FLEET_SIZE; ++id) {
    const auto entry = updatedState.find(CloudLevelKey(id));
    if (entry == updatedState.end()) continue;
    const std::optional<std::int32_t> level = engine::Culture::Current()->TryParseInt32(entry->second);
    if (!level) {
      // A broken cloud entry must not overwrite the local level.
      engine::Log::Error(fmt::format("Cloud value of \"{}\" is not an integer (\"{}\"); kept the local level",
                                     entry->first, entry->second));
      continue;
    }
    DatabaseManager::SetInt(LevelKey(id), *level);
  }
}

int ShippingDepotController::StoredLevel(int vehicleId, int defaultLevel) const {
  const std::string key = LevelKey(vehicleId);
  const int level = DatabaseManager::ReadInt(key, defaultLevel);
  if (level < 1) return level;
  // A level the table does not hold takes the nearest one it has; the next save writes it back.
  const std::optional<int> nearest = GameMetaData::NearestTableLevel(Meta().vehicleDict, level);
  // No nearest level means the table offers none, so the stored value goes back unchanged and a
  // later row lookup has to deal with it.
  if (!nearest || *nearest == level) return level;
  const int clamped = *nearest;
  engine::Log::Error(
      fmt::format("Stored value of \"{}\" is level {}, which has no vehicle row; using level {}", key, level, clamped));
  return clamped;
}

// --- Fleet ------------------------------------------------------------------------------

std::shared_ptr<VehicleModel> ShippingDepotController::MakeVehicleModel(int vehicleId, int level) const {
  // GetUpgradeCostForLevel counts the vehicles now in the fleet, so the price depends on whether
  // this record is made before or after it is added. The researched figures are not set here; the
  // caller fills them in.
  return std::make_shared<VehicleModel>(vehicleId, level, GetMaxCapacityForLevel(level), GetUpgradeCostForLevel(level));
}

// The stored level wins over the one asked for: with 4 in the store and `level` 1, the record is
// made at level 4. PlanUpgrade therefore reads the level back from the record.
std::shared_ptr<VehicleModel> ShippingDepotController::CreateVehicleModel(int vehicleId, int level) const {
  int stored = StoredLevel(vehicleId, level);
  if (stored < 1) stored = level;  // a stored 0 or below means not owned, as nothing stored
  return MakeVehicleModel(vehicleId, stored);
}

ShippingDepotController::UpgradePlan ShippingDepotController::PlanUpgrade(int vehicleId,
                                                                          const VehicleData& vData) const {
  // The store keeps levels for ids 1 to 17 only; another id would be lost at the next load.
  if (vehicleId < 1 || vehicleId > Constants::MAX_FLEET_SIZE)
    throw std::out_of_range(fmt::format("vehicle id {} is outside 1 to {}", vehicleId, Constants::MAX_FLEET_SIZE));
  UpgradePlan plan;
  const int level = vData.Level;
  plan.owned = GetVehicleModelForIndex(vehicleId);

  // Every lookup: a missing row or a short price list throws here, before the fleet, the
  // store or the building change.
  plan.hired = plan.owned ? nullptr : CreateVehicleModel(vehicleId, level);
  const int newLevel = plan.owned ? level : plan.hired->level;
  // Upgrading a level-2 vehicle to 3 with two others at 3 finds 2 and adds 1, giving 3. A vehicle
  // already at level 3 is in the count and is not added twice.
  int countAfter = GetVehicleCountOnLevel(newLevel);  // at that level once this vehicle is
  if (!plan.owned || plan.owned->level != newLevel) ++countAfter;
  // A hire keeps the price its record was made with, whose count leaves the new vehicle out; an
  // upgrade is priced with the vehicle counted at its new level. The researched cost below uses
  // the count after the change in both cases.
  plan.upgradeCost = plan.owned ? Meta().GetVehicleUgradeCost(newLevel, countAfter) : plan.hired->upgradeCost;
  plan.costAfterResearch = GetUpgradeCostAfterResearch(Meta().GetVehicleUgradeCost(newLevel, countAfter));
  plan.capacityAfterResearch = GetMaxCapacityAfterResearch(GetMaxCapacityForLevel(newLevel), newLevel);
  // The rate as it will be, with the vehicle's old share swapped for its new one: a fleet rate of
  // 12000 with a share going from 4000 to 6000 gives 14000.
  const double rate =
      GetMaxShippingRate() - (plan.owned ? plan.owned->capacityAfterResearches : 0.0) + plan.capacityAfterResearch;
  // Called for its checks, with the row itself dropped. It runs only when the level would change,
  // the same condition under which UpgradeBuilding replaces the model.
  if (const int buildingLevel = BuildingLevelForRate(rate); buildingLevel != shippingDepotBuildingLevel)
    BuildingRow(buildingLevel);
  return plan;
}

void ShippingDepotController::CheckUpgradeVehicleWithData(int vehicleId, const VehicleData& vData) const {
  PlanUpgrade(vehicleId, vData);
}

void ShippingDepotController::UpgradeVehicleWithData(int vehicleId, const VehicleData& vData) {
  const UpgradePlan plan = PlanUpgrade(vehicleId, vData);
  if (plan.owned) {
    // `owned` points to the same record the fleet holds, so these writes change the fleet
    // directly.
    plan.owned->level = vData.Level;
    plan.owned->capacity = vData.Capacity;
    plan.owned->upgradeCost = plan.upgradeCost;
  } else {
    vehicleDict.Add(vehicleId, plan.hired);
  }
  VehicleModel& vehicle = plan.owned ? *plan.owned : *plan.hired;
  vehicle.upgradeCostAfterResearches = plan.costAfterResearch;
  vehicle.capacityAfterResearches = plan.capacityAfterResearch;
  // Must follow the new capacityAfterResearches, which the building level is worked out from. When
  // the event goes out below, fleet, building and store already hold the new level.
  UpgradeBuilding();
  SaveState();
  EventManager::DoUpdateVehicle(vehicleId);
  Game().BackupUserStateOnServer();
}

std::shared_ptr<VehicleModel> ShippingDepotController::GetVehicleModelForIndex(int vIndex) const {
  const auto* found = vehicleDict.Find(vIndex);
  return found ? *found : nullptr;
}

int ShippingDepotController::GetVehicleCountOnLevel(int level) const {
  int count = 0;
  for (const auto& [id, vehicle] : vehicleDict)
    if (vehicle->level == level) ++count;
  return count;
}

double ShippingDepotController::GetMaxShippingRate() const {
  double rate = 0.0;
  for (const auto& [id, vehicle] : vehicleDict) rate += vehicle->capacityAfterResearches;
  return rate;
}

float ShippingDepotController::GetUtilization() const {
  const double produced = isoController->houseIsoController->GetTotalUtilization() *
                          Game().currencyController->updatedWoolSackProductionRate;
  // Production with a rate of 0 divides to infinity, which the cap turns into 1. Otherwise 4500
  // produced against a rate of 6000 gives 0.75.
  const double utilization = produced / GetMaxShippingRate();
  if (std::isnan(utilization)) return 0.0f;  // nothing held and nothing to ship with
  return static_cast<float>(std::min(utilization, 1.0));
}

// --- Prices and capacities --------------------------------------------------------------

double ShippingDepotController::GetUpgradeCostForLevel(int level) const {
  // The price rises or falls along the level's price list by how many vehicles the fleet has at
  // that level now, so the answer changes with each hire or upgrade.
  return Meta().GetVehicleUgradeCost(level, GetVehicleCountOnLevel(level));
}

double ShippingDepotController::GetUpgradeCostAfterResearch(double updateCost) const {
  // Reductions multiply rather than add up, and the result is rounded up once at the end: 1001
  // with factors 25 and 50 becomes 1001 * 0.75 * 0.5 = 375.375, so 376.
  for (const auto& research :
       isoController->researchController->GetEpicResearchByType(RESEARCH_TYPE::VehicleCostReductionMult))
    updateCost *= 1.0f - research->currentUpgradefactor / 100.0f;
  return std::ceil(updateCost);
}

double ShippingDepotController::GetUpgradeCostAfterResearchForLevel(int level) const {
  return GetUpgradeCostAfterResearch(GetUpgradeCostForLevel(level));
}

double ShippingDepotController::GetMaxCapacityForLevel(int level) const { return Meta().GetVehicleMaxCapacity(level); }

double ShippingDepotController::GetMaxCapacityAfterResearch(double capacity, int level) const {
  const ResearchController& research = *isoController->researchController;
  // Works on this method's own copy of `capacity`. Raises compound: 1001 with factors 25 and 50
  // becomes 1001 * 1.25 * 1.5 = 1876.875, rounded up to 1877. The hover research joins in only for
  // the one level the metadata names.
  auto raise = [&capacity](const ResearchController::Models& researches) {
    for (const auto& r : researches) capacity *= 1.0f + r->currentUpgradefactor / 100.0f;
  };
  raise(research.GetCommonResearchByType(RESEARCH_TYPE::VehicleCapacity));
  raise(research.GetEpicResearchByType(RESEARCH_TYPE::VehicleCapacity));
  if (level == Meta().GetHoveingVehicleLevel())
    raise(research.GetCommonResearchByType(RESEARCH_TYPE::HoverVehicleCapacity));
  return std::ceil(capacity);
}

double ShippingDepotController::GetMaxCapacityAfterResearchForLevel(int level) const {
  return GetMaxCapacityAfterResearch(GetMaxCapacityForLevel(level), level);
}

// --- Building ---------------------------------------------------------------------------

int ShippingDepotController::BuildingLevelForRate(double rate) {
  // One building level per factor 6.17 of shipping rate above 5000 wool per minute.
  const double x = std::log(rate / 5000.0) / std::log(static_cast<double>(6.17f));
  // Written as a negated test so that a NaN, for which every comparison is false, also lands on
  // level 1 and never reaches the integer cast.
  if (!(x >= 0.0)) return 1;  // below 5000, a rate of 0 (minus infinity) or no number
  // Caps before the cast, so an infinite or huge x cannot overflow the int.
  if (x >= kMaxBuildingLevel - 1) return kMaxBuildingLevel;
  // A rate of 100000 is 20 times the base, x is about 1.65 and the level is 2; at 200000 x is
  // about 2.03 and the level is 3.
  return static_cast<int>(x) + 1;
}

int ShippingDepotController::GetBuildingLevel() const { return BuildingLevelForRate(GetMaxShippingRate()); }

const PositionData& ShippingDepotController::BuildingRow(int buildingLevel) const {
  const PositionData& row = *Game().isoPositionController->GetShippingDepotPositionForLevel(buildingLevel);
  const IsoRef& isoRef = *isoController->isoRef;
  (void)*isoRef.shippingDepot;  // the references the placing needs, checked before anything changes
  (void)*isoRef.vehicleMovementController;
  const std::string& path = isoRef.shippingIsoRef->GetShippingDepotTemplateForLevel(buildingLevel);
  if (!engine::Templates::Exists(path))
    throw std::runtime_error(
        fmt::format("the depot's level-{} building template \"{}\" is not registered", buildingLevel, path));
  return row;
}

void ShippingDepotController::CreateBuilding() {
  const int buildingLevel = GetBuildingLevel();
  const PositionData& row = BuildingRow(buildingLevel);
  const std::string path = isoController->isoRef->shippingIsoRef->GetShippingDepotTemplateForLevel(buildingLevel);
  // Torn down only after the row and template were found, so a failed lookup leaves the old
  // building standing.
  DestroyBuilding();
  PlaceBuilding(buildingLevel, row, path);
}

void ShippingDepotController::PlaceBuilding(int buildingLevel, const PositionData& row,
                                            const std::string& templatePath) {
  IsoRef& isoRef = *isoController->isoRef;
  // Set before ShowHideFence, which reads it to decide whether the fence shows.
  shippingDepotBuildingLevel = buildingLevel;
  ShowHideFence();

  engine::GameObject* building = engine::Templates::Instantiate(templatePath, isoRef.shippingDepot.Get());
  if (!building)
    throw std::runtime_error(fmt::format("the depot's building template \"{}\" made nothing", templatePath));
  shippingDepotBuilding = building;
  building->transform()->SetLocalRotation(engine::Rotation::Euler(row.rotation));
  building->transform()->SetLocalPosition(row.position);

  // A negative index means there is no such layer; the building then keeps the layer its template
  // gave it.
  if (const int worldLayer = engine::LayerMask::NameToLayer("World"); worldLayer >= 0) building->SetLayer(worldLayer);
  // The click box is fitted to the model's shapes, with a fallback box at the origin when there
  // are none to measure.
  const engine::Bounds box = engine::ShapesBounds(*building).value_or(engine::Bounds(glm::vec3(0.0f), glm::vec3(1.0f)));
  auto* collider = building->AddComponent<engine::BoxCollider>();
  collider->center = box.center;
  collider->size = box.size();
  building->AddComponent<GenericIsoEventHandler>()->objectType = IsoObject::ShippingDepotBuilding;

  isoRef.vehicleMovementController->UpdateStayPoint();
}

void ShippingDepotController::DestroyBuilding() {
  if (engine::GameObject* building = shippingDepotBuilding.Get()) engine::Destroy(building);
  shippingDepotBuilding = nullptr;  // gone for the depot now, though the engine frees it at the frame's end
}

void ShippingDepotController::UpgradeBuilding() {
  // Compares for difference, not growth, so a lower rate would also swap the model. With the level
  // unchanged the standing building is kept.
  if (GetBuildingLevel() != shippingDepotBuildingLevel) CreateBuilding();
}

void ShippingDepotController::ShowHideFence() {
  if (engine::GameObject* fences = isoController->isoRef->shippingIsoRef->fences.Get())
    fences->SetActive(shippingDepotBuildingLevel < 3);
}

glm::vec3 ShippingDepotController::GetShippingStayPointForCurrentLevel() const {
  return Game()
      .isoPositionController->GetShippingStayPointForLevel(shippingDepotBuildingLevel)
      ->vehicleStayLocalPosition;
}

glm::vec3 ShippingDepotController::GetBuildingPosition() const {
  const engine::GameObject* building = shippingDepotBuilding.Get();
  // Without a building this is the origin, which a caller cannot tell from a real position;
  // GetBuildingObject returns null in that case.
  return building ? building->transform()->position() : glm::vec3(0.0f);
}

engine::Transform* ShippingDepotController::GetBuildingObject() const {
  const engine::GameObject* building = shippingDepotBuilding.Get();
  return building ? building->transform() : nullptr;
}

void ShippingDepotController::PanToBuilding() {
  const std::string key(Constants::ShippingPanningCountKey);
  // The stored count is the number of pans left. With nothing stored it reads 1, so the first call
  // pans and stores 0, and later calls leave the camera alone.
  const int count = DatabaseManager::ReadInt(key, 1);
  if (count > 0) {
    const glm::vec3 at = GetBuildingPosition();
    Game().PanCameraToPosition(at.x, at.y, at.z, kPanFieldOfView);
  }
  DatabaseManager::SetInt(key, count - 1);
}

// --- Capacity warning -------------------------------------------------------------------

void ShippingDepotController::CheckToGenerateWarning(double curentWoolPerMin) {
  const double rate = GetMaxShippingRate();
  // Clamped before the narrowing, which gives the same float and keeps huge figures in range.
  const float percentage = static_cast<float>(std::clamp(curentWoolPerMin / rate * 100.0, 0.0, 100.0));
  const double threshold = rate * static_cast<double>(kWarningFraction);
  // With a rate of 10000 the warning comes up above about 9000. At 9500 it shows 95; on reaching
  // 10000 it is sent once more with 100. Falling back to 9500 changes nothing, as only a drop
  // below the threshold clears the flags. Exactly on the threshold the state stays as it is.
  if (curentWoolPerMin > threshold) {
    if (!warningShown90)
      ShowWarning(percentage);
    else if (percentage == 100.0f && !warningShown100)
      ShowWarning(100.0f);
  } else if (curentWoolPerMin < threshold && warningShown90) {
    HideWarning(percentage);
  }
}

void ShippingDepotController::ShowWarning(float percentage) {
  IsoRef& isoRef = *isoController->isoRef;
  engine::GameObject& sign = *isoRef.shippingDepotWarning;
  // The sign's place depends on the building level, so it is set again at each showing, before the
  // sign becomes visible.
  sign.transform()->SetLocalPosition(
      Game().isoPositionController->GetShippingDepotPositionForLevel(shippingDepotBuildingLevel)->warningPosition);
  sign.SetActive(true);
  // Set whatever the percentage: production just above 90 % of the rate can round to a
  // percentage just below 90, and the warning must still count as shown.
  warningShown90 = true;
  warningShown100 = percentage == 100.0f;
  EventManager::DoFireShippingDepotWarningNotification(true, percentage);
}

void ShippingDepotController::HideWarning(float percentage) {
  isoController->isoRef->shippingDepotWarning->SetActive(false);
  warningShown90 = false;
  warningShown100 = false;
  // The percentage is only passed on to listeners; hiding does not depend on it.
  EventManager::DoFireShippingDepotWarningNotification(false, percentage);
}

void ShippingDepotController::ShowWarningAfterInterval() { StartCoroutine(ShowWarningAfterInterval(kReminderSeconds)); }

engine::Routine ShippingDepotController::ShowWarningAfterInterval(float time) {
  // The flags are read after the wait, so a warning hidden meanwhile sends no reminder. The
  // reminder carries 90 or 100, not the exact percentage. It fires once per call.
  co_await engine::WaitForSeconds(time);
  if (warningShown90)
    EventManager::DoFireShippingDepotWarningNotification(true, warningShown100 ? 100.0f : 90.0f);
  else if (warningShown100)
    EventManager::DoFireShippingDepotWarningNotification(true, 100.0f);
}

// --- Research ---------------------------------------------------------------------------

void ShippingDepotController::ApplyResearches() {
  ApplyFleetSizeResearch();
  ApplyVehicleCapacityResearch();
  ApplyVehicleCostResearch();
}

void ShippingDepotController::ApplyFleetSizeResearch() {
  float slots = 0.0f;
  for (const auto& research : isoController->researchController->GetCommonResearchByType(RESEARCH_TYPE::VehicleSlot))
    slots += research->currentUpgradefactor;
  // Starts from the saved slots each time, so repeated calls do not pile up: 4 slots with
  // researches of 2 and 1 give 7 on every call. The sum loses any fraction in the cast.
  fleetSize = Game().gameState->VehicleSlots + static_cast<int>(slots);
}

void ShippingDepotController::ApplyVehicleCapacityResearch() {
  // Worked out for the whole fleet before any vehicle changes.
  std::vector<double> capacities;
  capacities.reserve(vehicleDict.Size());
  for (const auto& [id, vehicle] : vehicleDict)
    capacities.push_back(GetMaxCapacityAfterResearchForLevel(vehicle->level));
  std::size_t i = 0;
  // Pairs by position, which holds because both loops walk the same unchanged fleet. The figures
  // start from the table's capacity, not the last result, so applying research twice does not
  // compound it.
  for (auto& [id, vehicle] : vehicleDict) vehicle->capacityAfterResearches = capacities[i++];
}

void ShippingDepotController::ApplyVehicleCostResearch() {
  std::vector<double> costs;
  costs.reserve(vehicleDict.Size());
  // The fleet is complete here, so each vehicle counts itself: three vehicles at level 2 are all
  // priced with a count of 3, as PlanUpgrade does for the vehicle it raises.
  for (const auto& [id, vehicle] : vehicleDict) costs.push_back(GetUpgradeCostAfterResearchForLevel(vehicle->level));
  std::size_t i = 0;
  for (auto& [id, vehicle] : vehicleDict) vehicle->upgradeCostAfterResearches = costs[i++];
}

void ShippingDepotController::RegisterEvents() {
  // Runs on enable and is undone on disable. Each pair of event and handler here needs its match
  // in UnRegisterEvents, or the event would go on calling a disabled depot.
  ResearchController::VehicleSlotEvent.Subscribe(this, &ShippingDepotController::OnVehicleSlotResearch);
  ResearchController::VehicleCapacityEvent.Subscribe(this, &ShippingDepotController::OnVehicleCapacityResearch);
  // Shares the capacity handler, since GetMaxCapacityAfterResearch already decides which vehicles
  // the hover research applies to.
  ResearchController::HoverVehicleCapaictyEvent.Subscribe(this, &ShippingDepotController::OnVehicleCapacityResearch);
  ResearchController::VehicleCostReductionMultEvent.Subscribe(this, &ShippingDepotController::OnVehicleCostResearch);
}

void ShippingDepotController::UnRegisterEvents() {
  ResearchController::VehicleSlotEvent.Unsubscribe(this, &ShippingDepotController::OnVehicleSlotResearch);
  ResearchController::VehicleCapacityEvent.Unsubscribe(this, &ShippingDepotController::OnVehicleCapacityResearch);
  ResearchController::HoverVehicleCapaictyEvent.Unsubscribe(this, &ShippingDepotController::OnVehicleCapacityResearch);
  ResearchController::VehicleCostReductionMultEvent.Unsubscribe(this, &ShippingDepotController::OnVehicleCostResearch);
}

void ShippingDepotController::OnVehicleSlotResearch() {
  ApplyFleetSizeResearch();
  UpgradeBuilding();
}

void ShippingDepotController::OnVehicleCapacityResearch() {
  // Capacities first: UpgradeBuilding reads the rate they add up to.
  ApplyVehicleCapacityResearch();
  UpgradeBuilding();
}

// Prices do not enter the shipping rate, so the building needs no check here.
void ShippingDepotController::OnVehicleCostResearch() { ApplyVehicleCostResearch(); }
