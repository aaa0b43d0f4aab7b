/*
 * Keeps one model per built house and moves sheep into it from three sources: running sheep, the
 * houses' own production and a queue of collected sheep. CreateHouses must run first, since it
 * takes the references that the other methods use, then loads the models, applies research and
 * places the buildings. After that, Update adds produced and queued sheep, reports the new total
 * through UpdateUISheepCount and re-checks the full warning. Running sheep instead reserve a place
 * first and are counted on arrival. Capacity and cost after research are derived from base values
 * in the model, so research events can recompute them at any time.
 */
#include "game/farm/HouseIsoController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shape.h"
#include "game/core/CheckedRef.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/IsoPositionController.h"
#include "game/core/RoutineRunner.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoRef.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/AnalyticsController.h"
#include "game/online/GPSignInController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoObject.h"
#include "game/ui/SoundController.h"

namespace {

// Keys of the local save; the number at the end is the house index, so house 3 has its own level
// key and its own held-count key.
std::string LevelKey(int houseIndex) { return std::string(Constants::HouseLevelKey) + std::to_string(houseIndex); }
std::string UtilizationKey(int houseIndex) {
  return std::string(Constants::HouseUtilizationKey) + std::to_string(houseIndex);
}
// Keys of the cloud backup, spelled apart from the local ones. GetUserState writes them and
// SetServerState maps them back, so a change of spelling must reach both and would orphan backups
// already stored.
std::string BackupLevelKey(int houseIndex) { return "ShearingCenter_" + std::to_string(houseIndex) + "_Level"; }
std::string BackupUtilizationKey(int houseIndex) {
  return "ShearingCenter_" + std::to_string(houseIndex) + "_Utilization";
}

// The registry's field, or MissingReferenceError naming it.
template <class T>
std::shared_ptr<T> Required(const SharedRef<T>& ref) {
  (void)*ref;
  // The dereference above is there only for its check; the caller gets the shared pointer itself
  // and so becomes a co-owner.
  return ref.pointer();
}

// Rounds up to a whole number. Research factors give products such as 100 × 0.55 =
// 55.00000000000001 in binary; those must stay 55, not become 56.
double CeilWhole(double value) { return std::ceil(value - std::abs(value) * 1e-9); }

}  // namespace

// --- Set-up, state and backup -------------------------------------------------------------

void HouseIsoController::CreateHouses() {
  // Builds the whole farm state from the save, at start and again after a reset. The order
  // matters: the references come before HideAllHouses, which reaches the scene through
  // isoController, and the models come before research, which works on them.
  Init();
  GameController& gc = GameController::SharedInstance();
  isoController = Required(gc.isoController);
  isoPositionController = Required(gc.isoPositionController);
  gameMetaData = Required(gc.gameMetaData);
  // Set before HideWarning below, which needs the runner to stop a recheck still waiting from
  // before a rebuild.
  routineRunner = &*isoController->isoRef->routineRunner;
  HideAllHouses();
  HideWarning(100.0f);
  LoadState();
  // A separate pass after LoadState, because the cost depends on how many houses share the level.
  // With two houses on level 3, both get the price for a third one there, whichever was loaded
  // first.
  for (const HouseModelPtr& model : hModelList) model->UpdateCost = GetUpgradeCostForLevel(model->CurrentLevel);
  ApplyHouseCapacityResearches();
  ApplyHouseInternalProductionResearch();
  ApplyHouseCostReductionResearch();
  ApplyLoadSharingPodsResearch();
  for (const HouseModelPtr& model : hModelList) CreateHouseWithModel(*model);
  // From here on OnEnable may subscribe again; before this, Init does the first subscription.
  created_ = true;
  CheckToGenerateWarning();
  // Sheep that came from the save are the starting point, so the first UpdateUISheepCount does not
  // report them to the missions as newly produced.
  lastUtilization = GetTotalUtilization();
}

void HouseIsoController::Init() {
  hModelList.clear();
  houseBuildingDict.clear();
  warningStatus = WarningStatus::Hidden;
  totalCapacity = 0;
  totalUtilizaiton = 0;
  sheepProducedSession = 0;
  RegisterEvents();
}

void HouseIsoController::RegisterEvents() {
  if (eventsRegistered_) return;  // a second subscription would apply every rule twice
  eventsRegistered_ = true;
  ResearchController::SheepHouseCapacityEvent.Subscribe(this, &HouseIsoController::ApplyHouseCapacityResearches);
  ResearchController::AutoSheepEvent.Subscribe(this, &HouseIsoController::ApplyHouseInternalProductionResearch);
  ResearchController::SheepHouseAndSiloCostReductionMultEvent.Subscribe(
      this, &HouseIsoController::ApplyHouseCostReductionResearch);
  ResearchController::LoadSharingPodsEvent.Subscribe(this, &HouseIsoController::ApplyLoadSharingPodsResearch);
}

// OnDisable and OnDestroy both come here; the flag turns the second call into a no-op.
void HouseIsoController::UnRegisterEvents() {
  if (!eventsRegistered_) return;
  eventsRegistered_ = false;
  ResearchController::SheepHouseCapacityEvent.Unsubscribe(this, &HouseIsoController::ApplyHouseCapacityResearches);
  ResearchController::AutoSheepEvent.Unsubscribe(this, &HouseIsoController::ApplyHouseInternalProductionResearch);
  ResearchController::SheepHouseAndSiloCostReductionMultEvent.Unsubscribe(
      this, &HouseIsoController::ApplyHouseCostReductionResearch);
  ResearchController::LoadSharingPodsEvent.Unsubscribe(this, &HouseIsoController::ApplyLoadSharingPodsResearch);
}

// Adds the models in index order. A house built later is appended instead, so building house 4
// before house 2 gives the order 1, 4, 2 until the next load. Code that takes the first house with
// room follows this list order.
void HouseIsoController::LoadState() {
  for (int houseIndex = 1; houseIndex <= kMaxHouseCount; ++houseIndex) {
    // Without a saved level, house 1 starts at level 1 and the others count as not built.
    const int stored = DatabaseManager::ReadInt(LevelKey(houseIndex), houseIndex == 1 ? 1 : 0);
    if (stored <= 0) continue;
    const int level = ClampToTableLevel(stored, houseIndex);
    if (level <= 0) continue;
    hModelList.push_back(CreateHouseModelForIndex(houseIndex, level));
  }
}

// Returns 0 when the table is empty, which LoadState takes as "leave this house out". The saved
// key is not corrected here; it changes at the next SaveState.
int HouseIsoController::ClampToTableLevel(int level, int houseIndex) const {
  const std::optional<int> nearest = GameMetaData::NearestTableLevel(gameMetaData->houseDict, level);
  if (!nearest) {
    engine::Log::Errorf("{} holds level {}, but \"HOUSE UPGRADES\" has no rows; the house is left out",
                        LevelKey(houseIndex), level);
    return 0;
  }
  if (*nearest == level) return level;
  const int clamped = *nearest;
  engine::Log::Errorf("{} holds level {}, which \"HOUSE UPGRADES\" does not have; the house loads at level {}",
                      LevelKey(houseIndex), level, clamped);
  return clamped;
}

// Fills in only what the save and the level table give. The cost and both after-research values
// are left to the caller, which must set them before the house is used.
HouseIsoController::HouseModelPtr HouseIsoController::CreateHouseModelForIndex(int houseIndex, int houseLevel) {
  auto model = std::make_shared<HouseModel>();
  model->houseIndex = houseIndex;
  model->CurrentLevel = houseLevel;
  double held = DatabaseManager::ReadDouble(UtilizationKey(houseIndex), 0);
  // A NaN or infinite count would spread into every sum over the houses, so it is stopped here. A
  // count above the capacity is let through, as the capacity after research is not known yet.
  if (!std::isfinite(held) || held < 0) {
    engine::Log::Errorf("{} holds {}, which no house can hold; the house starts empty", UtilizationKey(houseIndex),
                        held);
    held = 0;
  }
  model->CurrentUtilization = held;
  model->MaxCapacity = gameMetaData->GetHouseMaxCapacity(houseLevel);
  // Indexes start at 1 and the position table at 0, so house 1 takes entry 0; at() throws for an
  // index outside the table.
  model->WorldPosition = Constants::HousePositionWorld.at(static_cast<std::size_t>(houseIndex - 1));
  // Reservations are not saved, so a loaded house starts with no sheep on the way.
  model->ReservedSlotsCount = 0;
  return model;
}

// Writes only level and held count; capacity and costs are worked out again from the level on
// loading.
void HouseIsoController::SaveState() {
  if (reset) return;  // the reset removed the keys; the rebuilt houses save themselves
  for (const HouseModelPtr& model : hModelList) {
    DatabaseManager::SetInt(LevelKey(model->houseIndex), model->CurrentLevel);
    DatabaseManager::SetDouble(UtilizationKey(model->houseIndex), model->CurrentUtilization);
  }
  DatabaseManager::Save();
}

void HouseIsoController::ResetState() {
  // The keys go now, so a save or a quit before the next frame cannot bring the old houses back.
  RemoveSavedHouses();
  reset = true;
}

void HouseIsoController::RemoveSavedHouses() const {
  // Every index, not only the built ones: a leftover held count of an unbuilt house would
  // otherwise fill it when it is next built.
  for (int houseIndex = 1; houseIndex <= kMaxHouseCount; ++houseIndex) {
    DatabaseManager::RemoveKey(LevelKey(houseIndex));
    DatabaseManager::RemoveKey(UtilizationKey(houseIndex));
  }
}

// Second half of a reset, run from Update. It unsubscribes first so that Init, called through
// CreateHouses, subscribes afresh.
void HouseIsoController::ResetStateSerialized() {
  lastUtilization = 0;
  UnRegisterEvents();
  for (auto& [houseIndex, building] : houseBuildingDict)
    if (engine::GameObject* object = building.Get()) {
      object->SetActive(false);
      engine::Destroy(object);
    }
  houseBuildingDict.clear();
  // Removed a second time because SetServerState can write these keys between the two halves
  // without looking at the reset flag. LoadState must find none of them to start with house 1
  // alone at level 1.
  RemoveSavedHouses();
  hModelList.clear();
  CreateHouses();
}

// Only built houses get entries, so a missing level in the result means an unbuilt house. Counts
// are formatted with the current culture, and SetServerState parses with the same one; keep the
// two in step.
HouseIsoController::UserState HouseIsoController::GetUserState() const {
  UserState state;
  const auto culture = engine::Culture::Current();
  for (const HouseModelPtr& model : hModelList) {
    state[BackupLevelKey(model->houseIndex)] = std::to_string(model->CurrentLevel);
    state[BackupUtilizationKey(model->houseIndex)] = culture->ToString(model->CurrentUtilization);
  }
  return state;
}

// Writes the backup into the local save only. The models in memory stay as they are until
// LoadState reads the keys again.
void HouseIsoController::SetServerState(const UserState& updatedState) {
  const auto culture = engine::Culture::Current();
  for (int houseIndex = 1; houseIndex <= kMaxHouseCount; ++houseIndex) {
    if (auto level = updatedState.find(BackupLevelKey(houseIndex)); level != updatedState.end()) {
      if (auto value = culture->TryParseInt32(level->second))
        DatabaseManager::SetInt(LevelKey(houseIndex), *value);
      else
        engine::Log::Errorf("{} is not a level: \"{}\"; {} is kept", level->first, level->second, LevelKey(houseIndex));
    }
    // A missing count and an unreadable one differ: the first stores 0, an empty house, while the
    // second keeps the count already saved.
    double held = 0;
    if (auto text = updatedState.find(BackupUtilizationKey(houseIndex)); text != updatedState.end()) {
      auto value = culture->TryParseDouble(text->second);
      if (!value) {
        engine::Log::Errorf("{} is not a number: \"{}\"; {} is kept", text->first, text->second,
                            UtilizationKey(houseIndex));
        continue;
      }
      held = *value;
    }
    DatabaseManager::SetDouble(UtilizationKey(houseIndex), held);
  }
}

// --- Totals and queries -------------------------------------------------------------------

double HouseIsoController::GetTotalCapacity() const {
  double total = 0;
  for (const HouseModelPtr& model : hModelList) total += model->MaxCapacityAfterResearch;
  // The field is a cache of the last answer, mutable so that a const query can refresh it; it does
  // not follow the models by itself.
  totalCapacity = total;
  return total;
}

double HouseIsoController::GetTotalUtilization() const {
  if (reset) {
    totalUtilizaiton = 0;
    return 0;
  }
  double held = 0;
  for (const HouseModelPtr& model : hModelList) held += model->CurrentUtilization;
  // Saved counts can exceed the capacity: 260 sheep held with room for 250 are reported as 250.
  // This call also refreshes totalCapacity.
  totalUtilizaiton = std::min(held, GetTotalCapacity());
  return totalUtilizaiton;
}

int HouseIsoController::GetTotalReserveSlots() const {
  int total = 0;
  for (const HouseModelPtr& model : hModelList) total += model->ReservedSlotsCount;
  return total;
}

// Uses the uncapped count and ignores reservations, so the result can fall below zero: 260 held
// with room for 250 gives -10.
double HouseIsoController::GetEmptySheepSlots() const {
  double held = 0;
  for (const HouseModelPtr& model : hModelList) held += model->CurrentUtilization;
  return GetTotalCapacity() - held;
}

// Any fraction of a place counts as room here, while GetFullHouseSlots calls a house full once
// less than one whole place is left. A house holding 249.5 of 250 is therefore counted by both.
int HouseIsoController::GetHouseCountWithEmptySlot() const {
  return static_cast<int>(std::count_if(hModelList.begin(), hModelList.end(), [](const HouseModelPtr& m) {
    return m->CurrentUtilization < m->MaxCapacityAfterResearch;
  }));
}

int HouseIsoController::GetFullHouseSlots() const {
  return static_cast<int>(std::count_if(hModelList.begin(), hModelList.end(), [](const HouseModelPtr& m) {
    return m->MaxCapacityAfterResearch - m->CurrentUtilization < 1;
  }));
}

// Sheep per minute. Houses at capacity drop out, and the load sharing of ProduceAndPlaceSheep is
// not included.
double HouseIsoController::GetSheepProducedInternallyRate() const {
  return sheepProduceInternaly * GetHouseCountWithEmptySlot();
}

// Free room divided by the rate per minute: 100 free places at 4 sheep a minute give 25.
// Reservations and load sharing are left out.
double HouseIsoController::GetMaxActiveTimeForHouse(int houseIndex) const {
  const HouseModelPtr model = GetHouseModelForHouseIndex(houseIndex);
  if (!model || sheepProduceInternaly <= 0) return 0;
  return (model->MaxCapacityAfterResearch - model->CurrentUtilization) / sheepProduceInternaly;
}

int HouseIsoController::GetHousesCountOnLevel(int level) const {
  return static_cast<int>(std::count_if(hModelList.begin(), hModelList.end(),
                                        [level](const HouseModelPtr& m) { return m->CurrentLevel == level; }));
}

bool HouseIsoController::isHouseUpgradeableForLevel(int level) const { return level < gameMetaData->GetHouseMaxLevel(); }

// A second house is enough for true, even when both stand at level 1.
bool HouseIsoController::IsHouseUpgarded() const {
  if (hModelList.size() > 1) return true;
  return std::any_of(hModelList.begin(), hModelList.end(), [](const HouseModelPtr& m) { return m->CurrentLevel > 1; });
}

// Returns null for a house that is not built, so callers have to test the result.
HouseIsoController::HouseModelPtr HouseIsoController::GetHouseModelForHouseIndex(int houseIndex) const {
  for (const HouseModelPtr& model : hModelList)
    if (model->houseIndex == houseIndex) return model;
  return nullptr;
}

// Null both for a house without an entry and for an entry whose object is gone.
engine::GameObject* HouseIsoController::GetBuildingForHouseIndex(int index) const {
  auto found = houseBuildingDict.find(index);
  return found == houseBuildingDict.end() ? nullptr : found->second.Get();
}

// Values each house at the present price of one more house on its level, before research
// discounts.
double HouseIsoController::GetHousesValue() const {
  double value = 0;
  for (const HouseModelPtr& model : hModelList) value += GetUpgradeCostForLevel(model->CurrentLevel);
  return value;
}

double HouseIsoController::GetMaxCapacityForLevel(int level) const { return gameMetaData->GetHouseMaxCapacity(level); }

double HouseIsoController::GetMaxCapacityAfterResearchForLevel(int level) const {
  return GetMaxCapacityAfterResearch(GetMaxCapacityForLevel(level));
}

// The factors multiply instead of adding up: capacity 250 with researches of 10 and 20 percent
// gives 250 × 1.1 × 1.2 = 330, not 325.
double HouseIsoController::GetMaxCapacityAfterResearch(double capacity) const {
  double value = capacity;
  for (const auto& research : Research().GetCommonResearchByType(RESEARCH_TYPE::SheepHouseCapacity))
    value *= 1.0 + research->currentUpgradefactor / 100.0;
  return CeilWhole(value);
}

double HouseIsoController::GetUpgradeCostForLevel(int level) const {
  return gameMetaData->GetHouseUpdateCost(level, GetHousesCountOnLevel(level) + 1);
}

// Discounts also multiply: a cost of 1000 with researches of 10 and 5 percent becomes 1000 × 0.9 ×
// 0.95 = 855.
double HouseIsoController::GetUpgradeCostAfterResearch(double updateCost) const {
  double value = updateCost;
  for (const auto& research : Research().GetEpicResearchByType(RESEARCH_TYPE::SheepHouseAndSiloCostReductionMult))
    value *= 1.0 - research->currentUpgradefactor / 100.0;
  return CeilWhole(value);
}

double HouseIsoController::GetUpgradeCostAfterResearchForLevel(int level) const {
  return GetUpgradeCostAfterResearch(GetUpgradeCostForLevel(level));
}

// --- Sheep flow ---------------------------------------------------------------------------

int HouseIsoController::ReserveHouseSlotForRuningSheep() {
  // The reservation made here is released by AddRuningSheepToHouseIndex on arrival. Without any
  // house the index is 1 and nothing is reserved.
  const int houseIndex = GetAddSheepHouseIndex();
  if (const HouseModelPtr model = GetHouseModelForHouseIndex(houseIndex)) model->ReservedSlotsCount += 1;
  // Reserved places count towards the fill, so the warning can rise before the sheep arrive.
  CheckToGenerateWarning();
  return houseIndex;
}

// A random pick weighted by free room, done with running sums. Rooms of 10, 0 and 30 give sums 10,
// 10 and 40; a random value of 0.5 gives target 20, which lies between 10 and 40, so the third
// house is chosen.
int HouseIsoController::GetAddSheepHouseIndex() const {
  if (hModelList.empty()) return 1;
  // Each house weighs its free room left after the sheep already on their way there, so
  // two houses with one place each take one sheep each.
  std::vector<double> sums;
  sums.reserve(hModelList.size());
  double total = 0;
  for (const HouseModelPtr& model : hModelList) {
    // Cut at zero because an over-full house would otherwise make the sums go down and spoil the
    // intervals below.
    total += std::max(0.0, model->MaxCapacityAfterResearch - model->CurrentUtilization - model->ReservedSlotsCount);
    sums.push_back(total);
  }
  const double target = total * engine::Random::Value();
  double previous = 0;
  for (std::size_t i = 0; i < hModelList.size(); ++i) {
    // The upper end is excluded, so a house without room has an empty interval and cannot be
    // picked here.
    if (target >= previous && target < sums[i]) return hModelList[i]->houseIndex;
    previous = sums[i];
  }
  // Reached when no house has room: the total is 0, no interval matches, and the first house in
  // the list takes the sheep.
  return hModelList.front()->houseIndex;
}

// The session counter goes up even when the house is at capacity and its held count stays the
// same.
void HouseIsoController::AddRuningSheepToHouseIndex(int houseIndex) {
  const HouseModelPtr model = GetHouseModelForHouseIndex(houseIndex);
  if (!model) return;
  sheepProducedSession += 1;
  model->CurrentUtilization = std::min(model->CurrentUtilization + 1, model->MaxCapacityAfterResearch);
  // Held at zero because a sheep may arrive without a reservation in this model, for example when
  // the houses were rebuilt while it was running.
  model->ReservedSlotsCount = std::max(model->ReservedSlotsCount - 1, 0);
  UpdateUISheepCount();
  CheckToGenerateWarning();
}

void HouseIsoController::AddSiloSheepToHouse(double sheepCount) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // counts.
  if (!(sheepCount > 0)) return;
  double held = 0;
  for (const HouseModelPtr& model : hModelList) held += model->CurrentUtilization;
  // What is already queued this frame takes its share of the room, so the houses can place
  // all that is queued.
  const double room = std::max(0.0, GetTotalCapacity() - held - GetTotalReserveSlots() - addSiloSheepCount);
  // What exceeds the room is dropped. With capacity 250, 200 held, 10 reserved and 15 queued, the
  // room is 25, so a collection of 40 adds only 25.
  addSiloSheepCount += std::min(sheepCount, room);
}

// Adds one sheep without touching reservations, the session counter, the display or the warning,
// unlike AddRuningSheepToHouseIndex.
void HouseIsoController::AddSheepToHouseAtIndex(int houseIndex) {
  if (const HouseModelPtr model = GetHouseModelForHouseIndex(houseIndex))
    model->CurrentUtilization = std::min(model->CurrentUtilization + 1, model->MaxCapacityAfterResearch);
}

// Reports the change since the last call, so it must run after the counts have changed. Fractions
// are passed on: going from 100 to 103.5 raises the mission event with 3.5.
void HouseIsoController::UpdateUISheepCount() {
  const double total = GetTotalUtilization();
  // A drop (a reset, a lower capacity) is no sheep produced.
  if (total > lastUtilization) MissionEvents::ProduceXSheepEvent.Raise(total - lastUtilization);
  EventManager::DoUpdateSheepCount(total);
  const bool allSent = std::all_of(firstSheepAnalyticsSent_.begin(), firstSheepAnalyticsSent_.end(),
                                   [](bool sent) { return sent; });
  if (!allSent && !Utility::GetActivatedUser()) {
    struct Milestone {
      double from, to;
      void (*send)();
    };
    static constexpr Milestone kMilestones[] = {
        {1, 5, &AnalyticsController::SendSheepClone1Analytics},
        {6, 10, &AnalyticsController::SendSheepClone6Analytics},
        {51, 55, &AnalyticsController::SendSheepClone51Analytics},
        {101, 105, &AnalyticsController::SendSheepClone101Analytics},
        {251, 255, &AnalyticsController::SendSheepClone251Analytics},
    };
    // Own production makes fractional totals. Rounded down, 5.7 still falls in the range 1 to 5;
    // unrounded it would lie between two ranges.
    const double whole = std::floor(total);
    for (std::size_t i = 0; i < std::size(kMilestones); ++i) {
      // Each milestone is sent at the first call that finds the total inside its range. A jump
      // from 4 to 20 passes over the range 6 to 10 without sending it.
      if (firstSheepAnalyticsSent_[i] || whole < kMilestones[i].from || whole > kMilestones[i].to) continue;
      firstSheepAnalyticsSent_[i] = true;
      kMilestones[i].send();
    }
  }
  // Stored last, because the difference above needs the previous total.
  lastUtilization = total;
}

// The flags are static, so they outlive a farm reset and are shared by all instances.
void HouseIsoController::ResetFirstSheepAnalytics() { firstSheepAnalyticsSent_.fill(false); }

// --- Building and menus -------------------------------------------------------------------

bool HouseIsoController::CanUpgradeHouseAtIndex(int houseIndex, int newLevel) const {
  // The null test comes before the table lookup, so a call made ahead of CreateHouses is refused.
  // Neither the price nor the house's current level is looked at.
  if (houseIndex < 1 || houseIndex > kMaxHouseCount || !gameMetaData || !gameMetaData->houseDict.Contains(newLevel)) {
    engine::Log::Errorf("House {} cannot be brought to level {}: no such house or level", houseIndex, newLevel);
    return false;
  }
  return true;
}

void HouseIsoController::UpgradeHouseAtIndex(int houseIndex, int newLevel) {
  // Everything that can fail is looked up before anything changes.
  if (!CanUpgradeHouseAtIndex(houseIndex, newLevel)) return;
  if (HouseModelPtr model = GetHouseModelForHouseIndex(houseIndex)) {
    // The level is set before the cost is asked for, so this house is already counted on its new
    // level, as it is in CreateHouses. The held count and the reservations stay in the model
    // through an upgrade.
    model->CurrentLevel = newLevel;
    model->MaxCapacity = gameMetaData->GetHouseMaxCapacity(newLevel);
    model->UpdateCost = GetUpgradeCostForLevel(newLevel);
    model->MaxCapacityAfterResearch = GetMaxCapacityAfterResearch(model->MaxCapacity);
    model->UpdateCostAfterResearch = GetUpgradeCostAfterResearch(model->UpdateCost);
    if (auto old = houseBuildingDict.find(houseIndex); old != houseBuildingDict.end()) {
      if (engine::GameObject* building = old->second.Get()) {
        building->SetActive(false);
        engine::Destroy(building);
      }
      // Erased before the new building is made: CreateHouseWithModel can return early, and the
      // entry would then still point at the destroyed one.
      houseBuildingDict.erase(old);
    }
    CreateHouseWithModel(*model);
  } else {
    model = CreateHouseModelForIndex(houseIndex, newLevel);
    model->UpdateCost = GetUpgradeCostForLevel(newLevel);
    model->MaxCapacityAfterResearch = GetMaxCapacityAfterResearch(model->MaxCapacity);
    model->UpdateCostAfterResearch = GetUpgradeCostAfterResearch(model->UpdateCost);
    // A new house goes to the end of the list, whatever its index.
    hModelList.push_back(model);
    CreateHouseWithModel(*model);
  }
  SaveState();
  CheckToGenerateWarning();
  EventManager::DoUpdateHouse(houseIndex);
  // Carries the total capacity after the upgrade, not the amount gained.
  MissionEvents::FarmXSheepCapacityEvent.Raise(GetTotalCapacity());
  SoundController::PlayBuildSound();
  if (!Utility::GetActivatedUser()) AnalyticsController::SendBuildShearingCenterAnalytics();
  SendActiveUserEvent();
  AnalyticsController::SendShearingCenterBuiltAnalytics(houseIndex, newLevel);
  // The menu has deducted the price already, so this copy holds the paid cash.
  GameController::SharedInstance().BackupUserStateOnServer();
}

void HouseIsoController::SendActiveUserEvent() {
  GameController& gc = GameController::SharedInstance();
  const int researches = Research().totalResearches;
  // Rounded down, so part of a produced sheep does not yet count as holding sheep.
  const double held = std::floor(GetTotalUtilization());
  // The flag set inside makes this block run once; later calls go on to the notification check
  // only.
  if (held > 0 && researches > 0 && !Utility::GetActivatedUser()) {
    AnalyticsController::SendActiveUserAnalytics();
    Utility::SetActivatedUser();
    gc.randomPack->CreateRandomPack();
    gc.starterPack->CreateStarterPack();
  }
  if (researches > 0 && held > 0) gc.gpSignInController->CheckForNotification(GPSignInTriggerPlacement::ActiveUser);
}

// Puts the building under its house's anchor. HideAllHouses turned the anchors off, and the anchor
// is switched on only after the building has its position and layer.
void HouseIsoController::CreateHouseWithModel(const HouseModel& model) {
  HouseIsoRef& refs = Refs();
  engine::GameObject* anchor = refs.GetHouseAtIndex(model.houseIndex);
  engine::GameObject* building =
      engine::Templates::Instantiate(refs.GetHouseTemplateForLevel(model.CurrentLevel), anchor->transform());
  if (!building) return;  // the template table logged it
  // Both tests are needed: the row may be absent, or present but empty.
  if (const auto* row = isoPositionController->housePositionDict.Find(model.CurrentLevel); row && *row) {
    building->transform()->SetLocalRotation(engine::Rotation::Euler((*row)->rotation));
    building->transform()->SetLocalPosition((*row)->position);
  } else {
    engine::Log::Errorf("\"[HOUSE POSITIONS]\" has no row for level {}; house {} stands at its anchor",
                        model.CurrentLevel, model.houseIndex);
  }
  // A negative number means the layer does not exist; the building then keeps the layer of its
  // template.
  if (const int layer = engine::LayerMask::NameToLayer("World"); layer >= 0) building->SetLayer(layer);
  engine::AddBoxColliderAroundShapes(*building);
  building->AddComponent<GenericIsoEventHandler>()->objectType = IsoObject::HouseBuilding;
  // The name carries the level, not the index, so two houses on level 3 are both "House3". Look a
  // building up through houseBuildingDict, not by name.
  building->SetName("House" + std::to_string(model.CurrentLevel));
  houseBuildingDict[model.houseIndex] = building;
  anchor->SetActive(true);
  // Fired after the dictionary entry is set, so listeners can already find the new building with
  // GetBuildingForHouseIndex.
  EventManager::DoFireHouseUpdatedNewSheepPathEvent();
}

// Pans on the first two calls only. With nothing saved, the first read gives 1 and the camera
// pans; the last line then reads its own default 2 and stores 1. The second call pans and stores
// 0, and the third finds 0 and stays put.
void HouseIsoController::PanToBuilding(int index) {
  const std::string_view key = Constants::HousePanningCountKey;
  if (DatabaseManager::ReadInt(key, 1) > 0) {
    if (engine::GameObject* building = GetBuildingForHouseIndex(index)) {
      const glm::vec3 target = building->transform()->position() + glm::vec3(5.0f, 0.0f, -5.0f);
      GameController::SharedInstance().PanCameraToPosition(target.x, target.y, target.z, 15.0f);
    }
  }
  // Counts the call even when there was no building to pan to.
  DatabaseManager::SetInt(key, DatabaseManager::ReadInt(key, 2) - 1);
}

// Restarts the wait when one is already running, so at most one recheck is pending.
void HouseIsoController::ShowWarningAfterInterval() {
  StopWarningRoutine();
  if (!routineRunner) {
    engine::Log::Error("HouseIsoController.routineRunner is not set; the house warning is not checked again");
    return;
  }
  warningRoutine = routineRunner->StartCoroutine(WarningRecheck(engine::Handle<HouseIsoController>(this)));
}

// Static and given a handle by value, because the wait can outlast the component: the handle lives
// in the coroutine's own frame and is asked again after the wait.
engine::Routine HouseIsoController::WarningRecheck(engine::Handle<HouseIsoController> houses) {
  co_await engine::WaitForSeconds(kWarningRecheckSeconds);
  HouseIsoController* self = houses.Get();
  if (!self) co_return;
  self->warningRoutine = {};  // this routine is ending; a warning shown now must not stop it mid-step
  // ShowWarning acts only on a rise. Going back to Hidden lets a farm that is still too full show
  // its signs and send its notification again.
  self->warningStatus = WarningStatus::Hidden;
  self->CheckToGenerateWarning();
}

void HouseIsoController::StopWarningRoutine() {
  if (!warningRoutine) return;
  if (RoutineRunner* runner = routineRunner.Get()) runner->StopCoroutine(warningRoutine);
  warningRoutine = {};
}

void HouseIsoController::HideAllHouses() {
  HouseIsoRef& refs = Refs();
  for (int houseIndex = 1; houseIndex <= kMaxHouseCount; ++houseIndex) refs.GetHouseAtIndex(houseIndex)->SetActive(false);
  for (engine::GameObject* sign : refs.GetAllHouseWarnings()) sign->SetActive(false);
}

// The status moves only upwards here: Hidden to either level, or 90 to 100. Repeated calls at the
// same level do nothing, which matters because Update may check each frame, and a fall from 100 to
// 95 keeps the higher status.
void HouseIsoController::ShowWarning(float percentage) {
  const bool rises = warningStatus == WarningStatus::Hidden ||
                     (warningStatus == WarningStatus::Shown90 && percentage >= Constants::WarningPercentage100);
  if (!rises) return;
  warningStatus = percentage < Constants::WarningPercentage100 ? WarningStatus::Shown90 : WarningStatus::Shown100;
  for (engine::GameObject* sign : Refs().GetAllHouseWarnings()) sign->SetActive(true);
  // A warning shown now makes a waiting recheck pointless.
  StopWarningRoutine();
  EventManager::DoFireHouseWarningNotification(true, percentage, false);
}

// Acts without looking at the status, so CreateHouses can use it to bring signs, notification and
// status back to a known start.
void HouseIsoController::HideWarning(float percentage) {
  for (engine::GameObject* sign : Refs().GetAllHouseWarnings()) sign->SetActive(false);
  EventManager::DoFireHouseWarningNotification(false, percentage, false);
  StopWarningRoutine();
  warningStatus = WarningStatus::Hidden;
}

// Compares held plus reserved sheep with the 90 percent mark. For a capacity of 250 the mark is
// 225: 226 shows the warning, 224 hides it, and exactly 225 leaves things as they are.
void HouseIsoController::CheckToGenerateWarning() {
  const double capacity = GetTotalCapacity();
  double filled = GetTotalReserveSlots();
  for (const HouseModelPtr& model : hModelList) filled += model->CurrentUtilization;
  // The value used when there is no capacity, where the division below would be by zero.
  double percentage = filled > 0 ? 100.0 : 0.0;
  // Clamped because reservations can push the fill above the capacity.
  if (capacity > 0) percentage = std::clamp(filled / capacity * 100.0, 0.0, 100.0);
  const double threshold = Constants::WarningPercentage90 / 100.0 * capacity;
  if (filled > threshold)
    ShowWarning(static_cast<float>(percentage));
  else if (filled < threshold && warningStatus != WarningStatus::Hidden)
    HideWarning(static_cast<float>(percentage));
}

// --- Research rules -----------------------------------------------------------------------

void HouseIsoController::ApplyHouseCapacityResearches() {
  // Starts from MaxCapacity and not from the previous result, so the event can fire repeatedly
  // without compounding the bonus. Held counts are not cut here if the capacity falls.
  for (const HouseModelPtr& model : hModelList)
    model->MaxCapacityAfterResearch = GetMaxCapacityAfterResearch(model->MaxCapacity);
}

// Common researches are added up first, then epic ones multiply the sum, so the two loops cannot
// swap places. Common factors of 4 and 6 with an epic one of 50 percent give 10 × 1.5 = 15 sheep
// per minute for each house.
void HouseIsoController::ApplyHouseInternalProductionResearch() {
  const ResearchController& research = Research();
  double perMinute = 0;
  for (const auto& entry : research.GetCommonResearchByType(RESEARCH_TYPE::AutoSheep))
    perMinute += entry->currentUpgradefactor;
  for (const auto& entry : research.GetEpicResearchByType(RESEARCH_TYPE::AutoSheep))
    perMinute *= 1.0 + entry->currentUpgradefactor / 100.0;
  sheepProduceInternaly = static_cast<float>(perMinute);
}

void HouseIsoController::ApplyHouseCostReductionResearch() {
  // Also starts from the undiscounted cost, so applying it again does not deepen the discount.
  for (const HouseModelPtr& model : hModelList)
    model->UpdateCostAfterResearch = GetUpgradeCostAfterResearch(model->UpdateCost);
}

void HouseIsoController::ApplyLoadSharingPodsResearch() {
  // Each entry overwrites the value, so the last one counts, and without entries the old value
  // stays. A factor of 50 gives 1.5.
  for (const auto& entry : Research().GetEpicResearchByType(RESEARCH_TYPE::LoadSharingPods))
    loadSharingPodQuality = 1.0f + entry->currentUpgradefactor / 100.0f;
}

// --- Frame --------------------------------------------------------------------------------

void HouseIsoController::OnEnable() {
  if (created_) RegisterEvents();
}

void HouseIsoController::OnDisable() { UnRegisterEvents(); }

// The recheck runs on the RoutineRunner, a separate object, and would go on waiting there if it
// were not stopped.
void HouseIsoController::OnDestroy() {
  UnRegisterEvents();
  StopWarningRoutine();
}

// Sheep are placed before the display and the warning are refreshed, so both see this frame's
// counts. A pending reset comes last and replaces the houses just filled.
void HouseIsoController::Update() {
  if (sheepProduceInternaly > 0 || addSiloSheepCount > 0) {
    ProduceAndPlaceSheep(engine::Time::DeltaTime());
    UpdateUISheepCount();
    CheckToGenerateWarning();
  }
  if (reset) {
    // Cleared before the rebuild, because GetTotalUtilization answers 0 and SaveState writes
    // nothing while it is set.
    reset = false;
    ResetStateSerialized();
    UpdateUISheepCount();
  }
}

void HouseIsoController::ProduceAndPlaceSheep(double frameTime) {
  // The rate is per minute and the frame time in seconds: 30 sheep a minute over 0.02 seconds give
  // 0.01 sheep per house.
  const double increment = sheepProduceInternaly / 60.0 * frameTime;
  // Without an increment there is nothing to share; the sharing formula would give 0 ÷ 0
  // with four full houses.
  if (increment > 0) {
    for (const HouseModelPtr& model : hModelList) {
      double added = increment;
      const double room = model->MaxCapacityAfterResearch - model->CurrentUtilization - model->ReservedSlotsCount;
      if (added < room) {
        // Full houses pass their production on to the others. The divisor counts the four
        // possible houses, so with all four full a positive increment is infinite and fills
        // the house to its capacity.
        const int full = GetFullHouseSlots();
        // With three houses full, a quality of 1.5 and an increment of 0.01, the fourth gets 0.01
        // × 3 × 1.5 / 1 = 0.045. The cast keeps the division in floating point; an integer
        // division by zero would be undefined.
        if (full >= 1) added = added * full * loadSharingPodQuality / static_cast<double>(kMaxHouseCount - full);
      }
      // The minimum is what turns an infinite share into a full house, and it also brings an
      // over-full house down to its capacity.
      model->CurrentUtilization = std::min(model->CurrentUtilization + added, model->MaxCapacityAfterResearch);
    }
  }
  // The sheep collected while away go to the first house with room; what does not fit there
  // passes on to the next houses.
  double pending = addSiloSheepCount;
  for (const HouseModelPtr& model : hModelList) {
    if (pending <= 0) break;
    // An over-full house offers no room; without the cut at zero it would give a negative amount
    // and make pending grow.
    const double placed = std::min(pending, std::max(0.0, model->MaxCapacityAfterResearch - model->CurrentUtilization));
    model->CurrentUtilization += placed;
    pending -= placed;
  }
  // Emptied even if something did not fit, so the remainder is dropped and nothing is placed twice
  // on the next frame.
  addSiloSheepCount = 0;
}

// --- References ---------------------------------------------------------------------------

HouseIsoRef& HouseIsoController::Refs() const {
  // The reference is set by CreateHouses; a call before that gets an error naming the field
  // instead of a null dereference.
  if (!isoController) throw MissingReferenceError("HouseIsoController.isoController");
  return *isoController->isoRef->houseIsoRef;
}

ResearchController& HouseIsoController::Research() const {
  if (!isoController) throw MissingReferenceError("HouseIsoController.isoController");
  return *isoController->researchController;
}
