/*
 * Sets up global game state in a fixed order and takes it down again, so each test starts from the
 * same world. SetUp replaces the preference store, analytics sink and random state, fills the
 * shared GameController, and only then builds the birds' scene. The spawner itself is not made
 * there: Spawner() creates it on first use, which lets a test change the controller beforehand.
 * Run() then moves time forward frame by frame, and the recording sink and currencies show the
 * outcome.
 */
#pragma once
// The birds on a small world: the scene's bird container (the real builder), the registry
// fields the spawner and the gifts read, one-row tables per kind, the currencies and a
// recording analytics sink. Tests drive the frames and force the draws.

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Sprites.h"
#include "game/core/CurrencyController.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/DroneMetaData.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LevelRows.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchController.h"
#include "game/scenes/BirdsScene.h"
#include "game/scenes/FarmScene.h"
#include "support/EngineFixture.h"

class BirdsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The hit count is saved through preferences, so a fresh in-memory store stops one test's
    // count from reaching the next.
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    AnalyticsController::ResetForTests();
    AnalyticsController::SetSink(sink);
    level_rows::ClearReports();
    engine::Random::ClearForced();
    // The fixed seed makes the draws that a test does not force come out the same on each run.
    engine::Random::Seed(11);

    GameController& gc = GameController::SharedInstance();
    gc.gameMetaData = std::make_shared<GameMetaData>();
    gc.levelProgressionController = std::make_shared<LevelProgressionController>();
    // Level 1 matches the first row of each spawn table, and the farm value of 1000 is the base
    // for cash gifts.
    gc.levelProgressionController->woolLevel = 1;
    gc.levelProgressionController->farmValue = 1000.0;
    gc.liveOpsContoller = std::make_shared<LiveOpsContoller>();
    gc.droneMetaData = std::make_shared<DroneMetaData>();
    FillTables(*gc.droneMetaData);

    world = engine::GameObject::Create("World");
    world->SetTag("World");
    isoRef = world->AddComponent<IsoRef>();
    isoRef->world = world->transform();
    isoRef->routineRunner = engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    currencies = world->AddComponent<CurrencyController>();
    gc.currencyController = currencies;
    gc.isoController = std::make_shared<IsoController>();
    gc.isoController->isoRef = isoRef;
    // The builder gets the IsoRef that the controller already holds, so the scene parts it adds
    // can be reached from both.
    FarmScene scene{world->transform(), isoRef};
    birds_scene::BuildBirds(scene);
  }

  void TearDown() override {
    // Tests subscribe lambdas that capture their own locals by reference, so the channels must be
    // emptied before another test raises them.
    EventManager::ResetAllEvents();
    MissionEvents::ResetAllChannels();
    LiveOpsContoller::ResetAllChannels();
    ResearchController::ResetAllChannels();
    AnalyticsController::SetSink(nullptr);
    AnalyticsController::ResetForTests();
    engine::Random::ClearForced();
    // Asks first whether the instance exists, so teardown does not request one merely to destroy
    // it.
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::ui::Sprites::Clear();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  // The kind draw is read against these percentages: 0 to 4 gives premium, 5 to 14 builder orbs
  // and 15 upwards cash. The cash chances add up to 100, with huge tried first: 0 to 4 is huge, 5
  // to 29 medium and the rest small.
  static std::shared_ptr<DroneData> Row(int level, float spawnMin, float spawnMax) {
    auto row = std::make_shared<DroneData>();
    row->Level = level;
    row->SpawnTimeMin = spawnMin;
    row->SpawnTimeMax = spawnMax;
    row->PremiumRewardPercentage = 5;
    row->BuilderRewardPercentage = 10;
    row->CashRewardSmallPercentageFarmValue = 0.1f;
    row->CashRewardSmallProbability = 70;
    row->CashRewardMediumPercentageFarmValue = 1;
    row->CashRewardMediumProbability = 25;
    row->CashRewardHugePercentageFarmValue = 10;
    row->CashRewardHugeProbability = 5;
    row->SpawnTimeMinInBoost = 3;
    row->SpawnTimeMaxInBoost = 4;
    return row;
  }
  static std::shared_ptr<RewardData> Reward(float quantity, float probability) {
    auto row = std::make_shared<RewardData>();
    row->RewardQuantity = quantity;
    row->Probability = probability;
    return row;
  }
  // Stork every 20-30 s, eagle every 100-120 s at level 1; level 2 rows slower still.
  static void FillTables(DroneMetaData& meta) {
    meta.AddDroneData(Row(1, 20, 30));
    meta.AddDroneData(Row(2, 200, 300));
    meta.AddEliteDroneData(Row(1, 100, 120));
    meta.AddEliteDroneData(Row(2, 500, 600));
    // Premium lists sum to 90: a draw of 90 or more finds no row.
    for (auto [q, p] : {std::pair{1.0f, 50.0f}, {2.0f, 30.0f}, {5.0f, 10.0f}}) {
      meta.AddRewardData(Reward(q, p));
      // Eagle quantities are doubled to 2, 4 and 10 while the chances stay equal, so a test can
      // tell which list was read.
      meta.AddEliteRewardData(Reward(q * 2, p));
    }
    for (float q : {2.0f, 3.0f}) {
      // Builder rows have no chance because they are picked by position: wool level 1 takes the
      // second one, 3 for a stork and 9 for an eagle.
      meta.AddBuilderRewardData(Reward(q, 0));
      meta.AddEliteBuilderRewardData(Reward(q * 3, 0));
    }
  }

  // Later calls return the same spawner, so anything it reads while being created must be set
  // before the first call.
  DroneIsoController& Spawner() {
    GameController& gc = GameController::SharedInstance();
    if (!gc.isoController->droneIsoController) gc.isoController->CreateDrone();
    return *gc.isoController->droneIsoController;
  }
  void Run(double seconds, double step = 1.0 / 30.0) {
    // The small tolerance stops rounding in the summed steps from adding an extra frame; Run(1.0 /
    // 30.0) is exactly one frame.
    for (double t = 0; t < seconds - 1e-9; t += step) Frames().RunFrame(step);
  }
  int EventsNamed(const std::string& name) const {
    int n = 0;
    for (const auto& e : sink->events)
      if (e.name == name && e.sink == "engine") ++n;
    // Only entries recorded for the "engine" sink are counted, so the same event under another
    // sink name does not raise the number.
    return n;
  }

  // Made with the fixture object, so it already exists when SetUp hands it to the analytics
  // controller.
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
  engine::GameObject* world = nullptr;
  IsoRef* isoRef = nullptr;
  CurrencyController* currencies = nullptr;
};
