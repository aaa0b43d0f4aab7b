/*
 * Keeps the farm's wool level and the figures that depend on it: the wool-sack value, the farm
 * value and the progress to the next level. A routine recomputes the farm value each second, which
 * feeds the open view and the next-level notification, while research events recompute the two
 * multiplied figures. An upgrade stores the new level first and then resets the game, and
 * ResetState reads the level back. Many getters tolerate missing controllers or tables and fall
 * back to neutral values.
 */
#include "game/progression/LevelProgressionController.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/LevelData.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/online/AnalyticsController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/LevelProgressionViewController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

// The wool-sack value's percentages are scaled by the single-precision 0.01.
constexpr float kPercent = 0.01f;
// The farm value's capacity term: below 5,000 places K^2 * c2 + K^5 * c5, from 5,000 on K^6 * c6.
constexpr double kCapacityStep = 5000.0;
// Widened from single precision on purpose of value: writing 0.000813 as a double would give a
// slightly different term.
constexpr double kCapacitySquare = static_cast<double>(0.000813f);
constexpr double kCapacityFifth = 1.369e-14;
constexpr double kCapacitySixth = 2.14881318092659e-18;

GameController* Registry() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

// Null when a link from the game controller to the research controller is missing; the figures
// below then go without research bonuses.
ResearchController* Research() {
  GameController* gc = Registry();
  IsoController* world = gc ? gc->isoController.Get() : nullptr;
  return world ? world->researchController.Get() : nullptr;
}

}  // namespace

LevelProgressionController::LevelProgressionController() {
  // The level comes first because the row lookup and both Apply calls depend on it.
  woolLevel = ReadStoredLevel();
  if (auto row = LevelRow(woolLevel)) woolSackValue = row->Value;
  // The routine runs on another object's runner and can outlive this one, so it also gets a weak
  // token that tells it when to stop.
  StartOnRunner(FarmValueRoutine(this, alive_));
  farmValueMultiplier = 1.0f;
  ResearchController::FarmValueMultEvent.Subscribe(this, &LevelProgressionController::ApplyFarmValueMultiplier);
  ResearchController::WoolShearingRateAndWoolValueEvent.Subscribe(this, &LevelProgressionController::ApplyWoolSackValue);
  ResearchController::WoolValueEvent.Subscribe(this, &LevelProgressionController::ApplyWoolSackValue);
  ResearchController::WoolValueMultEvent.Subscribe(this, &LevelProgressionController::ApplyWoolSackValue);
  ApplyFarmValueMultiplier();
  ApplyWoolSackValue();
  // A farm already past level 1 has earned the island, so loading schedules the unlock; the
  // routine itself skips an island that is already open.
  if (woolLevel > 1) StartOnRunner(BaseBuildingUnlock(kBaseBuildingUnlockDelay, alive_));
}

LevelProgressionController::~LevelProgressionController() {
  ResearchController::FarmValueMultEvent.Unsubscribe(this, &LevelProgressionController::ApplyFarmValueMultiplier);
  ResearchController::WoolShearingRateAndWoolValueEvent.Unsubscribe(this,
                                                                    &LevelProgressionController::ApplyWoolSackValue);
  ResearchController::WoolValueEvent.Unsubscribe(this, &LevelProgressionController::ApplyWoolSackValue);
  ResearchController::WoolValueMultEvent.Unsubscribe(this, &LevelProgressionController::ApplyWoolSackValue);
  // OpenHUDUI creates this view and passes it this controller, so the view goes when the
  // controller does.
  if (auto* view = levelProgressionViewController.Get()) engine::Destroy(view->gameObject());
}

int LevelProgressionController::ReadStoredLevel() const {
  int level = DatabaseManager::ReadInt("WoolLevel", 1);
  GameController* gc = Registry();
  if (!gc || !gc->gameMetaData) return level;
  // A stored level without a table row is replaced by the nearest one that has a row. The
  // correction is kept in memory only; the stored value is not rewritten here. Without tables the
  // level is taken as stored.
  const std::optional<int> nearest = GameMetaData::NearestTableLevel(gc->gameMetaData->GetLevelUpgradeDict(), level);
  if (nearest && *nearest != level) {
    engine::Log::Error("Stored \"WoolLevel\" " + std::to_string(level) + " has no table row; using " +
                       std::to_string(*nearest));
    level = *nearest;
  }
  return level;
}

std::shared_ptr<LevelData> LevelProgressionController::LevelRow(int level) const {
  GameController* gc = Registry();
  if (!gc || !gc->gameMetaData) return nullptr;
  const auto* row = gc->gameMetaData->GetLevelUpgradeDict().Find(level);
  // Null covers both missing tables and a level outside them; callers treat it as having no such
  // level.
  return row ? *row : nullptr;
}

int LevelProgressionController::LevelCount() const {
  GameController* gc = Registry();
  return gc && gc->gameMetaData ? static_cast<int>(gc->gameMetaData->GetLevelUpgradeDict().Size()) : 0;
}

// --- Routines --------------------------------------------------------------------------------

void LevelProgressionController::StartOnRunner(engine::Routine routine) {
  GameController* gc = Registry();
  IsoController* world = gc ? gc->isoController.Get() : nullptr;
  IsoRef* ref = world ? world->isoRef.Get() : nullptr;
  RoutineRunner* runner = ref ? ref->routineRunner.Get() : nullptr;
  // If a link to the runner is missing, the routine is not handed on and its work does not happen.
  if (runner) runner->StartCoroutine(std::move(routine));
}

engine::Routine LevelProgressionController::FarmValueRoutine(LevelProgressionController* self,
                                                             std::weak_ptr<const void> alive) {
  co_await engine::WaitForSeconds(1.0);
  // The token is tested after each wait and before self is used, since the controller may have
  // been destroyed meanwhile.
  while (!alive.expired()) {
    self->UpdateFarmValue();
    co_await engine::WaitForSeconds(1.0);
  }
}

engine::Routine LevelProgressionController::BaseBuildingUnlock(float delay, std::weak_ptr<const void> alive) {
  // An upgrade passes 0 and the unlock then runs on the next frame, after the reset has finished;
  // loading passes a real delay.
  if (delay > 0.0f)
    co_await engine::WaitForSeconds(delay);
  else
    co_await engine::NextFrame();
  if (alive.expired()) co_return;
  GameController* gc = Registry();
  IsoMapExpansionController* island = gc ? gc->isoMapExpansionController.Get() : nullptr;
  // The flag is read after the wait, so an island unlocked in the meantime is left alone.
  if (island && !island->isLevelUpgraded && Configs::BaseBuildingEnabled()) island->UnlockBaseBuildingArea();
}

void LevelProgressionController::UpdateFarmValue() {
  // The notification check below reads the stored farmValue, so it has to be refreshed first.
  farmValue = GetFarmValue();
  CheckNextLevelNotification();
  if (isOpen)
    if (auto* view = levelProgressionViewController.Get()) view->UpdateFarmValue(farmValue);
}

void LevelProgressionController::CheckNextLevelNotification() {
  // Fires once per level: UpgradeBtnClicked clears the flag. The comparison with the row count
  // takes the levels as numbered from 1 without gaps.
  if (notificationFired || woolLevel >= LevelCount()) return;
  const auto next = LevelRow(woolLevel + 1);
  if (!next || farmValue < next->UnlockValue) return;
  notificationFired = true;
  EventManager::DoFireNextLevelUpgradeAvailableNotification();
}

// --- Figures ---------------------------------------------------------------------------------

double LevelProgressionController::GetFarmValue() const {
  GameController* gc = Registry();
  IsoController* world = gc ? gc->isoController.Get() : nullptr;
  const HouseIsoController* houses = world ? world->houseIsoController.Get() : nullptr;
  const CurrencyController* currencies = gc ? gc->currencyController.Get() : nullptr;
  // Missing houses or currencies count as 0, so the production term vanishes instead of failing.
  const double held = houses ? houses->GetTotalUtilization() : 0.0;
  const double capacity = houses ? houses->GetTotalCapacity() : 0.0;
  const double s = woolSackValue;
  const double r = currencies ? currencies->updatedWoolSackProductionRate : 0.0f;
  const double spiritWool = currencies ? currencies->updatedSpiritWoolValue : 0.0;
  const double perSpiritWool = currencies ? currencies->updatedSpiritWoolBonus : 0.0f;
  // A percentage turned into a factor: 50 spirit wool at 2 each gives 100 percent, so a bonus of
  // 2.
  const double bonus = spiritWool * perSpiritWool / 100.0 + 1.0;
  const double levelFactor = static_cast<double>(250 * woolLevel + 250);
  // With 10 held, a sack value of 2, a rate of 1, a bonus of 2 and level 1 (factor 500) this is
  // 20,000. A capacity of 100 adds about 8.13 below, before the farm multiplier.
  const double production = held * s * r * bonus * levelFactor;
  const double capacityTerm = capacity < kCapacityStep ? std::pow(capacity, 2.0) * kCapacitySquare +
                                                             std::pow(capacity, 5.0) * kCapacityFifth
                                                       : std::pow(capacity, 6.0) * kCapacitySixth;
  return (production + capacityTerm) * static_cast<double>(farmValueMultiplier);
}

float LevelProgressionController::GetLevelProgressInPercentage() {
  // Also refreshes the stored farmValue, which IsFarmUpgradeAvailable compares.
  farmValue = GetFarmValue();
  if (woolLevel >= kMaxWoolLevel) return 100.0f;
  const auto next = LevelRow(woolLevel + 1);
  // A missing row or a threshold of 0 counts as complete, which also avoids dividing by zero.
  if (!next || next->UnlockValue <= 0.0) return 100.0f;
  // Not capped: a farm worth 150 against a threshold of 100 gives 150.
  return static_cast<float>(farmValue / next->UnlockValue * 100.0);
}

bool LevelProgressionController::IsFarmUpgradeAvailable() const {
  // At the top level there is nothing to buy.
  if (woolLevel >= kMaxWoolLevel) return false;
  // Uses the farm value as last stored, while IsDiscovered computes a new one.
  const auto next = LevelRow(woolLevel + 1);
  return next && farmValue >= next->UnlockValue;
}

bool LevelProgressionController::IsDiscovered(int level) const {
  const auto row = LevelRow(level);
  if (!row) return false;
  // Levels already reached are discovered whatever the farm is worth now, since its value can fall
  // after a reset.
  if (level <= woolLevel) return true;
  return GetFarmValue() >= row->DiscoveryValue;
}

void LevelProgressionController::SavePreviousFarmValue() {
  previousFarmValue = farmValue;
  previousWoolLevel = woolLevel;
}

void LevelProgressionController::ApplyFarmValueMultiplier() {
  float sum = 0.0f;
  if (ResearchController* research = Research())
    for (const auto& model : research->GetEpicResearchByType(RESEARCH_TYPE::FarmValueMult))
      sum += model->currentUpgradefactor;
  // Epic bonuses add up before they are applied: 10 and 15 give 1.25, and no research gives 1.
  farmValueMultiplier = sum / 100.0f + 1.0f;
}

void LevelProgressionController::ApplyWoolSackValue() {
  const auto row = LevelRow(woolLevel);
  if (!row) {
    // No tables yet: nothing to read. A table without the level is a data fault.
    if (LevelCount() == 0) return;
    engine::Log::Error("Wool level " + std::to_string(woolLevel) + " has no row in \"[WOOL LEVEL UPGRADE]\"");
    return;
  }
  float v = row->Value;
  if (ResearchController* research = Research()) {
    for (RESEARCH_TYPE type : {RESEARCH_TYPE::WoolValue, RESEARCH_TYPE::WoolShearingRateAndWoolValue})
      for (const auto& model : research->GetCommonResearchByType(type))
        v = v * (model->currentUpgradefactor * kPercent + 1.0f);
    for (const auto& model : research->GetCommonResearchByType(RESEARCH_TYPE::WoolValueMult)) {
      const float perLevel = model->researchData ? model->researchData->factor : 0.0f;
      // Here the bonus compounds per level owned: 5 percent at level 3 multiplies by 1.05 cubed,
      // about 1.158. At level 0 the factor is 1.
      v = v * std::pow(perLevel * kPercent + 1.0f, static_cast<float>(model->currentUpgradeLevel));
    }
  }
  woolSackValue = v;
  MissionEvents::ReachXWoolSackValueEvent.Raise(static_cast<double>(woolSackValue));
}

// --- The move and the view -----------------------------------------------------------------------

void LevelProgressionController::UpgradeBtnClicked() {
  LevelProgressionViewController* view = levelProgressionViewController.Get();
  // Without a view the target is the current level, which the check below refuses.
  const int target = view ? view->currentWoolIndex : woolLevel;
  const auto row = LevelRow(target);
  // Only up, and only to a level the farm has earned now; anything else shows the view again.
  if (target <= woolLevel || !row || GetFarmValue() < row->UnlockValue) {
    if (view) view->LoadData();
    return;
  }
  GameController& gc = GameController::SharedInstance();
  StartOnRunner(BaseBuildingUnlock(0.0f, alive_));
  // Lets the notification fire again for the level after the new one.
  notificationFired = false;
  Close();
  // Has to run before the reset, which replaces the level it records.
  SavePreviousFarmValue();
  // ResetState(false) reads the level back from the database, so the target must be stored before
  // the reset or the old level would return.
  DatabaseManager::SetInt("WoolLevel", target);
  DatabaseManager::Save();
  MapScreenShotEvents::ScreenShotEvent.Raise(false);
  gc.ResetState(false);
  AnalyticsController::SendWoolLevelAnalytics(woolLevel);
  // A second later, so the backup holds the currencies as the reset left them.
  gc.BackupWithDelay();
  if (IsoController* world = gc.isoController.Get())
    if (TrophyCabnetController* trophies = world->trophyCabnet.Get()) trophies->GiveForcedReward();
  MapScreenShotEvents::ScreenShotEvent.Raise(false);
}

void LevelProgressionController::OpenHUDUI() {
  LevelProgressionViewController* view = levelProgressionViewController.Get();
  // The view is created on the first opening and reused afterwards.
  if (!view) {
    engine::GameObject* object = engine::GameObject::Create("LevelProgressionViewController");
    view = object->AddComponent<LevelProgressionViewController>();
    levelProgressionViewController = view;
  }
  // Refreshed before the view opens, so it does not show a figure up to a second old.
  farmValue = GetFarmValue();
  view->OpenHUDUI(*this);
  isOpen = true;
}

void LevelProgressionController::Close() {
  // Stops the per-second routine from pushing values into the view; the farm value itself goes on
  // being computed.
  isOpen = false;
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->CloseAllTabs();
}

void LevelProgressionController::LeftWoolBtnClicked() {
  if (auto* view = levelProgressionViewController.Get()) view->LeftWoolBtnClicked();
}

// --- Reset and backup --------------------------------------------------------------------------

void LevelProgressionController::ResetState(bool isPrestige) {
  if (isPrestige) {
    woolLevel = 1;
    DatabaseManager::SetInt("WoolLevel", 1);
  } else {
    // After an upgrade this picks up the level that UpgradeBtnClicked has just stored.
    woolLevel = ReadStoredLevel();
  }
  ApplyFarmValueMultiplier();
  // Starts from the row of woolLevel, so it has to follow the level change above.
  ApplyWoolSackValue();
}

std::map<std::string, std::string> LevelProgressionController::GetUserState() const {
  return {{"WoolLevel", std::to_string(woolLevel)}};
}
