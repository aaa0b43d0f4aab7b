/*
 * Keeps the farm's silos: which stand in the scene, what the next costs, how research changes them
 * and how long the player was away. CreateSilos must come first, because it sets isoController,
 * through which the scene objects and the research are reached. Research events then recompute one
 * factor each from the full list of models, and the quality and capacity ones also refresh the
 * silos' look. The time away rests on a text stamp in DatabaseManager, written by StampPauseTime
 * and read back by GetUserAwayTime, while GetAwayTimeCap supplies the limit that the caller
 * applies.
 */
#include "game/farm/SiloIsoController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/SiloData.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/Silo.h"
#include "game/farm/SiloIsoRef.h"
#include "game/progression/ResearchController.h"
#include "game/ui/GenericIsoEventHandler.h"

namespace {

// Gives an empty list when the world or the research is absent, so the factors computed from it
// keep their neutral values.
ResearchController::Models Epic(const IsoController* world, RESEARCH_TYPE type) {
  if (!world) return {};
  const ResearchController* research = world->researchController.Get();
  return research ? research->GetEpicResearchByType(type) : ResearchController::Models{};
}

GameMetaData& Tables() { return *GameController::SharedInstance().gameMetaData; }

}  // namespace

// The subscriptions last as long as the object. The events are static and hold its address, so the
// destructor has to take back each one.
SiloIsoController::SiloIsoController() { RegisterEvents(); }

SiloIsoController::~SiloIsoController() { UnRegisterEvents(); }

// Quality and capacity go through handlers of their own because they also decide the silos'
// visible level; the other two only change a factor. A new subscription needs its match in
// UnRegisterEvents.
void SiloIsoController::RegisterEvents() {
  ResearchController::SiloQualityMultEvent.Subscribe(this, &SiloIsoController::OnQualityResearch);
  ResearchController::SiloCapacityEvent.Subscribe(this, &SiloIsoController::OnCapacityResearch);
  ResearchController::SheepHouseAndSiloCostReductionMultEvent.Subscribe(
      this, &SiloIsoController::ApplySiloCostReductionResearch);
  ResearchController::IdleCloningEvent.Subscribe(this, &SiloIsoController::ApplyIdleCloningResearch);
}

void SiloIsoController::UnRegisterEvents() {
  ResearchController::SiloQualityMultEvent.Unsubscribe(this, &SiloIsoController::OnQualityResearch);
  ResearchController::SiloCapacityEvent.Unsubscribe(this, &SiloIsoController::OnCapacityResearch);
  ResearchController::SheepHouseAndSiloCostReductionMultEvent.Unsubscribe(
      this, &SiloIsoController::ApplySiloCostReductionResearch);
  ResearchController::IdleCloningEvent.Unsubscribe(this, &SiloIsoController::ApplyIdleCloningResearch);
}

void SiloIsoController::OnQualityResearch() {
  ApplyQualityResearch();
  EpicResearchCountChanged();
}

void SiloIsoController::OnCapacityResearch() {
  ApplyCapacityResearch();
  EpicResearchCountChanged();
}

// --- Building -----------------------------------------------------------------------------

void SiloIsoController::CreateSilos() {
  // Set before the calls below, which all reach the scene or the research through it.
  isoController = GameController::SharedInstance().isoController.Get();
  // The stored count may come from a cloud backup: kept within what the table offers.
  const int stored = DatabaseManager::ReadInt(kSiloCountKey, 1);
  // The inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in order.
  // With 6 silos in the table, a stored 12 becomes 6 and a stored 0 becomes 1.
  const int count = std::clamp(stored, 1, std::max(1, GetMaxSiloInstalledCount()));
  if (count != stored) engine::Log::Errorf("the stored silo count {} is out of range; {} silos are built", stored, count);
  HideAllSilos();
  siloList.clear();
  // A silo whose scene object is absent is left out of the list, so the list can be shorter than
  // the count.
  for (int id = 0; id < count; ++id)
    if (engine::Transform* silo = CreateSiloWithId(id)) siloList.push_back(silo);
  ApplyResearches();
}

void SiloIsoController::HideAllSilos() {
  if (!isoController || !isoController->isoRef || !isoController->isoRef->siloIsoRef) return;
  const SiloIsoRef& refs = *isoController->isoRef->siloIsoRef;
  // Goes through all the places and not just the built ones, so a rebuild with fewer silos leaves
  // no old one showing.
  for (int i = 1; i <= SiloIsoRef::kSilos; ++i)
    if (engine::GameObject* silo = refs.GetSiloAtIndex(i)) silo->SetActive(false);
}

// Ids count from 0 while the scene places and names count from 1: id 0 is place 1, "Silo1". The
// object already stands in the scene and is only switched on.
engine::Transform* SiloIsoController::CreateSiloWithId(int id) {
  if (!isoController || !isoController->isoRef || !isoController->isoRef->siloIsoRef) return nullptr;
  engine::GameObject* silo = isoController->isoRef->siloIsoRef->GetSiloAtIndex(id + 1);
  if (!silo) return nullptr;
  silo->SetName("Silo" + std::to_string(id + 1));
  silo->SetActive(true);
  // One tap handler per silo, however often it is rebuilt.
  auto* tap = silo->GetComponent<GenericIsoEventHandler>();
  if (!tap) tap = silo->AddComponent<GenericIsoEventHandler>();
  tap->objectType = IsoObject::SiloBuilding;
  return silo->transform();
}

// Calls the Apply methods directly, so the visible level is worked out once at the end.
void SiloIsoController::ApplyResearches() {
  ApplyCapacityResearch();
  ApplyQualityResearch();
  ApplySiloCostReductionResearch();
  ApplyIdleCloningResearch();
  EpicResearchCountChanged();
}

void SiloIsoController::SaveState() { DatabaseManager::SetInt(kSiloCountKey, GetSiloInstalledCount()); }

void SiloIsoController::ResetState() {
  // With the key gone CreateSilos reads its default, and the farm starts again with one silo.
  DatabaseManager::RemoveKey(kSiloCountKey);
  siloList.clear();
  CreateSilos();
}

int SiloIsoController::GetMaxSiloInstalledCount() const { return Tables().GetMaxSiloCount(); }

// The quality once every upgrade is bought, whatever the current level: 20 upgrades with a factor
// of 5 add 1.0, giving 2.0.
float SiloIsoController::GetSiloMaxQuality() const {
  float quality = 1.0f;
  for (const auto& model : Epic(isoController, RESEARCH_TYPE::SiloQualityMult))
    if (model->researchData) quality += model->researchData->totalUpgrades * model->researchData->factor / 100.0f;
  return quality;
}

// Needs a table row for the silo after the last one built. With 3 silos it reads row 4; a cost of
// 1000 and a factor of 0.9 give 900.
double SiloIsoController::GetNextSiloBuildCost() const {
  return Tables().GetSiloData(GetSiloInstalledCount() + 1)->cost * double(siloCostReductionFactor);
}

// The current count serves as the new id, since ids start at 0: with 2 silos built, id 2 brings up
// place 3. The count is stored before listeners are told and the backup is asked for.
void SiloIsoController::BuildNextSilo() {
  if (engine::Transform* silo = CreateSiloWithId(GetSiloInstalledCount())) siloList.push_back(silo);
  SaveState();
  EventManager::DoUpdateSilo();
  GameController::SharedInstance().BackupUserStateOnServer();
}

// The stored number is how many pans are left, 1 by default: the first call moves the camera and
// stores 0, and later calls leave it still.
void SiloIsoController::PanToBuilding() {
  const int count = DatabaseManager::ReadInt(kPanningCountKey, 1);
  if (count > 0 && isoController && isoController->isoRef && isoController->isoRef->siloIsoRef)
    if (engine::GameObject* first = isoController->isoRef->siloIsoRef->GetSiloAtIndex(1)) {
      const glm::vec3 at = first->transform()->position();
      GameController::SharedInstance().PanCameraToPosition(at.x, at.y, at.z, 10.0f);
    }
  DatabaseManager::SetInt(kPanningCountKey, count - 1);
}

// --- Time away ----------------------------------------------------------------------------

float SiloIsoController::GetAwayTimeCap() const {
  // The result is in minutes: the table's time is multiplied by 60 and research adds its minutes
  // once per silo. With awayTime 2, 3 silos and a capacity of 10 it is 120 + 30 = 150.
  const int count = GetSiloInstalledCount();
  return Tables().GetSiloData(count)->awayTime * 60.0f + siloCapacity * float(count);
}

// The fraction is padded to seven digits, without which 42 ticks would be written as .42 and read
// back as a far larger part of a second. The closing Z is what ParsePauseStamp uses to recognise
// UTC.
std::string SiloIsoController::PauseStampText(const engine::DateTime& utc) {
  const std::int64_t fraction = utc.Ticks() % engine::TimeSpan::TicksPerSecond;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                     utc.Minute(), utc.Second(), fraction);
}

std::optional<engine::DateTime> SiloIsoController::ParsePauseStamp(const std::string& text) {
  const auto& invariant = *engine::Culture::Invariant();
  if (!text.empty() && text.back() == 'Z') {
    // The Z is cut off before parsing and its meaning restored by marking the result as UTC, so it
    // is not shifted as a local time.
    const auto at = invariant.TryParseDateTime(std::string_view(text).substr(0, text.size() - 1));
    if (at) return engine::DateTime::SpecifyKind(*at, engine::DateTimeKind::Utc);
    return std::nullopt;
  }
  // An older build's local time in the invariant general form.
  if (const auto local = invariant.TryParseDateTime(text))
    return engine::DateTime::SpecifyKind(*local, engine::DateTimeKind::Local).ToUniversalTime();
  return std::nullopt;
}

void SiloIsoController::StampPauseTime() {
  DatabaseManager::SetString(kPauseTimeKey, PauseStampText(engine::DateTime::UtcNow()));
}

float SiloIsoController::GetUserAwayTime() const {
  const std::string text = DatabaseManager::GetString(kPauseTimeKey, "");
  const engine::DateTime now = engine::DateTime::UtcNow();
  // With no stamp stored the span is zero.
  engine::DateTime stamp = now;
  if (!text.empty()) {
    if (const auto parsed = ParsePauseStamp(text)) {
      stamp = *parsed;
    } else {
      // Unreadable: counted from the earliest date, so the cap applies.
      engine::Log::Errorf("the stored pause time \"{}\" does not read; the time away is capped", text);
      stamp = engine::DateTime(0, engine::DateTimeKind::Utc);
    }
  }
  // The parts of the span are added up as minutes and anything below a second is dropped: 1 day, 2
  // hours, 30 minutes and 30 seconds give 1440 + 120 + 30 + 0.5 = 1590.5. The stored interval is
  // added on top, and the cap is left to the caller.
  const engine::TimeSpan span = now - stamp;
  const double minutes = double(span.Days()) * 1440.0 + double(span.Hours()) * 60.0 + double(span.Minutes()) +
                         double(span.Seconds()) / 60.0;
  return DatabaseManager::ReadFloat(kPauseIntervalKey, 0.0f) + float(minutes);
}

// The key names must match those SetServerState reads.
SiloIsoController::UserState SiloIsoController::GetUserState() const {
  return {{"Silo_Count", std::to_string(GetSiloInstalledCount())},
          {"Silo_Permit_Purchased", std::to_string(DatabaseManager::ReadInt(kPermitKey, 0))}};
}

// Changes only the stored values; the silos in the scene follow at the next CreateSilos, which
// also limits the count. A SaveState before then would overwrite the count.
void SiloIsoController::SetServerState(const UserState& updatedState) {
  // A key that is absent or holds no whole number gives the fallback.
  auto read = [&](const char* key, int fallback) {
    auto it = updatedState.find(key);
    if (it == updatedState.end()) return fallback;
    return engine::Culture::Invariant()->TryParseInt32(it->second).value_or(fallback);
  };
  DatabaseManager::SetInt(kSiloCountKey, read("Silo_Count", 1));
  DatabaseManager::SetInt(kPermitKey, read("Silo_Permit_Purchased", 0));
}

// --- Research -----------------------------------------------------------------------------

void SiloIsoController::ApplyCapacityResearch() {
  // Starts from zero each time, so repeated events do not pile up.
  siloCapacity = 0.0f;
  for (const auto& model : Epic(isoController, RESEARCH_TYPE::SiloCapacity)) siloCapacity += model->currentUpgradefactor;
}

// The percentages are added together before they apply: 10 and 15 give 1.25.
void SiloIsoController::ApplyQualityResearch() {
  float sum = 0.0f;
  for (const auto& model : Epic(isoController, RESEARCH_TYPE::SiloQualityMult)) sum += model->currentUpgradefactor;
  siloQuality = 1.0f + sum / 100.0f;
}

// Reductions multiply instead of adding up: 10 and 20 percent leave 0.9 * 0.8 = 0.72 of the cost.
void SiloIsoController::ApplySiloCostReductionResearch() {
  siloCostReductionFactor = 1.0f;
  for (const auto& model : Epic(isoController, RESEARCH_TYPE::SheepHouseAndSiloCostReductionMult))
    siloCostReductionFactor *= 1.0f - model->currentUpgradefactor / 100.0f;
}

// Compounds as the cost factor does, but upwards: 10 and 20 percent give 1.1 * 1.2 = 1.32.
void SiloIsoController::ApplyIdleCloningResearch() {
  sheepsWhileAway = 1.0f;
  for (const auto& model : Epic(isoController, RESEARCH_TYPE::IdleCloning))
    sheepsWhileAway *= 1.0f + model->currentUpgradefactor / 100.0f;
}

// The look follows the share of quality and capacity levels bought, in quarters: 10 of 40 give
// 0.25 * 4 + 1 = 2, and only all 40 reach level 5.
void SiloIsoController::EpicResearchCountChanged() {
  float levels = 0.0f, steps = 0.0f;
  for (RESEARCH_TYPE type : {RESEARCH_TYPE::SiloQualityMult, RESEARCH_TYPE::SiloCapacity})
    for (const auto& model : Epic(isoController, type)) {
      levels += float(model->currentUpgradeLevel);
      if (model->researchData) steps += model->researchData->totalUpgrades;
    }
  // With no research steps at all the silos show their first level.
  const int level = steps > 0.0f ? int(std::floor(levels / steps * 4.0f + 1.0f)) : 1;
  UpdateSiloLevel(level);
}

// Skips the scene when the level is unchanged, which is common because most single upgrades do not
// cross a quarter. A current level of -1 never counts as unchanged.
void SiloIsoController::UpdateSiloLevel(int calcSiloLevel) {
  if (currentSilosLevel != -1 && currentSilosLevel == calcSiloLevel) return;
  currentSilosLevel = calcSiloLevel;
  if (isoController && isoController->isoRef && isoController->isoRef->siloIsoRef)
    isoController->isoRef->siloIsoRef->SetSiloLevel(calcSiloLevel);
}
