/*
 * Runs the timed boosts and pays out the time warps. Durations come from the game state, epic
 * research and the live-ops multiplier, and go into one record per kind in boostsDict. Create
 * works out the durations and must run before LoadBoosts, which builds the full set of records and
 * announces the timed ones. Starting a boost stamps its record, fires its event and stores it, and
 * Update ends it when its time is up. Warps use their record only for its length and pay at once.
 * Records are often rebuilt from the save store, so a change has to be stored to survive.
 */
#include "game/offers/BoostsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/progression/ResearchModel.h"
#include "game/ui/SoundController.h"

namespace {

// Null until the iso controller and its research controller exist, which EpicFactor turns into a
// factor of 0.
ResearchController* Research() {
  GameController& gc = GameController::SharedInstance();
  return gc.isoController ? gc.isoController->researchController.Get() : nullptr;
}

// The summed epic-research factor of a kind; 0 before the research centre exists.
float EpicFactor(RESEARCH_TYPE type) {
  float sum = 0;
  if (ResearchController* research = Research())
    for (const auto& model : research->GetEpicResearchByType(type)) sum += model->currentUpgradefactor;
  return sum;
}

bool BoostTimeEventRuns() {
  GameController& gc = GameController::SharedInstance();
  // Without a live-ops controller no event counts as running.
  const LiveOpsContoller* liveOps = gc.liveOpsContoller.Get();
  return liveOps && liveOps->IsEvent(EventTypes::Boost_Time_Event);
}

}  // namespace

const GameState& BoostsController::State() const { return *GameController::SharedInstance().gameState; }

// --- Life cycle -------------------------------------------------------------------------------

void BoostsController::Start() {
  if (!DatabaseManager::GetBool(kBoostNotificationShownKey, false)) StartCoroutine(BoostHint());
  if (!DatabaseManager::GetBool(kEpicNotificationShownKey, false)) StartCoroutine(EpicHint());
}

engine::Routine BoostsController::BoostHint() {
  co_await engine::WaitForSeconds(kBoostHintDelay);
  EventManager::DoFireBoostNotification();
  // The flag is set only after the delay, so a session that ends sooner leaves the hint to be
  // shown in a later one.
  DatabaseManager::SetBool(kBoostNotificationShownKey, true);
  DatabaseManager::Save();
}

engine::Routine BoostsController::EpicHint() {
  co_await engine::WaitForSeconds(kEpicHintDelay);
  EventManager::DoFireEpicReasearchNotification();
  DatabaseManager::SetBool(kEpicNotificationShownKey, true);
  DatabaseManager::Save();
}

// These four subscriptions must match those in UnRegisterEvents one for one, or a handler would
// stay registered after the controller is done.
void BoostsController::RegisterEvents() {
  ResearchController::VideoDoubleTimerEvent.Subscribe(this, &BoostsController::ApplyResearchVideoDoubleTimer);
  ResearchController::IncreaseWarpTimeEvent.Subscribe(this, &BoostsController::ApplyIncreaseWarpTime);
  LiveOpsContoller::BoostCostEvent.Subscribe(this, &BoostsController::BoostCostChanged);
  LiveOpsContoller::BoostTimeEvent.Subscribe(this, &BoostsController::BoostTimeChanged);
}

void BoostsController::UnRegisterEvents() {
  ResearchController::VideoDoubleTimerEvent.Unsubscribe(this, &BoostsController::ApplyResearchVideoDoubleTimer);
  ResearchController::IncreaseWarpTimeEvent.Unsubscribe(this, &BoostsController::ApplyIncreaseWarpTime);
  LiveOpsContoller::BoostCostEvent.Unsubscribe(this, &BoostsController::BoostCostChanged);
  LiveOpsContoller::BoostTimeEvent.Unsubscribe(this, &BoostsController::BoostTimeChanged);
}

void BoostsController::Create() {
  // This writes the video and 8-hour caps without research. The two Apply calls at the end
  // overwrite them with research included, so they must come after it.
  ComputeCaps();
  // Destroys every record, so a reference received from an earlier boost event must not be kept
  // across this call. On return only the double-cash and 8-hour warp records exist again;
  // LoadBoosts adds the others.
  boostsDict.clear();
  GameController& gc = GameController::SharedInstance();
  houseIsoController = gc.isoController ? gc.isoController->houseIsoController.Get() : nullptr;
  shippingDepotController = gc.isoController ? gc.isoController->shippingDepotController.Get() : nullptr;
  currencyController = gc.currencyController.Get();
  levelProgression = gc.levelProgressionController.Get();
  ApplyResearchVideoDoubleTimer();
  ApplyIncreaseWarpTime();
}

void BoostsController::ComputeCaps() {
  const GameState& s = State();
  const float m = boostTimeMultiplier;
  // The units differ: the video and warp caps are in hours and are multiplied by 3600 when a
  // record is made, while the sheep, birds and running-bonus caps are already in seconds. A video
  // duration of 2 with a multiplier of 2 gives a cap of 4, which becomes 14400 seconds.
  adsBoostTimeCap = s.timeDurationForVideoAds * m;
  unLimitedSheepBoostTimeCap = s.timeDurationForUnlimitedSheep * m;
  unLimitedBirdsBoostTimeCap = s.timeDurationForUnlimitedBirds * m;
  runningBonusTimeCap = float(s.timeDurationForRunningBonus) * m;
  warp1HourBoostTimeCap = s.timeDurationForWrap1Hour * m;
  warp4HourBoostTimeCap = s.timeDurationForWrap4Hour * m;
  warp8HourBoostTimeCap = s.timeDurationForWrap8Hour * m;
}

BoostModel& BoostsController::CreateBoostModel(BoostType type, float maxTime) {
  // Only the active flag and the start time are read from the store. The duration comes from the
  // caller, so rebuilding a running boost with a longer maxTime extends it without moving its
  // start. With maxTime 600 and nothing stored, the start lies 1200 seconds back and the remaining
  // time is -600.
  auto model = std::make_unique<BoostModel>();
  model->type = type;
  model->isActive = DatabaseManager::GetInt(ActiveKey(type), 0) != 0;
  // A boost that never ran counts as long over.
  model->timeWhenStarted =
      DatabaseManager::GetTime(TimePassedKey(type), engine::DateTime::Now().AddSeconds(-2.0 * double(maxTime)));
  model->boostTime = maxTime;
  BoostModel& ref = *model;
  // Replaces and destroys any earlier record of this kind, so pointers from Find must be fetched
  // again after a rebuild.
  boostsDict[type] = std::move(model);
  return ref;
}

void BoostsController::LoadBoosts() {
  // The events fire for inactive boosts too, so listeners learn the starting state of each timed
  // kind. The warps are only created, since they have no event.
  FireEventForBoost(BoostType::UnlimitedSheepForWool,
                    CreateBoostModel(BoostType::UnlimitedSheepForWool, unLimitedSheepBoostTimeCap));
  FireEventForBoost(BoostType::DoubleCashForAds, CreateBoostModel(BoostType::DoubleCashForAds, adsBoostTimeCap * 3600.0f));
  CreateBoostModel(BoostType::Warp1Hour, warp1HourBoostTimeCap * 3600.0f);
  CreateBoostModel(BoostType::Warp8Hour, warp8HourBoostTimeCap * 3600.0f);
  CreateBoostModel(BoostType::Warp4Hour, warp4HourBoostTimeCap * 3600.0f);
  FireEventForBoost(BoostType::UnlimitedBirds, CreateBoostModel(BoostType::UnlimitedBirds, unLimitedBirdsBoostTimeCap));
  FireEventForBoost(BoostType::RunningBonus, CreateBoostModel(BoostType::RunningBonus, runningBonusTimeCap));
}

void BoostsController::SaveState() {
  // Writes only the kinds present in boostsDict; stored values of a kind without a record stay as
  // they were.
  for (const auto& [type, model] : boostsDict) {
    DatabaseManager::SetInt(ActiveKey(type), model->isActive ? 1 : 0);
    DatabaseManager::SetTime(TimePassedKey(type), model->timeWhenStarted);
  }
}

BoostModel* BoostsController::Find(BoostType type) {
  auto it = boostsDict.find(type);
  return it == boostsDict.end() ? nullptr : it->second.get();
}

void BoostsController::FireEventForBoost(BoostType type, BoostModel& model) {
  switch (type) {
    case BoostType::UnlimitedSheepForWool: EventManager::DoFireUnlimitedSheepBoostNotification(model); break;
    case BoostType::DoubleCashForAds: EventManager::DoFireDoubleCashBoostNotification(model); break;
    case BoostType::UnlimitedBirds: EventManager::DoFireUnlimitedBirdsBoostNotification(model); break;
    case BoostType::RunningBonus: EventManager::DoFireRunningBonusBoostNotification(model); break;
    default: break;
  }
}

// --- Expiry scan ------------------------------------------------------------------------------

void BoostsController::Update() {
  timePassed += engine::Time::DeltaTime();
  // The scan runs when more than a second has added up. The counter then restarts from 0 and drops
  // the excess, so the steps are slightly longer than a second.
  if (!(timePassed > 1.0f)) return;
  bool switched = false;
  for (const auto& [type, model] : boostsDict) {
    if (!model->isActive || model->GetRemainingTime().TotalSeconds() > 0) continue;
    // Cleared before the event fires, so listeners see the boost as ended.
    model->isActive = false;
    switched = true;
    FireEventForBoost(type, *model);
  }
  // Saved at once, so that a reset's rebuild from the store never revives the effect.
  if (switched) SaveState();
  timePassed = 0;
}

// --- Starting ---------------------------------------------------------------------------------

void BoostsController::StartTimedBoost(BoostType type, bool& flag) {
  BoostModel* model = Find(type);
  if (!model) {
    engine::Log::Errorf("the boost {} has no model and cannot start", BoostTypeName(type));
    return;
  }
  // Remembers that this purchase was made during a boost-time event, so the matching reset later
  // rebuilds the record even if its duration already looks normal.
  if (BoostTimeEventRuns()) flag = true;
  // Starting again while the boost runs restarts it and does not add time: a 600-second boost with
  // 200 seconds left goes back to 600, not to 800.
  model->timeWhenStarted = engine::DateTime::Now();
  model->isActive = true;
  FireEventForBoost(type, *model);
  // Stored at once because later rebuilds read the flag and the start time from the store, not
  // from the old record.
  SaveState();
}

void BoostsController::UnlimitedSheepProductionBoost() { StartTimedBoost(BoostType::UnlimitedSheepForWool, isSheepBoost); }
void BoostsController::UnlimitedBirdsProductionBoost() { StartTimedBoost(BoostType::UnlimitedBirds, isBirdBoost); }
void BoostsController::RunningBonusBoost() { StartTimedBoost(BoostType::RunningBonus, isRunningBoost); }

void BoostsController::XCashBoost(float xCash) {
  BoostModel* model = Find(BoostType::DoubleCashForAds);
  if (!model) {
    engine::Log::Errorf("the double-cash boost has no model and cannot start");
    return;
  }
  if (BoostTimeEventRuns()) isXCashBoost = true;
  model->timeWhenStarted = engine::DateTime::Now();
  model->isActive = true;
  // Set before the event fires, because listeners receive the multiplier through the record.
  model->value = xCash;
  FireEventForBoost(BoostType::DoubleCashForAds, *model);
  MissionEvents::UseXBoostEvent.Raise(1);
  SaveState();
}

// --- Warps ------------------------------------------------------------------------------------

void BoostsController::PayWarp(BoostType type) {
  BoostModel* model = Find(type);
  if (!model) {
    engine::Log::Errorf("the warp {} has no model and pays nothing", BoostTypeName(type));
    return;
  }
  // The record holds seconds and the payout takes minutes: a one-hour warp passes 3600 / 60 = 60,
  // or 120 when the time multiplier is 2.
  BoostWARPTime(model->boostTime / 60.0f, BoostTypeName(type));
  SoundController::PlayBoostSound();
}

void BoostsController::WARP1HourBoost() { PayWarp(BoostType::Warp1Hour); }
void BoostsController::WARP4HourBoost() { PayWarp(BoostType::Warp4Hour); }
void BoostsController::WARP8HourBoost() { PayWarp(BoostType::Warp8Hour); }

void BoostsController::BoostWARPTime(float mins, std::string_view source) {
  if (CameraEffectsController* effects = CameraEffectsController::Instance()) effects->StartBoostAnimation();
  // The whole payout is worked out before anything is credited, so neither the new cash nor the
  // new sheep can influence it.
  auto payout = WARPTime(mins);
  RecordWarp(source, mins, payout);
  GameController& gc = GameController::SharedInstance();
  gc.currencyController->AddCash(payout["MoneyMadeWhileAwayKey"]);
  gc.isoController->houseIsoController->AddSiloSheepToHouse(payout["SheepMadeWhileAwayKey"]);
}

void BoostsController::RecordWarp(std::string_view source, float mins, const std::map<std::string, double>& payout) {
  auto read = [&](const char* key) {
    // The map is const and cannot be read with the inserting operator; a missing key counts as 0.
    auto it = payout.find(key);
    return it == payout.end() ? 0.0 : it->second;
  };
  recentWarps_.push_back({std::string(source), mins, read("MoneyMadeWhileAwayKey"), read("SheepMadeWhileAwayKey")});
  while (recentWarps_.size() > kRecentWarpCount) recentWarps_.pop_front();
}

// Works out and records the payout but credits nothing. The caller receives the amounts, unlike
// with BoostWARPTime, which adds them itself.
std::map<std::string, double> BoostsController::SiloWARPTime(float mins) {
  auto payout = WARPTime(mins);
  RecordWarp("TimeAway", mins, payout);
  return payout;
}

std::map<std::string, double> BoostsController::WARPTime(float mins) {
  // Only reads the controllers and changes no state, so it can be called for a forecast as well as
  // a payout. The iso, house, depot, currency and level controllers must all exist.
  GameController& gc = GameController::SharedInstance();
  const HouseIsoController& houses = *gc.isoController->houseIsoController;
  const CurrencyController& currencies = *gc.currencyController;
  // All sums in double precision, in this order.
  const double held = houses.GetTotalUtilization();
  const float perMinute = houses.SheepProduceInternalyPerHouse();
  const double shipping = gc.isoController->shippingDepotController->GetMaxShippingRate();
  const double spiritWool = currencies.SpiritWool();
  const float spiritBonus = currencies.SpiritWoolBonus();
  const float woolRate = currencies.WoolSackProductionRate();
  const float sackValue = gc.levelProgressionController->woolSackValue;
  const double t = double(mins);

  // The value of one sack with the spirit bonus in percent: 50 spirit wool at 10 percent each
  // gives 50 * 10 / 100 + 1 = 6, so a sack value of 2 becomes 12.
  const double woolValue = (spiritWool * spiritBonus / 100.0 + 1.0) * sackValue;
  // Multiplying in double instead would change the last digits of the payout.
  const float perMinuteRate = perMinute * woolRate;  // single precision, then widened
  const double k = woolValue * double(perMinuteRate);
  // Each house fills for m minutes, limited by its room and the warp's length. Sheep arriving
  // every minute earn from then on, so the earnings form the series 1 + 2 + ... + m, which is (m +
  // m * m) / 2: for m = 10 that is 55 times k. The inner max keeps the clamp's upper bound from
  // dropping below 0 when mins is negative, which std::clamp does not allow.
  double fill = 0.0, sheep = 0.0;
  for (const auto& house : houses.HouseModelList()) {
    // A house stored above its capacity has no room: it fills for no time at all.
    const double m = std::clamp(houses.GetMaxActiveTimeForHouse(house->houseIndex), 0.0, std::max(t, 0.0));
    fill += k * (m + m * m) * 0.5;
    sheep += m * perMinute;
  }
  // What the full houses make plus what the filling ones add, capped by what the fleet ships.
  const double cash = std::min(held * woolRate * woolValue * t + fill, shipping * woolValue * t);
  // Sheep are cut to whole animals, 7.9 to 7, while cash keeps its fraction.
  return {{"MoneyMadeWhileAwayKey", cash}, {"SheepMadeWhileAwayKey", std::trunc(sheep)}};
}

// Despite its name this returns the total number of sheep added over mins, by the same sum as in
// WARPTime. With 4 sheep a minute, mins 10 and two houses with room for 5 and 30 minutes, the
// result is (5 + 10) * 4 = 60.
int BoostsController::SheepPerMin(float mins) {
  GameController& gc = GameController::SharedInstance();
  const HouseIsoController& houses = *gc.isoController->houseIsoController;
  const float perMinute = houses.SheepProduceInternalyPerHouse();
  double sheep = 0.0;
  for (const auto& house : houses.HouseModelList())
    sheep += std::clamp(houses.GetMaxActiveTimeForHouse(house->houseIndex), 0.0, std::max(double(mins), 0.0)) * perMinute;
  return int(std::trunc(sheep));
}

// --- Research and live ops --------------------------------------------------------------------

void BoostsController::ApplyResearchVideoDoubleTimer() {
  // The research factor is in minutes, the cap in hours.
  adsBoostTimeCap = (State().timeDurationForVideoAds + EpicFactor(RESEARCH_TYPE::VideoDoubleTimer) / 60.0f) * boostTimeMultiplier;
  // A base of 2 hours with 30 minutes of research gives 2.5 hours, or 9000 seconds at a multiplier
  // of 1. A boost already running gains the extra time too, as its start is read back from the
  // store. No event is fired here.
  CreateBoostModel(BoostType::DoubleCashForAds, adsBoostTimeCap * 3600.0f);
}

void BoostsController::ApplyIncreaseWarpTime() {
  warp8HourBoostTimeCap = (State().timeDurationForWrap8Hour + EpicFactor(RESEARCH_TYPE::IncreaseWarpTime)) * boostTimeMultiplier;
  // This factor is added to the hours directly, without the division used for the video timer: 8
  // hours plus a factor of 2 gives 36000 seconds at a multiplier of 1.
  CreateBoostModel(BoostType::Warp8Hour, warp8HourBoostTimeCap * 3600.0f);
}

void BoostsController::BoostCostChanged() {
  // Price reads the multiplier on each call, so no record needs rebuilding.
  boostCostMultiplier = GameController::SharedInstance().liveOpsContoller->currentMultiplier;
}

void BoostsController::BoostTimeChanged() {
  // Has to be set first, since every cap below is computed from it.
  boostTimeMultiplier = GameController::SharedInstance().liveOpsContoller->currentMultiplier;
  // A multiplier above 1 rebuilds everything, which also lengthens boosts that are already running
  // and announces them.
  if (boostTimeMultiplier > 1.0f) {
    Create();
    LoadBoosts();
    return;
  }
  // Otherwise only the warp and double-cash records are rebuilt. The sheep, birds and
  // running-bonus records keep their present duration until their own reset, so a boost bought for
  // the longer time is not cut short.
  boostsDict.erase(BoostType::Warp1Hour);
  boostsDict.erase(BoostType::Warp4Hour);
  boostsDict.erase(BoostType::Warp8Hour);
  ComputeCaps();
  ApplyResearchVideoDoubleTimer();
  ApplyIncreaseWarpTime();
  CreateBoostModel(BoostType::Warp1Hour, warp1HourBoostTimeCap * 3600.0f);
  CreateBoostModel(BoostType::Warp8Hour, warp8HourBoostTimeCap * 3600.0f);
  CreateBoostModel(BoostType::Warp4Hour, warp4HourBoostTimeCap * 3600.0f);
}

void BoostsController::ResetTimedBoost(BoostType type, bool& flag, float& cap, float normalDuration) {
  // The exact comparison below works because ComputeCaps forms the cap from the same two floats. A
  // 600-second boost made at a multiplier of 2 carries 1200, and once the multiplier is 1 again,
  // 1200 differs from 600 and the record is rebuilt.
  const float normalCap = normalDuration * boostTimeMultiplier;
  const BoostModel* model = Find(type);
  // A model still carrying the lengthened duration of an ended boost-time event is rebuilt
  // too, so that the next purchase runs for the normal time.
  const bool lengthened = model && model->boostTime != normalCap;
  if (!flag && !lengthened) return;
  flag = false;
  // The model pointer is dead from here on. The new record takes its active flag and start time
  // from the store.
  boostsDict.erase(type);
  // The cap is the caller's member, passed by reference, so later rebuilds use the normal duration
  // too.
  cap = normalCap;
  FireEventForBoost(type, CreateBoostModel(type, cap));
}

void BoostsController::ResetUnlimitedSheepBoost() {
  ResetTimedBoost(BoostType::UnlimitedSheepForWool, isSheepBoost, unLimitedSheepBoostTimeCap,
                  State().timeDurationForUnlimitedSheep);
}

void BoostsController::ResetRunningBonusBoost() {
  ResetTimedBoost(BoostType::RunningBonus, isRunningBoost, runningBonusTimeCap, float(State().timeDurationForRunningBonus));
}

void BoostsController::ResetUnlimitedBirdsBoost() {
  ResetTimedBoost(BoostType::UnlimitedBirds, isBirdBoost, unLimitedBirdsBoostTimeCap, State().timeDurationForUnlimitedBirds);
}

void BoostsController::ResetDoubleCashBoost() {
  // No duration test is needed here, because BoostTimeChanged already rebuilds this record through
  // the research step. What this adds is the event that tells listeners about the rebuilt record.
  if (!isXCashBoost) return;
  isXCashBoost = false;
  FireEventForBoost(BoostType::DoubleCashForAds, CreateBoostModel(BoostType::DoubleCashForAds, adsBoostTimeCap * 3600.0f));
}

// --- Prices -----------------------------------------------------------------------------------

int BoostsController::Cost(BoostType type) const {
  const GameState& s = State();
  switch (type) {
    case BoostType::UnlimitedSheepForWool: return s.costForUnlimitedSheep;
    case BoostType::Warp1Hour: return s.costForWarp1Hour;
    case BoostType::Warp4Hour: return s.costForWarp4Hour;
    case BoostType::Warp8Hour: return s.costForWarp8Hour;
    case BoostType::UnlimitedBirds: return s.costForUnlimitedBirds;
    case BoostType::RunningBonus: return s.costForRunningBonus;
    // The double-cash boost has no price entry and lands here with 0.
    default: return 0;
  }
}

// The fraction is dropped, not rounded: a cost of 25 at a multiplier of 0.5 is 12.5 and becomes
// 12.
int BoostsController::Price(BoostType type) const { return int(std::trunc(float(Cost(type)) * boostCostMultiplier)); }
