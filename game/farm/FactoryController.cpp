/*
 * Meters cloning through a bar: continousProduction rises by one per paid clone and drains at
 * refillRate, while the bar shows the share still left. SpawnSheep decides whether a request
 * becomes a sheep, a charge on the bar or a warning, and Update drains the bar, blinks the lamp
 * and times the rate-us prompt. The Apply methods work from base values and current research
 * rather than from their last result, so they can be run again at will. Create must come before
 * them, since it fetches the game state they read.
 */
#include "game/farm/FactoryController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/farm/CloningBarWarning.h"
#include "game/farm/FlockingController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/SheepController.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/farm/TutorialSheepController.h"
#include "game/offers/BoostModel.h"
#include "game/offers/StarterPack.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/RESEARCH_TYPE.h"
#include "game/progression/ResearchController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

namespace {

constexpr std::string_view kEmisColor = "_EmisColor";
// The time one clone keeps the lamp on is also the length of a full blink, so a single clone gives
// about one flash: 0.3 s lit, then 0.3 s dark. The half cycle must stay half of this.
constexpr float kLampOnSeconds = 0.6f;
constexpr float kLampHalfCycle = 0.3f;

GameController& Game() { return GameController::SharedInstance(); }
// Usable only once the scene's isoController and its researchController exist.
ResearchController& Research() { return *Game().isoController->researchController; }

// For factors that are added up; an empty list gives 0 and so changes nothing.
float SumFactors(const ResearchController::Models& models) {
  float sum = 0.0f;
  for (const auto& m : models) sum += m->currentUpgradefactor;
  return sum;
}

// For percentages that compound: factors of 10 and 20 give 1.1 * 1.2 = 1.32, not 1.3. An empty
// list gives 1, which leaves the product it goes into unchanged.
float PercentProduct(const ResearchController::Models& models) {
  float product = 1.0f;
  for (const auto& m : models) product *= 1.0f + m->currentUpgradefactor / 100.0f;
  return product;
}

void ShowHudWarning(CloningBarWarning warning) {
  Game().viewController->hudPanelViewController->ShowHudWarning(warning);
}

}  // namespace

FactoryController::FactoryController() = default;
FactoryController::~FactoryController() = default;

// --- Creation ---------------------------------------------------------------------------

void FactoryController::Create(bool reset) {
  // Serves both the first set-up and a reset. The game state is taken first because everything
  // below, ApplyResearches included, reads it. The live-ops and rewarded multipliers are not
  // touched here, so they carry over a reset and enter the rates again.
  GameController& game = Game();
  gameState = game.gameState;
  houseIsoController = game.isoController->houseIsoController;
  const GameState& state = *gameState;

  // These are the base values without research; ApplyResearches below overwrites the capacity, the
  // rates, the bonus factor and the bonus cap.
  continousProductionCap = static_cast<float>(state.FactoryProductionCapacity);
  refillRate = state.FactoryRefillRate;
  holdButtonProductionRate = static_cast<float>(state.HoldButtonProductionRate);
  holdButtonSpawnTime = 1.0f / holdButtonProductionRate;
  runingSheepBonus = runingSheepBonusClamped = state.RuningSheepBonus;
  runingSheepBonusCap = state.CapRuningSheepBonus;
  runingSheepBonusFactor = 0.0f;
  sheepSpawnedFromPressing = false;
  sheepSpawnedFromHolding = false;
  unlimitedSheepBoostEnabled = false;
  rateUsStatus = RateUsStatus::NotShown;

  IsoRef& isoRef = *game.isoController->isoRef;
  engine::Renderer* lamp = isoRef.cloningFactoryLight->gameObject()->GetComponent<engine::Renderer>();
  // A lamp object without a renderer stops the set-up here, before the researches are applied or
  // the flock is fetched.
  if (!lamp) throw MissingReferenceError("the Renderer of IsoRef.cloningFactoryLight");
  lightMaterial = lamp->material();
  SetLampColor(engine::Color::Black());

  ApplyResearches();

  if (!reset) {
    // The flock references are fetched and the sheep cache is built only on the first run. A reset
    // reuses them and just raises the flock's reset flag, so Create(false) has to have run before
    // any reset.
    flockingController = isoRef.flockingController;
    tutorialFlockingController = isoRef.tutorialFlockingController;
    flockingController->CreateSheepCache();
  } else {
    flockingController->reset = true;
  }
}

void FactoryController::Reset() {
  Create(true);
  // Create leaves the used part of the bar alone, so it is cleared here; the next Update then
  // reports the refilled bar.
  continousProduction = 0.0f;
}

void FactoryController::ApplyResearches() {
  ApplyContinousProductionCapacityResearch();
  ApplyRefillCapacityResearch();
  ApplyHoldButtonResearch();
  ApplyRunningSheepBonusResearch();
  ApplyRunningSheepBonusCapResearch();
}

// --- Research, boosts and live ops -------------------------------------------------------

void FactoryController::ApplyContinousProductionCapacityResearch() {
  // Epic research of this kind does not add to the bar.
  continousProductionCap = static_cast<float>(gameState->FactoryProductionCapacity) +
                           SumFactors(Research().GetCommonResearchByType(RESEARCH_TYPE::CloningCapacity));
}

void FactoryController::ApplyRefillCapacityResearch() {
  ResearchController& research = Research();
  // Common and epic research compound with each other and with the live-ops multiplier: a base of
  // 2 with 10 percent common, 20 percent epic and a multiplier of 1 gives 2 * 1.1 * 1.2 = 2.64.
  refillRate = gameState->FactoryRefillRate *
               PercentProduct(research.GetCommonResearchByType(RESEARCH_TYPE::CloningRefillRate)) *
               PercentProduct(research.GetEpicResearchByType(RESEARCH_TYPE::CloningRefillRate)) *
               sheepCloneRefillRateMultiplier;
}

void FactoryController::ApplyHoldButtonResearch() {
  // Research is added to the base before the multipliers apply, so they raise the researched part
  // too: a base of 4 plus 1 from research, with multipliers of 2 and 1, gives a rate of 10 and a
  // spawn time of 0.1.
  const float rate = static_cast<float>(gameState->HoldButtonProductionRate) +
                     SumFactors(Research().GetEpicResearchByType(RESEARCH_TYPE::HoldButton));
  holdButtonProductionRate = rate * sheepCloningRateMultiplier * static_cast<float>(interstitialRewardCloneMultiplier);
  holdButtonSpawnTime = 1.0f / holdButtonProductionRate;
}

void FactoryController::ApplyRunningSheepBonusResearch() {
  ResearchController& research = Research();
  // Percent points of both research kinds are summed and turned into a fraction: 5 and 3 give
  // 0.08, the growth per running sheep used in UpdateRuningChickenBonus.
  runingSheepBonusFactor = (SumFactors(research.GetCommonResearchByType(RESEARCH_TYPE::RunningBonus)) +
                            SumFactors(research.GetEpicResearchByType(RESEARCH_TYPE::RunningBonus))) /
                           100.0f;
}

void FactoryController::ApplyRunningSheepBonusCapResearch() {
  ResearchController& research = Research();
  runingSheepBonusCap = gameState->CapRuningSheepBonus +
                        SumFactors(research.GetCommonResearchByType(RESEARCH_TYPE::MaxRunningBonus)) +
                        SumFactors(research.GetEpicResearchByType(RESEARCH_TYPE::MaxRunningBonus));
}

void FactoryController::ApplyUnlimitedSheepProdcutionBoost(BoostModel& bModel) {
  // The flag also lets SpawnSheep skip the bar and keeps the bar draining during a press or hold.
  // When the boost ends, the usual hold rate is computed afresh, which brings the multipliers
  // back.
  unlimitedSheepBoostEnabled = bModel.isActive;
  if (!bModel.isActive) {
    ApplyHoldButtonResearch();
    return;
  }
  // The boost clones as if every hold research were fully upgraded, without the live-ops
  // and rewarded multipliers.
  float rate = static_cast<float>(gameState->HoldButtonProductionRate);
  // Every research counts at its top level whatever the player owns: a base of 4 and one research
  // with factor 0.5 and 10 upgrades give 9. Entries without research data add nothing.
  for (const auto& m : Research().GetEpicResearchByType(RESEARCH_TYPE::HoldButton))
    if (m->researchData) rate += m->researchData->factor * m->researchData->totalUpgrades;
  holdButtonProductionRate = rate;
  holdButtonSpawnTime = 1.0f / holdButtonProductionRate;
}

void FactoryController::RunningBonusBoost(BoostModel& bModel) { runningBonusBoostEnabled = bModel.isActive; }

void FactoryController::InterstitialReward(int multiplier) {
  // The multiplier is kept in a field, so later research or live-ops changes still include it;
  // passing 1 takes it out again.
  interstitialRewardCloneMultiplier = multiplier;
  ApplyHoldButtonResearch();
}

void FactoryController::SheepCloneRefillRateChanged() {
  sheepCloneRefillRateMultiplier = Game().liveOpsContoller->currentMultiplier;
  ApplyRefillCapacityResearch();
}

void FactoryController::SheepCloningRateChanged() {
  // The hold rate is computed afresh, so offers in a row do not compound and an offer keeps
  // the research on the rate.
  sheepCloningRateMultiplier = Game().liveOpsContoller->currentMultiplier;
  ApplyHoldButtonResearch();
}

void FactoryController::StarterPackCloneRate() {
  Research().StarterPackUpgrade(Game().starterPack->cashAmount);
}

// --- Events ------------------------------------------------------------------------------

void FactoryController::RegisterEvents() {
  // Handlers are bound to this object, so each subscription needs its counterpart in
  // UnRegisterEvents. The research events rerun just the one calculation they affect.
  ResearchController::CloningCapacityEvent.Subscribe(this,
                                                     &FactoryController::ApplyContinousProductionCapacityResearch);
  ResearchController::CloningRefillRateEvent.Subscribe(this, &FactoryController::ApplyRefillCapacityResearch);
  ResearchController::HoldButtonEvent.Subscribe(this, &FactoryController::ApplyHoldButtonResearch);
  ResearchController::RunningBonusEvent.Subscribe(this, &FactoryController::ApplyRunningSheepBonusResearch);
  ResearchController::MaxRunningBonusEvent.Subscribe(this, &FactoryController::ApplyRunningSheepBonusCapResearch);
  EventManager::UnlimitedSheepBoost.Subscribe(this, &FactoryController::ApplyUnlimitedSheepProdcutionBoost);
  EventManager::RunningBonusBoost.Subscribe(this, &FactoryController::RunningBonusBoost);
  EventManager::InterstitialReward.Subscribe(this, &FactoryController::InterstitialReward);
  LiveOpsContoller::SheepCloneRefillEvent.Subscribe(this, &FactoryController::SheepCloneRefillRateChanged);
  LiveOpsContoller::SheepCloneRateEvent.Subscribe(this, &FactoryController::SheepCloningRateChanged);
}

void FactoryController::UnRegisterEvents() {
  // Mirrors RegisterEvents entry by entry; an event added there but not here would keep this
  // object subscribed.
  ResearchController::CloningCapacityEvent.Unsubscribe(this,
                                                       &FactoryController::ApplyContinousProductionCapacityResearch);
  ResearchController::CloningRefillRateEvent.Unsubscribe(this, &FactoryController::ApplyRefillCapacityResearch);
  ResearchController::HoldButtonEvent.Unsubscribe(this, &FactoryController::ApplyHoldButtonResearch);
  ResearchController::RunningBonusEvent.Unsubscribe(this, &FactoryController::ApplyRunningSheepBonusResearch);
  ResearchController::MaxRunningBonusEvent.Unsubscribe(this, &FactoryController::ApplyRunningSheepBonusCapResearch);
  EventManager::UnlimitedSheepBoost.Unsubscribe(this, &FactoryController::ApplyUnlimitedSheepProdcutionBoost);
  EventManager::RunningBonusBoost.Unsubscribe(this, &FactoryController::RunningBonusBoost);
  EventManager::InterstitialReward.Unsubscribe(this, &FactoryController::InterstitialReward);
  LiveOpsContoller::SheepCloneRefillEvent.Unsubscribe(this, &FactoryController::SheepCloneRefillRateChanged);
  LiveOpsContoller::SheepCloneRateEvent.Unsubscribe(this, &FactoryController::SheepCloningRateChanged);
}

// --- Clone requests ----------------------------------------------------------------------

bool FactoryController::CanSpawnSheep() const {
  // The same bar test as in SpawnSheep, without the house space, so true does not promise a sheep.
  return unlimitedSheepBoostEnabled || continousProduction < continousProductionCap;
}

bool FactoryController::SheepHouseHasEmptySpace() {
  // Sheep still running have no slot yet but will need one, so they count against the free slots.
  // With 5 free slots, 4 runners leave room for one more and 5 leave none.
  return houses->GetEmptySheepSlots() > static_cast<double>(flockingController->GetRuningSheepCount());
}

void FactoryController::SpawnSheep(bool autoSpawning) {
  // House space is tested before the bar, so a request that finds the houses full costs no bar and
  // gives the house warning even when the bar is used up as well.
  if (SheepHouseHasEmptySpace()) {
    if (!unlimitedSheepBoostEnabled) {
      if (continousProductionCap > continousProduction) {
        continousProduction += 1.0f;
      } else {
        // A used-up bar warns for automatic requests too, whereas full houses stay silent for
        // them. It returns before a sheep is made or the lamp is lit.
        ShowHudWarning(CloningBarWarning::WarningPodOutOfSpace);
        rateUsTimePassed = 0.0f;
        return;
      }
    }
    CreateRuningSheep();
    // Restarts the lamp's time rather than adding to it, so steady cloning keeps it blinking and
    // it goes out 0.6 s after the last sheep.
    onTime = kLampOnSeconds;
  } else if (!autoSpawning) {
    EventManager::DoFireHouseWarningNotification(true, 100.0f, true);
    ShowHudWarning(CloningBarWarning::WarningHouseOutOfSpace);
  }
  // Any request, even a refused one, restarts the quiet time that ShowRateUsView waits for.
  rateUsTimePassed = 0.0f;
}

void FactoryController::CreateRuningSheep() {
  GameController& game = Game();
  if (game.IsTutorialMode)
    tutorialFlockingController->CreateSheep();
  else
    flockingController->CreateSheep();
  // The tutorial is told of each new sheep in both modes, after the sheep has been created.
  game.tutorialController->SheepCount();
}

// --- Running sheep -----------------------------------------------------------------------

void FactoryController::UpdateRuningChickenBonus() {
  const int running = flockingController->GetRuningSheepCount();
  const float base = gameState->RuningSheepBonus;
  // The bonus compounds per running sheep: a base of 1 and a factor of 0.1 with 2 sheep give 1.21.
  // With no sheep running it is the base itself.
  runingSheepBonus = base * std::pow(1.0f + runingSheepBonusFactor, static_cast<float>(running));
  // The lower bound is tested first, so a cap below the base wins whenever the value is
  // above the cap.
  float clamped = runingSheepBonus;
  if (clamped < base)
    clamped = base;
  else if (clamped > runingSheepBonusCap)
    clamped = runingSheepBonusCap;
  // Applied after the clamp, so the boost can lift the bonus over the cap: 1.21 held to a cap of
  // 1.2 becomes 2.4 with a multiplier of 2.
  if (runningBonusBoostEnabled) clamped *= static_cast<float>(gameState->runningBonusMultiplyer);
  runingSheepBonusClamped = clamped;
  EventManager::DoUpdateRunningSheepBonus(running, clamped);
}

int FactoryController::GetActiveSheepCount() const {
  // Both flocks are fetched in Create, so before that the count is 0 instead of a null access.
  if (!flockingController || !tutorialFlockingController) return 0;
  if (GameController::HasSharedInstance() && GameController::SharedInstance().IsTutorialMode)
    return tutorialFlockingController->GetRuningSheepCount();
  return flockingController->GetRuningSheepCount();
}

engine::Transform* FactoryController::GetRandomActiveSheep() const {
  if (!flockingController || !tutorialFlockingController) return nullptr;
  if (Game().IsTutorialMode) {
    const auto& tutorialSheep = tutorialFlockingController->ActiveSheepList();
    // The tutorial flock gives its last sheep rather than a random one.
    return tutorialSheep.empty() ? nullptr : tutorialSheep.back()->body.Get();
  }
  const std::vector<SheepController*>& sheep = flockingController->ActiveSheepList();
  if (sheep.empty()) return nullptr;
  // The last sheep is never drawn, as the dogs have always been told.
  const int count = static_cast<int>(sheep.size());
  return sheep[static_cast<std::size_t>(engine::Random::Range(0, count - 1))]->body.Get();
}

void FactoryController::ResetFlocking() { flockingController->reset = true; }

void FactoryController::AddBuildingClicker() {
  engine::GameObject* clicker = engine::Templates::Instantiate(kBuildingClickerTemplate, transform());
  if (clicker) clicker->transform()->SetLocalPosition(glm::vec3(0.0f));
}

// --- The bar, the lamp and the rate-us prompt -------------------------------------------

void FactoryController::FillUpFactoryBar() {
  // Nothing used means a full bar, and the update call reports it at once instead of on the next
  // frame.
  continousProduction = 0.0f;
  UpdateFactoryBar();
}

void FactoryController::UpdateFactoryBar() {
  // A bar without capacity reads empty rather than dividing by zero.
  barValue = continousProductionCap > 0.0f ? (continousProductionCap - continousProduction) / continousProductionCap
                                           : 0.0f;
  // Listeners hear only of changes, so an idle full bar raises no event each frame.
  if (barValue != lastBarValue) {
    EventManager::DoUpdateFactoryBar(barValue);
    lastBarValue = barValue;
  }
}

void FactoryController::Update() {
  if (!GameController::HasSharedInstance() || !GameController::SharedInstance().gameLoaded) return;
  const float dt = engine::Time::DeltaTime();
  // The bar holds while the player is cloning, unless the boost clones for free.
  const bool drains = unlimitedSheepBoostEnabled || (!sheepSpawnedFromPressing && !sheepSpawnedFromHolding);
  const float drain = drains ? refillRate * dt : 0.0f;
  // Stopping at zero keeps the bar from filling beyond its capacity, so idle time cannot be saved
  // up for extra clones.
  continousProduction = std::max(continousProduction - drain, 0.0f);
  UpdateFactoryBar();
  UpdateHouseShader(dt);
  ShowRateUsView(dt);
}

void FactoryController::SetLampColor(const engine::Color& color) {
  if (lightMaterial) lightMaterial->SetColor(kEmisColor, color);
}

void FactoryController::UpdateHouseShader(float deltaTime) {
  // This clock also runs while the lamp is off. After a longer pause it is past 0.6 s, so the
  // first lit frame takes the last branch: the lamp lights at once and the cycle restarts from
  // zero.
  timePassed += deltaTime;
  onTime -= deltaTime;
  lightOn = onTime > 0.0f;
  float intensity = 0.0f;
  if (lightOn) {
    if (timePassed > 0.0f && timePassed <= kLampHalfCycle) {
      intensity = 1.0f;
    } else if (timePassed > kLampHalfCycle && timePassed <= kLampOnSeconds) {
      intensity = 0.0f;
    } else if (timePassed > kLampOnSeconds) {
      intensity = 1.0f;
      timePassed = 0.0f;
    }
  }
  // Intensities of 1 and 0 read the same in gamma and linear space.
  SetLampColor(engine::Color::White() * intensity);
}

void FactoryController::ShowRateUsView(float deltaTime) {
  if (rateUsStatus != RateUsStatus::NotShown) return;
  // Counts only while the prompt is neither shown nor pending, and SpawnSheep sets it back, so the
  // prompt comes up in a pause from cloning.
  rateUsTimePassed += deltaTime;
  if (rateUsTimePassed <= rateUsTimeCap) return;
  rateUsTimePassed = 0.0f;
  // Set before the checks so that later frames return at the top until the outcome below changes
  // it.
  rateUsStatus = RateUsStatus::WaitingToBeShown;

  GameController& game = Game();
  const int woolLevel = game.levelProgressionController->woolLevel;
  if (DatabaseManager::ReadBool("isAppRated", false) ||
      DatabaseManager::ReadBool("appRatedShown" + std::to_string(woolLevel), false)) {
    rateUsStatus = RateUsStatus::Shown;  // not again in this run
    return;
  }
  auto backToNotShown = [this] { rateUsStatus = RateUsStatus::NotShown; };
  // The flock needed grows with the wool level: at level 3 with a count of 100, at least 300 sheep
  // must be housed.
  if (houses->GetTotalUtilization() >= static_cast<double>(woolLevel) * sheepCountToShowRateUs) {
    if (game.viewController->CreateView(ViewController::GetViewModel(View::RateUsView, ViewTransition::BounceView))) {
      rateUsStatus = RateUsStatus::Shown;
      // After 30 s the prompt may be considered again, but a full quiet period must pass first and
      // the stored answers are read anew.
      Invoke(backToNotShown, 30.0f);
    } else {
      // No view was made, so the wait starts over at once; the timer is already at zero, which
      // spaces the attempts by a full quiet period.
      rateUsStatus = RateUsStatus::NotShown;
    }
  } else {
    // With too few sheep the status stays pending for 10 s, and only then does the quiet time
    // start counting again.
    Invoke(backToNotShown, 10.0f);
  }
}
