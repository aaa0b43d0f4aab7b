#pragma once
// The cloning factory: decides whether a clone request becomes a running sheep and hands the
// accepted ones to the flock (or the tutorial's flock). It owns the cloning bar (a counter
// each clone adds to and that drains back over time; full, it refuses until it drains), the
// hold rate of a held clone button, the running-sheep bonus the economy multiplies cash by,
// the lamp that blinks on the building and the timing of the rate-us prompt. A component the
// world registry adds to the factory building; nothing of it is saved.

#include <memory>
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "game/core/CheckedRef.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseSlots.h"
#include "game/farm/RateUsStatus.h"

class BoostModel;
class FlockingController;
class TutorialFlockingController;
struct GameState;

class FactoryController : public engine::Component {
 public:
  // Seconds without a clone request before the rate-us prompt is considered.
  static constexpr float rateUsTimeCap = 7.0f;
  // Sheep held per wool level before the prompt is shown.
  static constexpr int sheepCountToShowRateUs = 750;
  // The object template of the building's tap handler.
  static constexpr std::string_view kBuildingClickerTemplate = "Prefabs/FactoryBuildingClicker";
  // The view stack's id of the rate-us view.

  FactoryController();
  ~FactoryController() override;

  // Initial values from the game state, then research. The first time (reset false) it also
  // takes both flocks from the scene references and has the flock fill its pool; a reset
  // instead sends the running sheep back to the pool at the flock's next frame.
  void Create(bool reset);
  // A farm reset: Create(true) and an empty bar.
  void Reset();
  // One clone request; an automatic one (the unlimited-sheep boost) is refused silently.
  void SpawnSheep(bool autoSpawning);
  bool CanSpawnSheep() const;
  // The houses' free places exceed the sheep already running.
  bool SheepHouseHasEmptySpace();
  // Recomputes the running-sheep bonus from the sheep running now and announces it.
  void UpdateRuningChickenBonus();
  int GetActiveSheepCount() const;
  // The body of a running sheep (the last one of the tutorial's flock in tutorial mode);
  // null while none runs.
  engine::Transform* GetRandomActiveSheep() const;
  void FillUpFactoryBar();
  void UpdateFactoryBar();
  void RegisterEvents();
  void UnRegisterEvents();
  void ApplyResearches();
  void OnLight() { onTime = 0.6f; }
  void ResetRateUsTimer() { rateUsTimePassed = 0.0f; }
  void ResetFlocking();
  void AddBuildingClicker();
  void StarterPackCloneRate();

  // Research rules, in the order ApplyResearches runs them.
  void ApplyContinousProductionCapacityResearch();
  void ApplyRefillCapacityResearch();
  void ApplyHoldButtonResearch();
  void ApplyRunningSheepBonusResearch();
  void ApplyRunningSheepBonusCapResearch();
  // Boosts, rewards and live ops.
  void ApplyUnlimitedSheepProdcutionBoost(BoostModel& bModel);
  void RunningBonusBoost(BoostModel& bModel);
  void InterstitialReward(int multiplier);
  void SheepCloneRefillRateChanged();
  void SheepCloningRateChanged();

  float continousProductionCap = 0.0f;
  float continousProduction = 0.0f;
  float refillRate = 0.0f;
  float holdButtonProductionRate = 0.0f;
  float holdButtonSpawnTime = 0.0f;
  bool sheepSpawnedFromPressing = false;
  bool sheepSpawnedFromHolding = false;
  float runingSheepBonusFactor = 0.0f;
  float runingSheepBonus = 1.0f;
  float runingSheepBonusClamped = 1.0f;
  float runingSheepBonusCap = 0.0f;
  bool unlimitedSheepBoostEnabled = false;
  bool runningBonusBoostEnabled = false;
  SharedRef<GameState> gameState{"FactoryController.gameState"};
  SceneRef<HouseIsoController> houseIsoController{"FactoryController.houseIsoController"};
  SceneRef<FlockingController> flockingController{"FactoryController.flockingController"};
  SceneRef<TutorialFlockingController> tutorialFlockingController{"FactoryController.tutorialFlockingController"};
  int interstitialRewardCloneMultiplier = 1;
  bool lightOn = false;
  RateUsStatus rateUsStatus = RateUsStatus::NotShown;
  std::shared_ptr<engine::Material> lightMaterial;
  float sheepCloneRefillRateMultiplier = 1.0f;
  float sheepCloningRateMultiplier = 1.0f;
  float onTime = 0.0f;
  float timePassed = 0.0f;
  float barValue = 0.0f;
  float lastBarValue = 0.0f;
  float rateUsTimePassed = 0.0f;

  // The houses as the factory asks them: houseIsoController, unless a test points this at a
  // stand-in.
  HouseSlots* houses = &houseSlots_;

 protected:
  void OnEnable() override { RegisterEvents(); }
  void OnDisable() override { UnRegisterEvents(); }
  void Update() override;

 private:
  void CreateRuningSheep();
  void UpdateHouseShader(float deltaTime);
  void ShowRateUsView(float deltaTime);
  void SetLampColor(const engine::Color& color);

  HouseSlots houseSlots_{houseIsoController};
};
