/*
 * Holds the player's balances in memory and mirrors them to DatabaseManager after each payment, so
 * the store can serve as the source for resets and backups. Update gathers frame time until Tick
 * computes the cash per second from houses, depot, level, research and boost figures, then credits
 * it through AddCashInSystem. Research and live-ops events feed in from the side: the listeners
 * refresh the cached rates and multipliers or pass a reward on to the reward view. Create must run
 * before the tick does anything, and a reset request merely sets flags that LateUpdate serves by
 * clearing keys and loading again.
 */
#include "game/core/CurrencyController.h"

#include <cmath>
#include <type_traits>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/CheckedRef.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/core/UserStateRestore.h"
#include "game/core/Utility.h"
#include "game/farm/FactoryController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/offers/BoostModel.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

namespace {

// These strings are the save format: after a rename, existing saves would read as the defaults.
// GetUserState spells its backup names separately, and some differ, such as "SpiritWools" for the
// value stored here as "TotalSpiritWoolsNew".
constexpr const char* kTotalCash = "TotalCash";
constexpr const char* kCashOverLifeTime = "TotalCashOverLifeTime";
constexpr const char* kPrestigeEarning = "TotalPrestigeEarning";
constexpr const char* kSpiritWool = "TotalSpiritWoolsNew";
constexpr const char* kGoldenWool = "GoldenWoolNew";
constexpr const char* kGoldenBiscuit = "GoldenBiscuitNew";
constexpr const char* kBuilderOrbs = "BuilderOrbsKeyNew";
constexpr const char* kCashBoostMult = "xCashMultKey";

// Amounts the game never makes negative (every deduct is checked by its caller): a negative
// stored value reads as the default, with an error, and the default replaces it, so that a
// key read again (the backup reads the wool counts of every level) is reported once.
template <class T>
T ReadNotNegative(const std::string& key, T defaultValue) {
  // The store has separate float and double calls, so the type of the default decides which pair
  // is used: 2.0f reads and writes a float, 0.0 a double. An int default would take the double
  // branch and be cut to a whole number.
  constexpr bool isFloat = std::is_same_v<T, float>;
  T value;
  if constexpr (isFloat)
    value = DatabaseManager::ReadFloat(key, defaultValue);
  else
    value = DatabaseManager::ReadDouble(key, defaultValue);
  // Zero is a valid amount and passes unchanged.
  if (!(value < 0)) return value;
  engine::Log::Errorf("Stored value of \"{}\" is {}, below zero; the default {} replaces it", key, value, defaultValue);
  if constexpr (isFloat)
    DatabaseManager::SetFloat(key, defaultValue);
  else
    DatabaseManager::SetDouble(key, defaultValue);
  return defaultValue;
}

// Nearest whole number, halves to the even neighbour, whatever the floating-point mode.
double RoundHalfToEven(double value) {
  // floor goes towards minus infinity, so the fraction lies in 0 to 1 for negative values too. 2.5
  // gives 2 and 3.5 gives 4; -2.5 has floor -3, which is odd, and gives -2.
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void CurrencyController::OnEnable() {
  ResearchController::WoolShearingRateEvent.Subscribe(this, &CurrencyController::WoolShearingRateChanged);
  // The same handler serves both wool events, because it recomputes the rate from both research
  // types whichever of them changed.
  ResearchController::WoolShearingRateAndWoolValueEvent.Subscribe(this, &CurrencyController::WoolShearingRateChanged);
  ResearchController::SpiritWoolMultEvent.Subscribe(this, &CurrencyController::ApplySpiritWoolResearch);
  ResearchController::OrbBoostMultEvent.Subscribe(this, &CurrencyController::ApplyOrbBoostResearch);
  EventManager::DoubleCashBoost.Subscribe(this, &CurrencyController::ApplyDoubleCashBoost);
  LiveOpsContoller::GoldenRewardEvent.Subscribe(this, &CurrencyController::GoldenWoolReward);
  LiveOpsContoller::CashRewardEvent.Subscribe(this, &CurrencyController::CashReward);
  LiveOpsContoller::SpiritWoolRewardEvent.Subscribe(this, &CurrencyController::SpiritWoolReward);
  LiveOpsContoller::LavaGemsRewardEvent.Subscribe(this, &CurrencyController::LavaGemsReward);
  LiveOpsContoller::SpiritWoolMultiplierEvent.Subscribe(this, &CurrencyController::SpiritWoolMultiplierChanged);
}

// Mirrors OnEnable pair by pair. A subscription added there needs its counterpart here, or the
// event keeps a listener that is disabled.
void CurrencyController::OnDisable() {
  ResearchController::WoolShearingRateEvent.Unsubscribe(this, &CurrencyController::WoolShearingRateChanged);
  ResearchController::WoolShearingRateAndWoolValueEvent.Unsubscribe(this,
                                                                     &CurrencyController::WoolShearingRateChanged);
  ResearchController::SpiritWoolMultEvent.Unsubscribe(this, &CurrencyController::ApplySpiritWoolResearch);
  ResearchController::OrbBoostMultEvent.Unsubscribe(this, &CurrencyController::ApplyOrbBoostResearch);
  EventManager::DoubleCashBoost.Unsubscribe(this, &CurrencyController::ApplyDoubleCashBoost);
  LiveOpsContoller::GoldenRewardEvent.Unsubscribe(this, &CurrencyController::GoldenWoolReward);
  LiveOpsContoller::CashRewardEvent.Unsubscribe(this, &CurrencyController::CashReward);
  LiveOpsContoller::SpiritWoolRewardEvent.Unsubscribe(this, &CurrencyController::SpiritWoolReward);
  LiveOpsContoller::LavaGemsRewardEvent.Unsubscribe(this, &CurrencyController::LavaGemsReward);
  LiveOpsContoller::SpiritWoolMultiplierEvent.Unsubscribe(this, &CurrencyController::SpiritWoolMultiplierChanged);
}

void CurrencyController::Create() {
  xCashBoostEnabled = false;
  // Comes before LoadState, which ends by computing the cash per second and needs the researched
  // rate and spirit wool bonus for it.
  ApplyAllResearches();
  LoadState();
  UpdateUI();
  // Set last, so Update cannot tick, and thereby save, before the stored balances are in the
  // fields.
  gameLoaded = true;
}

void CurrencyController::ApplyAllResearches() {
  WoolShearingRateChanged();
  ApplySpiritWoolResearch();
  ApplyOrbBoostResearch();
}

void CurrencyController::LoadState() {
  // Guarded reads: a stored text that does not parse is logged and gives the default, and
  // stays in the store until the next save replaces it; a stored number the type cannot
  // hold (not finite, out of range) is replaced by the default at once. Cash alone may be
  // negative (no purchase takes it below zero, but older saves may hold a debt).
  totalCash = DatabaseManager::ReadDouble(kTotalCash, 0);
  cashOverLifeTime = ReadNotNegative(kCashOverLifeTime, 0.0);
  prestigeEarning = ReadNotNegative(kPrestigeEarning, 0.0);
  updatedSpiritWoolValue = ReadNotNegative(kSpiritWool, 0.0);
  goldenWool = ReadNotNegative(kGoldenWool, 10.0);
  goldenBiscuit = ReadNotNegative(kGoldenBiscuit, Utility::DebugUtility::isDebugBuild() ? 200.0 : 0.0);
  builderOrbs = ReadNotNegative(kBuilderOrbs, 0.0);
  // A negative multiplier would turn the boost's income into a loss.
  xCashBoostMult = ReadNotNegative(kCashBoostMult, 2.0f);
  // Asks whether the shared instance exists before Registry() fetches it. If no level has ever
  // been read, woolCountLevel stays empty and SaveState leaves the wool counts in the store alone.
  if (GameController::HasSharedInstance() && Registry().levelProgressionController) {
    const int level = Levels().woolLevel;
    woolCountByLevel = ReadNotNegative(WoolCountKey(level), 1.0);
    woolCountLevel = level;
  }
  // Also counts one tick's wool on top of the count just read.
  CalculateCashPerSecond();
}

void CurrencyController::SaveState() {
  DatabaseManager::SetDouble(kTotalCash, totalCash);
  DatabaseManager::SetDouble(kCashOverLifeTime, cashOverLifeTime);
  DatabaseManager::SetDouble(kPrestigeEarning, prestigeEarning);
  DatabaseManager::SetDouble(kSpiritWool, updatedSpiritWoolValue);
  DatabaseManager::SetDouble(kGoldenWool, goldenWool);
  DatabaseManager::SetDouble(kGoldenBiscuit, goldenBiscuit);
  DatabaseManager::SetDouble(kBuilderOrbs, builderOrbs);
  DatabaseManager::SetFloat(kCashBoostMult, xCashBoostMult);
  // Under the level the count was loaded for, not the current one: between a level upgrade
  // and the reset that reloads the count, the held count still belongs to the old level.
  if (woolCountLevel) DatabaseManager::SetDouble(WoolCountKey(*woolCountLevel), woolCountByLevel);
}

// Sends the fields as they stand and computes nothing. Golden biscuits, spirit wool and prestige
// earnings have no event here.
void CurrencyController::UpdateUI() {
  EventManager::DoUpdateCashPerSecond(cashPerSecond);
  EventManager::DoUpdateTotalCash(totalCash);
  EventManager::DoUpdateGoldenWool(goldenWool);
  EventManager::DoUpdateBuilderOrbs(builderOrbsPerSecond, builderOrbs);
}

// Sets flags and leaves the balances alone until LateUpdate. Of two calls in one frame, the later
// one decides resetOnPrestige.
void CurrencyController::ResetState(bool isPrestige) {
  reset = true;
  resetOnPrestige = isPrestige;
}

void CurrencyController::ResetStateOnPrestige() {
  DatabaseManager::SetDouble(kPrestigeEarning, 0);
  reset = true;
  resetOnPrestige = false;
}

void CurrencyController::ServeReset() {
  // Cleared before the work, so a reset requested while this one runs is still pending at the next
  // LateUpdate.
  reset = false;
  if (resetOnPrestige) {
    resetOnPrestige = false;
    DatabaseManager::SetDouble(kPrestigeEarning, 0);
  }
  totalCash = 0;
  cashPerSecond = 0;
  // The key must be zeroed as well as the field, and before LoadState, which would otherwise read
  // the old cash back in. The prestige key above is cleared ahead of the load for the same reason.
  DatabaseManager::SetDouble(kTotalCash, 0);
  // Reads the other currencies back from the store, and the wool count of the level that
  // is current now.
  LoadState();
  ApplyAllResearches();
}

void CurrencyController::Update() {
  if (gameLoaded) Tick();
}

void CurrencyController::LateUpdate() {
  if (reset) ServeReset();
}

// --- Economy ---------------------------------------------------------------------------------

void CurrencyController::Tick() {
  // The whole gathered time is credited, not a fixed second: with frames of 0.4 s the third one
  // reaches 1.2 s, ticks and pays 1.2 times the cash per second. Exactly 1.0 does not tick yet.
  timePassed += engine::Time::DeltaTime();
  if (timePassed <= 1.0f) return;
  CalculateCashPerSecond();
  AddCashInSystem(cashPerSecond * timePassed);
  // After the HUD heard the orbs per second of the previous tick.
  builderOrbsPerSecond = cashPerSecond * kCashToOrbs * orbsEarningMultiplier;
  timePassed = 0;
  // The missions are told after the credit, so the bank and lifetime figures include this tick's
  // cash.
  MissionEvents::EarnXCashPerSecondEvent.Raise(cashPerSecond);
  MissionEvents::ReachXShippingCapacityEvent.Raise(MaxShippingRate());
  MissionEvents::XAmountInBankEvent.Raise(totalCash);
  MissionEvents::ReachXLifetimeEarningsEvent.Raise(cashOverLifeTime);
  MissionEvents::GetXSpiritWoolsEvent.Raise(updatedSpiritWoolValue);
}

// Multiplies the sheep held by the wool each makes per minute, then limits the result to the
// depot's rate: 500 sheep at 4 make 2000, and with a cap of 1500 the result is 1500. The warning
// check runs on each call, so this is more than a plain query.
double CurrencyController::GetShippableWoolPerMinute() {
  const double woolPerMinute = TotalUtilization() * updatedWoolSackProductionRate;
  CheckShippingWarning(woolPerMinute);  // the depot warns on what the houses make, before the cap
  return Utility::Clamp(woolPerMinute, 0.0, MaxShippingRate());
}

void CurrencyController::CalculateCashPerSecond() {
  double shippable = GetShippableWoolPerMinute();
  // Each spirit wool adds updatedSpiritWoolBonus percent. With 600 wool per minute, a sack value
  // of 2, 50 spirit wool and a bonus of 2, this is about 9.96 * 2 * (50 * 2 * 0.01 + 1) = 39.84
  // cash per second, before the sheep bonus and the boost.
  double cash = shippable * kWoolPerMinuteToSecond * Levels().woolSackValue *
                (updatedSpiritWoolValue * updatedSpiritWoolBonus * 0.01 + 1);
  cash *= Factory().runingSheepBonusClamped;
  if (xCashBoostEnabled) cash *= xCashBoostMult;
  // Finite figures can still overflow their product (a stored amount near the top of the
  // double range): the computation then counts and credits nothing, reported once while it
  // lasts, rather than an infinity that every later save would refuse.
  if (!std::isfinite(shippable) || !std::isfinite(cash)) {
    // The flag limits the log to the first computation of a run of overflows; a finite result
    // clears it, so a later overflow is reported again.
    if (!economyOverflowReported)
      engine::Log::Errorf("The cash per second overflowed ({} wool per minute, {} cash); nothing is credited",
                          shippable, cash);
    economyOverflowReported = true;
    shippable = 0;
    cash = 0;
  } else {
    economyOverflowReported = false;
  }
  // Every call counts wool, so the count grows with the computations, not with time.
  woolCountByLevel += shippable * kWoolPerMinuteToSecond * updateDelay;
  // Assigned after the overflow check, so the field never receives an infinity or NaN from this
  // computation.
  cashPerSecond = cash;
}

double CurrencyController::TotalUtilization() { return Houses().GetTotalUtilization(); }
double CurrencyController::MaxShippingRate() { return Depot().GetMaxShippingRate(); }
void CurrencyController::CheckShippingWarning(double woolPerMinute) { Depot().CheckToGenerateWarning(woolPerMinute); }

// --- Paying and rewarding --------------------------------------------------------------------

void CurrencyController::AddCashInSystem(double cash) {
  // Earned cash raises the balance, both running totals and the orbs together: 1000 cash yields
  // 3.6 orbs at an orb multiplier of 1. The UI update and the save follow once all four agree.
  totalCash += cash;
  cashOverLifeTime += cash;
  prestigeEarning += cash;
  builderOrbs += ConvertCashToOrbs(cash);
  UpdateUI();
  SaveState();
}

void CurrencyController::AddCash(double cash) {
  AddCashInSystem(cash);
  UpdateUI();
  SaveState();
}

void CurrencyController::DeductCash(double cash) {
  // Spending lowers the balance alone. The lifetime and prestige totals record what was earned,
  // and the orbs already granted stay.
  totalCash -= cash;
  UpdateUI();
  SaveState();
}

void CurrencyController::AddGoldenWool(double value) {
  goldenWool += value;
  UpdateUI();
  SaveState();
}

void CurrencyController::DeductGoldenWool(int value) {
  goldenWool -= value;
  UpdateUI();
  SaveState();
}

void CurrencyController::AddSpiritWool(double value) {
  // The multiplier counts in whole steps only: 1.9 multiplies by 1.
  updatedSpiritWoolValue += RoundHalfToEven(value * std::trunc(SpiritWoolMultiplier));
  UpdateUI();
  SaveState();
}

void CurrencyController::DeductSpiritWool(int value) {
  updatedSpiritWoolValue -= value;
  UpdateUI();
  SaveState();
}

void CurrencyController::AddGoldenBiscuit(int value) {
  // No UpdateUI call, since that sends nothing about biscuits; the save alone is needed. The same
  // holds for DeductGoldenBiscuit and AddPrestigeEarning.
  goldenBiscuit += value;
  SaveState();
}

void CurrencyController::DeductGoldenBiscuit(int value) {
  goldenBiscuit -= value;
  SaveState();
}

void CurrencyController::AddBuilderOrbs(double value) {
  builderOrbs += value;
  UpdateUI();
  SaveState();
}

void CurrencyController::AddOrbsInSystem(double value) {
  builderOrbs += value;
  UpdateUI();
  SaveState();
}

void CurrencyController::DeductBuilderOrbs(double value) {
  builderOrbs -= value;
  UpdateUI();
  SaveState();
}

void CurrencyController::AddPrestigeEarning(int value) {
  prestigeEarning += value;
  SaveState();
}

// Changes no balance itself but hands the amount to the reward view. Without that view it throws,
// so callers that play a sound afterwards do not reach it.
void CurrencyController::AddReward(RewardType type, double quantity) {
  ViewController& views = *Registry().viewController;
  if (!views.rewardViewController) throw MissingReferenceError("ViewController.rewardViewController");
  views.rewardViewController->AnimateReward(quantity, type);
}

// --- Listeners -------------------------------------------------------------------------------

void CurrencyController::WoolShearingRateChanged() {
  ResearchController& research = *Registry().isoController->researchController;
  // Starts from the base rate each time, so repeated events do not compound. The upgrades multiply
  // each other: a base of 2 with factors 25 and 50 gives 2 * 1.25 * 1.5 = 3.75.
  float rate = Registry().gameState->WoolSackProductionRate;
  for (RESEARCH_TYPE type : {RESEARCH_TYPE::WoolShearingRate, RESEARCH_TYPE::WoolShearingRateAndWoolValue})
    for (const auto& model : research.GetCommonResearchByType(type))
      rate *= model->currentUpgradefactor / 100.0f + 1.0f;
  updatedWoolSackProductionRate = rate;
}

void CurrencyController::ApplySpiritWoolResearch() {
  ResearchController& research = *Registry().isoController->researchController;
  // These factors add up, unlike those of the wool rate: a base of 2 with factors 1 and 3 gives 6,
  // which CalculateCashPerSecond applies as 6 percent for each spirit wool.
  float bonus = Registry().gameState->SpiritWoolBonus;
  for (const auto& model : research.GetEpicResearchByType(RESEARCH_TYPE::SpiritWoolMult))
    bonus += model->currentUpgradefactor;
  updatedSpiritWoolBonus = bonus;
}

void CurrencyController::ApplyOrbBoostResearch() {
  ResearchController& research = *Registry().isoController->researchController;
  // Starts at 1, so without orb research the orbs follow kCashToOrbs alone. Factors of 10 and 20
  // give 1.1 * 1.2 = 1.32.
  double multiplier = 1;
  for (const auto& model : research.GetEpicResearchByType(RESEARCH_TYPE::OrbBoost))
    multiplier *= model->currentUpgradefactor / 100.0 + 1.0;
  orbsEarningMultiplier = multiplier;
}

void CurrencyController::ApplyDoubleCashBoost(BoostModel& model) {
  // Takes effect at the next cash computation. A model without a value keeps the present
  // multiplier, which may come from the store, and a new one is stored with the next save.
  xCashBoostEnabled = model.isActive;
  if (model.value) xCashBoostMult = *model.value;
}

void CurrencyController::GoldenWoolReward() {
  const LiveOpsContoller& liveOps = *Registry().liveOpsContoller;
  // Without an available offer the event is ignored silently.
  if (!liveOps.IsOfferAvailable()) return;
  ViewController& views = *Registry().viewController;
  if (!views.rewardViewController) throw MissingReferenceError("ViewController.rewardViewController");
  views.rewardViewController->AnimateGoldenWoolReward(std::trunc(liveOps.simpleReward));
}

void CurrencyController::CashReward() {
  // The amount is a percentage of the farm's value.
  const double amount = Levels().farmValue * Registry().liveOpsContoller->simpleReward * 0.01;
  AddReward(RewardType::Cash, std::ceil(amount));
  SoundController::PlayRewardCollectionSound();
}

void CurrencyController::SpiritWoolReward() {
  AddReward(RewardType::SpiritWool, std::trunc(Registry().liveOpsContoller->simpleReward));
  SoundController::PlayRewardCollectionSound();
}

void CurrencyController::LavaGemsReward() {
  // Golden biscuits are whole.
  AddReward(RewardType::GoldenBiscuit, std::trunc(Registry().liveOpsContoller->simpleReward));
  SoundController::PlayRewardCollectionSound();
}

void CurrencyController::SpiritWoolMultiplierChanged() {
  // Kept with its fraction; AddSpiritWool cuts it to whole steps when it pays.
  SpiritWoolMultiplier = Registry().liveOpsContoller->currentMultiplier;
}

// --- References ------------------------------------------------------------------------------

GameController& CurrencyController::Registry() {
  if (!gameController) gameController = &GameController::SharedInstance();
  return *gameController;
}

// This accessor and the two after it look the controller up through the registry while their
// handle is empty, so the farm objects need not exist until the first computation.
HouseIsoController& CurrencyController::Houses() {
  if (!houseIsoController) houseIsoController = &*Registry().isoController->houseIsoController;
  return *houseIsoController;
}

FactoryController& CurrencyController::Factory() {
  if (!factoryController) factoryController = &*Registry().isoController->factoryController;
  return *factoryController;
}

ShippingDepotController& CurrencyController::Depot() {
  if (!shippingDepotController) shippingDepotController = &*Registry().isoController->shippingDepotController;
  return *shippingDepotController;
}

LevelProgressionController& CurrencyController::Levels() {
  // Held weakly, so this cache does not keep the controller alive; once it is gone, the next call
  // takes the registry's current one or throws with the field's name. The local shared pointer
  // ends with the call, so use the returned reference at once rather than storing it.
  auto levels = levelProgressionController.lock();
  if (!levels) {
    levels = Registry().levelProgressionController.pointer();
    if (!levels) throw MissingReferenceError(Registry().levelProgressionController.name());
    levelProgressionController = levels;
  }
  return *levels;
}

// Formats the numbers with the current culture. The balances come from the fields, so they are
// current even before a save.
CurrencyController::UserState CurrencyController::GetUserState() const {
  const auto culture = engine::Culture::Current();
  UserState state{
      {"Cash", culture->ToString(totalCash)},
      {"SpiritWools", culture->ToString(updatedSpiritWoolValue)},
      {"CashOver_LifeTime", culture->ToString(cashOverLifeTime)},
      {"Prestige_Earning", culture->ToString(prestigeEarning)},
      {"GoldenWoolNew", culture->ToString(goldenWool)},
      {"GoldenBiscuitNew", culture->ToString(goldenBiscuit)},
      {"BuilderOrbsKeyNew", culture->ToString(builderOrbs)},
  };
  // Reads the store rather than woolCountByLevel, so the current level's count is that of the last
  // save. A negative stored count is also replaced there, although this method is const.
  for (int level = 1; level <= 10; ++level)
    state[WoolCountKey(level)] = culture->ToString(ReadNotNegative(WoolCountKey(level), 1.0));
  return state;
}

// Static, so it has no fields of an instance to update. A running controller takes restored keys
// up through LoadState, whereas its SaveState writes the present fields over them.
void CurrencyController::SetServerState(const UserState& updatedState) {
  UserStateRestore::RestoreCurrencies(updatedState);
}

// Level 3 gives "TotalWoolByLevel3". Loading, saving and the backup share this one spelling, so
// they address the same entry.
std::string CurrencyController::WoolCountKey(int woolLevel) { return "TotalWoolByLevel" + std::to_string(woolLevel); }
