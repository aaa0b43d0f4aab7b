#pragma once
// A small farm for the wool level: the registry with a wool-level table of fifteen rows, the
// world's routine runner, research, houses (their models set by the test) and currencies,
// and the level controller made on that.

#include <memory>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/LevelData.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/ResearchController.h"
#include "support/EngineFixture.h"
#include "support/ResearchModels.h"

class LevelProgressionFixture : public EngineFixture {
 protected:
  // Level k (2 to 15): value 10^k / 100, discovered at 100 k, unlocked at 1000 k; level 1
  // is worth 1 and open from the start.
  static std::shared_ptr<LevelData> Row(int level) {
    auto row = std::make_shared<LevelData>();
    row->Level = level;
    row->Value = level == 1 ? 1.0f : float(level * 10);
    row->DiscoveryValue = level == 1 ? 0.0 : 100.0 * level;
    row->UnlockValue = level == 1 ? 0.0 : 1000.0 * level;
    return row;
  }

  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    GameController& gc = GameController::SharedInstance();
    gc.gameMetaData = std::make_shared<GameMetaData>();
    for (int level = 1; level <= 15; ++level) gc.gameMetaData->AddLevelUpgradeModel(Row(level));

    world = engine::GameObject::Create("World");
    world->SetTag("World");
    isoRef = world->AddComponent<IsoRef>();
    isoRef->world = world->transform();
    isoRef->routineRunner = engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    research = engine::GameObject::Create("ResearchCenter", world->transform())->AddComponent<ResearchController>();
    houses = engine::GameObject::Create("Houses", world->transform())->AddComponent<HouseIsoController>();
    currencies = world->AddComponent<CurrencyController>();
    gc.isoController = std::make_shared<IsoController>();
    gc.isoController->isoRef = isoRef;
    gc.isoController->researchController = research;
    gc.isoController->houseIsoController = houses;
    gc.currencyController = currencies;
  }

  void TearDown() override {
    levels.reset();
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  // The level controller made now (reading the store and the research as they stand).
  LevelProgressionController& Make() {
    GameController::SharedInstance().levelProgressionController = nullptr;
    levels = std::make_shared<LevelProgressionController>();
    GameController::SharedInstance().levelProgressionController = levels;
    return *levels;
  }

  // One house holding `held` of `capacity` sheep.
  void SetHouse(double held, double capacity) {
    auto model = std::make_shared<HouseModel>();
    model->CurrentUtilization = held;
    model->MaxCapacityAfterResearch = capacity;
    houses->hModelList = {model};
  }

  static std::shared_ptr<ResearchModel> Research(RESEARCH_TYPE type, float factor, int level) {
    auto data = std::make_shared<ResearchData>();
    data->researchType = int(type);
    data->factor = factor;
    return std::make_shared<ResearchModel>(data, level);
  }

  engine::GameObject* world = nullptr;
  IsoRef* isoRef = nullptr;
  ResearchController* research = nullptr;
  HouseIsoController* houses = nullptr;
  CurrencyController* currencies = nullptr;
  std::shared_ptr<LevelProgressionController> levels;
};
