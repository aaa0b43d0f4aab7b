/*
 * Loads the common and epic researches with their saved levels, prices and sells their upgrades,
 * and places the research centre's building for the last unlocked tier. LoadResearches has to run
 * first, since prices, purchases and the building level rest on what it fills. A purchase changes
 * the model and the saved level together, then informs missions, the kind's event channel and the
 * view. The view controller is created at the first opening of the tab, so calls into it are
 * guarded. Live-ops events set the two price multipliers, and closing the tab reports the visit's
 * purchases and updates the building.
 */
#include "game/progression/ResearchController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shape.h"
#include "engine/ui/Sprites.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/IsoPositionController.h"
#include "game/core/UserStateRestore.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/offers/F2PController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/AnalyticsController.h"
#include "game/online/GPSignInController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchIsoRef.h"
#include "game/progression/ResearchViewController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoObject.h"
#include "game/ui/UIIconsData.h"

namespace {

std::string N(int n) { return std::to_string(n); }

// The channel of each research kind, by RESEARCH_TYPE value (none for 0 and 17).
engine::Event<>* ChannelOf(int type) {
  using R = ResearchController;
  // The position is the sole link between a kind and its channel, so the entries must keep the
  // order of RESEARCH_TYPE, and a new kind needs both an entry and a larger array size.
  static const std::array<engine::Event<>*, 29> channels = {
      nullptr,
      &R::CloningCapacityEvent,
      &R::CloningRefillRateEvent,
      &R::HoldButtonEvent,
      &R::RunningBonusEvent,
      &R::MaxRunningBonusEvent,
      &R::SheepHouseCapacityEvent,
      &R::AutoSheepEvent,
      &R::WoolShearingRateEvent,
      &R::WoolValueEvent,
      &R::VehicleSlotEvent,
      &R::VehicleCapacityEvent,
      &R::WoolShearingRateAndWoolValueEvent,
      &R::HoverVehicleCapaictyEvent,
      &R::VideoDoubleTimerEvent,
      &R::SheepHouseAndSiloCostReductionMultEvent,
      &R::VehicleCostReductionMultEvent,
      nullptr,
      &R::SiloQualityMultEvent,
      &R::SiloCapacityEvent,
      &R::FarmValueMultEvent,
      &R::SpiritWoolMultEvent,
      &R::BonusSupplyRewardsChanceEvent,
      &R::WoolValueMultEvent,
      &R::LoadSharingPodsEvent,
      &R::IdleCloningEvent,
      &R::PrestigeBoostEvent,
      &R::IncreaseWarpTimeEvent,
      &R::OrbBoostMultEvent,
  };
  // A kind outside the table gives null, which RaiseResearchEvent treats as nothing to raise.
  return type >= 0 && type < int(channels.size()) ? channels[std::size_t(type)] : nullptr;
}

// Null while no game controller exists; callers test for it.
GameController* Registry() { return GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr; }

CurrencyController* Currencies() {
  GameController* gc = Registry();
  return gc ? gc->currencyController.Get() : nullptr;
}

}  // namespace

// Both are defaulted here, where ResearchViewController is a complete type, because the unique_ptr
// that owns it needs the full type to delete it.
ResearchController::ResearchController() = default;
ResearchController::~ResearchController() = default;

// --- Loading ------------------------------------------------------------------------------

void ResearchController::LoadResearches() {
  GameController* gc = Registry();
  const GameMetaData* meta = gc ? gc->gameMetaData.Get() : nullptr;
  totalEpicResearchesCap = 0.0f;
  totalEpicResearches = 0;
  lastUnlockedTier = DatabaseManager::ReadInt(kCenterLevelKey, 1);
  commonResearchesDict.Clear();
  epicResearchesDict.Clear();
  commonResearchesUnlockTierDict.Clear();
  // Without the game data the tables stay empty, while totalResearches and the reduction factor
  // keep their former values.
  if (!meta) return;
  for (const auto& [id, row] : meta->GetCommonResearches()) {
    if (!row) continue;
    const int level = DatabaseManager::ReadInt(kCommonLevelKey + N(id), 0);
    commonResearchesDict.Set(id, std::make_shared<ResearchModel>(row, level));
  }
  for (const auto& [id, row] : meta->GetEpicResearches()) {
    if (!row) continue;
    const int level = DatabaseManager::ReadInt(kEpicLevelKey + N(id), 0);
    auto model = std::make_shared<ResearchModel>(row, level);
    totalEpicResearchesCap += row->totalUpgrades;
    totalEpicResearches += level;
    // Loading raises no research events, so the discount has to be picked up here for common
    // prices to be right from the start.
    if (row->researchType == int(RESEARCH_TYPE::ResearchCostReductionMult))
      researchReductionFactor = model->currentUpgradefactor;
    epicResearchesDict.Set(id, std::move(model));
  }
  // The icons are built from the two tables, so this has to wait until both are filled.
  FillResearchIcons();
  int highestTier = 0;
  for (const auto& [tier, count] : meta->GetCommonResearchToUnlockDict()) {
    commonResearchesUnlockTierDict.Set(tier, count);
    highestTier = std::max(highestTier, tier);
  }
  totalResearches = 0;
  // The total is rebuilt from the saved per-tier counts, up to the highest tier of the unlock
  // table: counts of 4, 2 and 0 for tiers 1 to 3 give 6. Epic researches are not part of it.
  for (int t = 1; t <= highestTier; ++t) totalResearches += DatabaseManager::ReadInt(kDonePerTierKey + N(t), 0);
}

// --- The building -------------------------------------------------------------------------

void ResearchController::FillResearchIcons() const {
  UIIconsData* icons = UIIconsData::Instance();
  if (!icons) return;
  // Each id shows the picture of its kind.
  auto fill = [](UIIconsData::SpriteList& list, const ModelTable& models) {
    // The lists are cleared and refilled in the table's own order, one entry per research, so a
    // position in the list is the research's place in the table and not its id.
    list.clear();
    for (const auto& [id, model] : models)
      list.push_back(engine::ui::Sprites::Find(ResearchIconSpriteName(model->researchData->researchType)));
  };
  fill(icons->commonResearchSprites, commonResearchesDict);
  fill(icons->epicResearchSprites, epicResearchesDict);
}

void ResearchController::CreateResearchCenter() {
  // The old building goes first and the handle is emptied, so any early return below leaves the
  // centre without a building instead of with an outdated one.
  if (engine::GameObject* old = researchBuilding.Get()) engine::Engine::Instance().Destroy(old);
  researchBuilding = nullptr;
  // Recorded before the building is placed. If placing then fails, UpgradeBuilding does not try
  // again until the level changes.
  researchBuildingLevel = GetBuildingLevel();
  const ResearchIsoRef* refs = gameObject()->GetComponent<ResearchIsoRef>();
  GameController* gc = Registry();
  // The templates are taken from this object first, and from the world's references when it has
  // none.
  if (!refs && gc && gc->isoController && gc->isoController->isoRef) refs = gc->isoController->isoRef->researchIsoRef.Get();
  if (!refs) {
    engine::Log::Error("The research centre has no ResearchIsoRef; its building is not placed");
    return;
  }
  const std::string* paths[kBuildingLevels] = {&refs->ResearchCenterLevel1, &refs->ResearchCenterLevel2,
                                               &refs->ResearchCenterLevel3, &refs->ResearchCenterLevel4,
                                               &refs->ResearchCenterLevel5, &refs->ResearchCenterLevel6,
                                               &refs->ResearchCenterLevel7, &refs->ResearchCenterLevel8};
  const int level = researchBuildingLevel;
  // Levels start at 1 and the array at 0, so level 3 takes paths[2]. A level outside the range
  // falls back to the first building.
  const std::string& path = (level >= 2 && level <= kBuildingLevels) ? *paths[level - 1] : *paths[0];
  if (path.empty() || !engine::Templates::Exists(path)) {
    engine::Log::Errorf("The research centre's level {} has no building template (\"{}\")", level, path);
    return;
  }
  engine::GameObject* building = engine::Templates::Instantiate(path, transform());
  if (!building) return;  // the template table logged it
  const IsoPositionController* positions = gc ? gc->isoPositionController.Get() : nullptr;
  // The position rows are keyed by building level, not by tier.
  const auto* row = positions ? positions->researchCenterPositionDict.Find(level) : nullptr;
  if (row && *row) {
    // Rotation and position are local, measured from this controller's transform, under which the
    // building was created. A missing row therefore leaves it at that anchor.
    building->transform()->SetLocalRotation(engine::Rotation::Euler((*row)->rotation));
    building->transform()->SetLocalPosition((*row)->position);
  } else {
    engine::Log::Errorf("\"[RESEARCH CENTER POSITIONS]\" has no row for level {}; the research centre stands at its anchor",
                        level);
  }
  // The negative x scale mirrors the building along its own x axis.
  building->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
  // If the layer name is unknown, the building keeps the layer of its template.
  if (const int layer = engine::LayerMask::NameToLayer("World"); layer >= 0) building->SetLayer(layer);
  engine::AddBoxColliderAroundShapes(*building);
  building->AddComponent<GenericIsoEventHandler>()->objectType = IsoObject::ResearchBuilding;
  building->SetName("ResearchCenterLevel" + N(level));
  researchBuilding = building;
}

int ResearchController::GetBuildingLevel() const {
  // Tiers 1 and 2 share the first building and later tiers lag one behind: tier 3 gives level 2,
  // tier 5 gives level 4. The clamp keeps a saved tier outside the range from asking for a
  // building that does not exist.
  const int tier = std::clamp(lastUnlockedTier, 1, kTiers);
  return tier <= 2 ? 1 : tier - 1;
}

void ResearchController::UpgradeBuilding() {
  // Compares levels and not tiers, so going from tier 1 to tier 2 rebuilds nothing.
  if (GetBuildingLevel() != researchBuildingLevel) CreateResearchCenter();
}

void ResearchController::SetLastUnlockedTier(int tier) {
  // The saved value and the field have to move together: LoadResearches and GetUserState read the
  // saved one, GetBuildingLevel the field. The building itself is not touched until
  // UpgradeBuilding or CreateResearchCenter runs.
  DatabaseManager::SetInt(kCenterLevelKey, tier);
  lastUnlockedTier = tier;
}

// --- Prices -------------------------------------------------------------------------------

std::optional<double> ResearchController::NextCost(const ResearchModel& model, bool isEpic, bool report) {
  const ResearchData* row = model.researchData.get();
  if (!row) return std::nullopt;
  const int level = model.currentUpgradeLevel;
  // The upgrade limit is tested before the cost list, so a finished research ends quietly and is
  // not logged as lacking a cost.
  if (float(level) >= row->totalUpgrades) return std::nullopt;
  // Reached when the cost list is shorter than the upgrade limit. Purchases ask for the log line;
  // price queries do not, as they may run often.
  if (level < 0 || std::size_t(level) >= row->upgradeCost.size()) {
    if (report)
      engine::Log::Errorf("The {} research {} has no cost for level {}: it cannot be bought further",
                          isEpic ? "epic" : "common", row->id, level + 1);
    return std::nullopt;
  }
  // The list is indexed by the level already reached: at level 3 the entry at index 3, the fourth
  // cost, pays for level 4.
  return row->upgradeCost[std::size_t(level)];
}

// Held at 100 percent, since a larger reduction would turn the cost negative.
float ResearchController::EffectiveReductionFactor() const { return std::min(researchReductionFactor, 100.0f); }

namespace {
// The reduction taken off a common cost; the fraction in single precision, as stored.
double Reduced(double cost, float reduction) {
  // A reduction of 25 turns a cost of 200 into 200 + 200 * -0.25 = 150. Zero or a negative
  // reduction leaves the cost as it is.
  if (reduction > 0.0f) cost = cost + cost * double(reduction / -100.0f);
  return cost;
}
}  // namespace

std::optional<double> ResearchController::CommonPrice(const ResearchModel& model) const {
  const auto cost = NextCost(model, false, false);
  if (!cost) return std::nullopt;
  // The reduction comes off first and the live-ops multiplier scales the rest: 1000 at 20 percent
  // and a multiplier of 0.5 gives 400.
  return Reduced(*cost, EffectiveReductionFactor()) * double(commonResearchPriceMultiplier);
}

std::optional<double> ResearchController::ChargedCommonPrice(const ResearchModel& model) const {
  const auto price = CommonPrice(model);
  if (!price) return std::nullopt;
  // Rounded up to a whole amount, so 12.1 is charged as 13. The purchase uses this one figure both
  // for the test against the cash held and for the deduction.
  return std::ceil(*price);
}

std::optional<double> ResearchController::EpicPrice(const ResearchModel& model) const {
  const auto cost = NextCost(model, true, false);
  if (!cost) return std::nullopt;
  // The research discount applies to common researches alone; an epic price is the listed cost
  // times its own multiplier.
  return *cost * double(epicResearchPriceMultiplier);
}

std::optional<double> ResearchController::ChargedEpicPrice(const ResearchModel& model) const {
  const auto price = EpicPrice(model);
  if (!price) return std::nullopt;
  return std::ceil(*price);
}

double ResearchController::GetMinCashToUpgrade() const {
  double cheapest = 0.0;
  for (const auto& [id, model] : commonResearchesDict) {
    if (!model) continue;
    const auto cost = NextCost(*model, false, false);
    if (!cost) continue;
    const double price = std::floor(Reduced(*cost, EffectiveReductionFactor()));
    // Zero stands for no price found yet, so the first price is taken whatever its size. It is
    // also the result when no common research has a next cost.
    if (cheapest == 0.0 || price < cheapest) cheapest = price;
  }
  return cheapest;
}

// A research counts as open while it is below its limit and has a cost listed for the next level;
// whether the player can pay is not asked.
bool ResearchController::AnyCommonResearchOpen() const {
  for (const auto& [id, model] : commonResearchesDict)
    if (model && NextCost(*model, false, false)) return true;
  return false;
}

std::string ResearchController::EpicResearchAnalyticsName(int researchId) {
  static const char* const kNames[] = {"Hold to Clone",
                                       "Mega Clone Pods",
                                       "Mega Fertile Sheep",
                                       "Ad Doubler Time",
                                       "Mega Baas",
                                       "Mega Multiplier",
                                       "Robot Builders",
                                       "Vehicle Discounts",
                                       "Research Grants",
                                       "On-site Storage Quality",
                                       "On-site Storage Capacity",
                                       "Fudge Profits Report",
                                       "Mega Spirit Wool",
                                       "Build Birdhouse",
                                       "Overloaded Vehicles",
                                       "Load Sharing Pods",
                                       "Idle Cloning",
                                       "Prestige Boost",
                                       "Warp Extension",
                                       "Orb Boost"};
  // Ids start at 1, so id 4 gives "Ad Doubler Time"; an id outside the list, such as 23, becomes
  // "Epic 23". The name is sent as an analytics label, and a longer list needs this bound raised
  // too.
  if (researchId >= 1 && researchId <= 20) return kNames[researchId - 1];
  return "Epic " + N(researchId);
}

// --- Purchases ----------------------------------------------------------------------------

bool ResearchController::UpgradeCommonResearch(int researchId) {
  const auto* found = commonResearchesDict.Find(researchId);
  if (!found || !*found || !(*found)->researchData) {
    engine::Log::Errorf("No common research has the id {}", researchId);
    return false;
  }
  ResearchModel& model = **found;
  const ResearchData& row = *model.researchData;
  if (float(model.currentUpgradeLevel) >= row.totalUpgrades) return false;
  // Logs a missing cost and also guarantees that the price below has a value, which is why it is
  // dereferenced without a test.
  if (!NextCost(model, false, true)) return false;
  // Taken before the level rises; afterwards the same call would give the price of the following
  // level.
  const double price = *ChargedCommonPrice(model);
  CurrencyController* currencies = Currencies();
  // No state has changed up to here, so a refused purchase leaves the model, the saved data and
  // the cash as they were.
  if (!currencies || currencies->totalCash < price) return false;

  ++commonResearchAnalytics;
  ++model.currentUpgradeLevel;
  model.currentUpgradefactor += row.factor;
  DatabaseManager::SetInt(kCommonLevelKey + N(researchId), model.currentUpgradeLevel);
  const std::string tierKey = kDonePerTierKey + N(row.tierId);
  // The saved count is the place where purchases per tier are kept; MissionProgress, the backup
  // and the next load read it back from there.
  DatabaseManager::SetInt(tierKey, DatabaseManager::ReadInt(tierKey, 0) + 1);
  currencies->DeductCash(price);
  // Has to precede CheckActiveUser, which tests totalResearches: the very first research can then
  // already count.
  AddResearchCount(1);
  // Reads the per-tier counts from the saved data, so it must follow the write above.
  MissionProgress();
  MissionEvents::XResearchesEvent.Raise(1.0);
  // The channel carries no arguments, so it is raised once the level and the factor hold their new
  // values.
  RaiseResearchEvent(model);
  if (researchViewController) researchViewController->UpgradeCommonResearchItem(model);
  CheckActiveUser();
  return true;
}

bool ResearchController::UpgradeEpicResearch(int researchId) {
  const auto* found = epicResearchesDict.Find(researchId);
  if (!found || !*found || !(*found)->researchData) {
    engine::Log::Errorf("No epic research has the id {}", researchId);
    return false;
  }
  ResearchModel& model = **found;
  const ResearchData& row = *model.researchData;
  if (float(model.currentUpgradeLevel) >= row.totalUpgrades) return false;
  if (!NextCost(model, true, true)) return false;
  const double price = *ChargedEpicPrice(model);
  CurrencyController* currencies = Currencies();
  if (!currencies) return false;
  if (currencies->goldenWool < price) {
    GameController* gc = Registry();
    F2PController* gacha = gc ? gc->f2Pcontroller.Get() : nullptr;
    // A player short of golden wool may get an offer in place of the upgrade. The trigger must be
    // ready, the balance below its limit, and the view must report that all epic researches are
    // disabled. The purchase fails in either case.
    if (gacha && gacha->triggerReadyToFire && currencies->goldenWool < gacha->goldenWoolLimitForResearch &&
        researchViewController && researchViewController->isAllEpicResearchesDisabled())
      gacha->TriggerFire(kPremiumResearchTrigger);
    return false;
  }

  ++epicResearchAnalytics;
  ++model.currentUpgradeLevel;
  model.currentUpgradefactor += row.factor;
  DatabaseManager::SetInt(kEpicLevelKey + N(researchId), model.currentUpgradeLevel);
  if (row.researchType == int(RESEARCH_TYPE::ResearchCostReductionMult))
    researchReductionFactor = model.currentUpgradefactor;
  // Epic purchases have their own total and no per-tier count, so they do not add to
  // totalResearches.
  ++totalEpicResearches;
  RaiseResearchEvent(model);
  if (researchViewController) researchViewController->UpgradeEpicResearchItem(model);
  // The charged price is already whole, so the cast drops no fraction.
  currencies->DeductGoldenWool(int(price));
  MissionProgress();
  MissionEvents::XEpicResearchesEvent.Raise(1.0);
  CheckActiveUser();
  AnalyticsController::SinkGoldenWoolAnalytics(double(float(price)), "EpicResearch", EpicResearchAnalyticsName(researchId));
  return true;
}

void ResearchController::FullyUpgradeEpicResearch(int researchId) {
  const auto* found = epicResearchesDict.Find(researchId);
  if (!found || !*found || !(*found)->researchData) {
    engine::Log::Errorf("No epic research has the id {}", researchId);
    return;
  }
  ResearchModel& model = **found;
  const ResearchData& row = *model.researchData;
  // Grants the remaining levels without charging, each step adding the row's factor: from level 3
  // of 5 with a factor of 2, the factor grows by 4. The event follows once, after the last step,
  // so listeners meet the final value.
  while (float(model.currentUpgradeLevel) < row.totalUpgrades) {
    ++model.currentUpgradeLevel;
    model.currentUpgradefactor += row.factor;
    DatabaseManager::SetInt(kEpicLevelKey + N(researchId), model.currentUpgradeLevel);
  }
  RaiseResearchEvent(model);
}

int ResearchController::GetEpicResearchUpgradeCount(int researchId) const {
  const auto* found = epicResearchesDict.Find(researchId);
  // An unknown id counts as level 0 and is not logged.
  return found && *found ? (*found)->currentUpgradeLevel : 0;
}

void ResearchController::MissionProgress() {
  // Sends the running total of each of these tiers, unlike the research missions, which are told
  // of one more purchase at a time.
  for (int tier : {1, 2, 5})
    MissionEvents::XResearchPerTierEvent.Raise(double(DatabaseManager::ReadInt(kDonePerTierKey + N(tier), 0)), tier);
}

void ResearchController::RaiseResearchEvent(const ResearchModel& model) {
  if (!model.researchData) return;
  const int type = model.researchData->researchType;
  // The discount has no channel of its own. It alters the prices of the common researches, so the
  // factor is stored and the lists are marked to be rebuilt.
  if (type == int(RESEARCH_TYPE::ResearchCostReductionMult)) {
    researchReductionFactor = model.currentUpgradefactor;
    MarkListsForReload();
    return;
  }
  if (engine::Event<>* channel = ChannelOf(type)) channel->Raise();
}

void ResearchController::MarkListsForReload() {
  if (researchViewController) researchViewController->MarkForReload();
}

void ResearchController::CheckActiveUser() {
  GameController* gc = Registry();
  IsoController* world = gc ? gc->isoController.Get() : nullptr;
  const HouseIsoController* houses = world ? world->houseIsoController.Get() : nullptr;
  // Finding the houses also proves that the game controller exists, so it is used below without
  // another test.
  if (!houses) return;
  const int held = int(houses->GetTotalUtilization());
  const bool upgraded = houses->IsHouseUpgarded();
  // Needs at least one whole unit of utilization (0.9 is cut to 0), an upgraded house and one
  // common research. The saved user flag makes this happen once, so the analytics event and the
  // two packs are not repeated.
  if (held >= 1 && !Utility::GetActivatedUser() && upgraded && totalResearches >= 1) {
    AnalyticsController::SendActiveUserAnalytics();
    Utility::SetActivatedUser();
    if (gc->randomPack) gc->randomPack->CreateRandomPack();
    if (gc->starterPack) gc->starterPack->CreateStarterPack();
  }
  // Stands outside the block above because the notification check does not depend on the flag: it
  // runs on each later purchase that meets the conditions.
  if (upgraded && held > 0 && totalResearches >= 1 && gc->gpSignInController)
    gc->gpSignInController->CheckForNotification(GPSignInTriggerPlacement::ActiveUser);
}

void ResearchController::AddResearchCount(int count) {
  totalResearches += count;
  // The flag is set as soon as the total reaches the threshold, and is written again by later
  // purchases.
  if (totalResearches >= kTutorialResearches) DatabaseManager::SetBool(kTutorialCompletedKey, true);
}

void ResearchController::StarterPackUpgrade(int count) {
  // Nothing grants a research upgrade with a starter pack: the pack's call is noted only.
  engine::Log::Warningf("A starter pack asked for {} research upgrades; starter packs grant none", count);
}

// --- The research tab ---------------------------------------------------------------------

void ResearchController::OpenHudUI(bool openEpicTab) {
  // The two counters cover one visit to the tab, so they start from zero at each opening.
  commonResearchAnalytics = 0;
  epicResearchAnalytics = 0;
  // Created once and kept for later openings until OnDestroy.
  if (!researchViewController) researchViewController = std::make_unique<ResearchViewController>(*this);
  researchViewController->OpenHudUI(commonResearchesDict, epicResearchesDict, commonResearchesUnlockTierDict, openEpicTab);
}

void ResearchController::CommonTabSelected() {
  if (researchViewController) researchViewController->CommonTabSelected();
  AnalyticsController::UIScreenAnalytics("UI_Research_Regular");
}

void ResearchController::EpicTabSelected() {
  if (researchViewController) researchViewController->EpicTabSelected();
  AnalyticsController::UIScreenAnalytics("UI_Research_Premium");
}

void ResearchController::SendResearchEvent() {
  // A visit without a purchase sends no report and causes no backup.
  if (commonResearchAnalytics > 0 || epicResearchAnalytics > 0) {
    AnalyticsController::SendResearchAnalytics(commonResearchAnalytics, epicResearchAnalytics, lastUnlockedTier);
    // Counted once: a second close of the same visit reports nothing more.
    commonResearchAnalytics = 0;
    epicResearchAnalytics = 0;
    if (GameController* gc = Registry()) gc->BackupUserStateOnServer();
  }
  // Runs even when nothing was bought, since it depends on the unlocked tier and not on the
  // purchases. The building thus changes when the visit ends, not at the moment of the unlock.
  UpgradeBuilding();
}

// --- Reset, backup, restore ---------------------------------------------------------------

void ResearchController::ResetState() {
  // Zeroes the saved levels only; the models still hold the old ones until LoadResearches rebuilds
  // them below. Epic levels are not reset.
  for (const auto& [id, model] : commonResearchesDict) DatabaseManager::SetInt(kCommonLevelKey + N(id), 0);
  for (int t = 1; t <= kTiers; ++t) DatabaseManager::SetInt(kDonePerTierKey + N(t), 0);
  DatabaseManager::SetInt(kCountKey, 0);
  // Must come before the load, which reads the tier back from the saved data and would otherwise
  // bring the old one back.
  SetLastUnlockedTier(1);
  LoadResearches();
  // Called directly, without the level comparison of UpgradeBuilding, so the building is rebuilt
  // even if its level stays the same.
  CreateResearchCenter();
  MarkListsForReload();
}

ResearchController::UserState ResearchController::GetUserState() const {
  UserState state;
  for (const auto& [id, model] : commonResearchesDict)
    state["Common_Research_" + N(id)] = N(model ? model->currentUpgradeLevel : 0);
  for (const auto& [id, model] : epicResearchesDict)
    state["Epic_Research_" + N(id)] = N(model ? model->currentUpgradeLevel : 0);
  // Tier counts and the last tier are taken from the saved data, while the levels above come from
  // the models. Purchases write both, so the two agree.
  for (int t = 1; t <= kTiers; ++t)
    state["ResearchesDonePerTier_" + N(t)] = N(DatabaseManager::ReadInt(kDonePerTierKey + N(t), 0));
  state["LastUnlockedTier"] = N(DatabaseManager::ReadInt(kCenterLevelKey, 1));
  return state;
}

bool ResearchController::SetServerState(const UserState& updatedState) {
  return UserStateRestore::RestoreResearch(updatedState);
}

// --- Live ops -----------------------------------------------------------------------------

bool ResearchController::TakeMultiplier(float value, float& into, const char* which) {
  // Refuses NaN, infinity, zero and negative values, which would make prices meaningless, free or
  // negative. The previous multiplier then stays in force.
  if (!(std::isfinite(value) && value > 0.0f)) {
    engine::Log::Errorf("A live-ops {} research price multiplier of {} was refused; prices stay at {}", which, value, into);
    return false;
  }
  into = value;
  return true;
}

void ResearchController::CommonResearchCostChanged() {
  GameController* gc = Registry();
  // Both handlers read the same currentMultiplier; which event was raised decides whether it goes
  // to common or epic prices.
  if (const LiveOpsContoller* liveOps = gc ? gc->liveOpsContoller.Get() : nullptr)
    TakeMultiplier(liveOps->currentMultiplier, commonResearchPriceMultiplier, "common");
}

void ResearchController::EpicResearchCostChanged() {
  GameController* gc = Registry();
  if (const LiveOpsContoller* liveOps = gc ? gc->liveOpsContoller.Get() : nullptr)
    TakeMultiplier(liveOps->currentMultiplier, epicResearchPriceMultiplier, "epic");
}

void ResearchController::Start() {
  // The flag keeps a repeated Start from subscribing twice, and tells OnDestroy whether there is
  // anything to undo.
  if (!subscribed_) {
    LiveOpsContoller::CommonResearchCostEvent.Subscribe(this, &ResearchController::CommonResearchCostChanged);
    LiveOpsContoller::EpicResearchCostEvent.Subscribe(this, &ResearchController::EpicResearchCostChanged);
    subscribed_ = true;
  }
  GameController* gc = Registry();
  // A cost event may have begun before this object subscribed. Having it fired again delivers its
  // multiplier, which works only after the subscriptions above.
  if (const LiveOpsContoller* liveOps = gc ? gc->liveOpsContoller.Get() : nullptr)
    if (liveOps->IsEvent(EventTypes::Research_Cost_Event) || liveOps->IsEvent(EventTypes::Premium_Research_Event))
      liveOps->RefireEvent();
}

void ResearchController::OnDestroy() {
  if (subscribed_) {
    // The events are static and outlive this object; a subscription left behind would call into a
    // destroyed controller.
    LiveOpsContoller::CommonResearchCostEvent.Unsubscribe(this, &ResearchController::CommonResearchCostChanged);
    LiveOpsContoller::EpicResearchCostEvent.Unsubscribe(this, &ResearchController::EpicResearchCostChanged);
    subscribed_ = false;
  }
  // The view controller was built with a reference to this controller, so it is released here,
  // before the controller goes.
  researchViewController.reset();
}
