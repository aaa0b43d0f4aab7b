#pragma once
// A small farm for the factory and flock tests: the world root tagged "World" with its
// IsoRef, the research centre, the factory building with its lamp, a flock with short lanes
// near the origin, the tutorial's flock, the view stack and the registry fields the two
// classes read. The houses are a stand-in whose free places and sheep held a test sets and
// whose reservations and arrivals it reads. A derived fixture may build the flock its own
// way (the scene's builder).

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/farm/FactoryController.h"
#include "game/farm/FlockingController.h"
#include "game/farm/HouseSlots.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/PathRef.h"
#include "game/farm/SheepController.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/offers/StarterPack.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/ResearchController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/ViewController.h"
#include "game/scenes/ViewsScene.h"
#include "support/EngineFixture.h"

// The houses as the factory and the flock see them.
class FakeHouses : public HouseSlots {
 public:
  double GetEmptySheepSlots() override { return freePlaces; }
  double GetTotalUtilization() override { return held; }
  int ReserveHouseSlotForRuningSheep() override {
    reserved.push_back(nextHouse);
    return nextHouse;
  }
  void AddRuningSheepToHouseIndex(int houseIndex) override { arrived.push_back(houseIndex); }
  void Clear() {
    freePlaces = 100;
    held = 0;
    nextHouse = 1;
    reserved.clear();
    arrived.clear();
  }

  double freePlaces = 100;
  double held = 0;
  int nextHouse = 1;
  std::vector<int> reserved, arrived;
};

class FarmFixture : public EngineFixture {
 protected:
  static constexpr const char* kTestSheep = "Test/Sheep";
  static constexpr float kStop = 0.2f;

  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    engine::Random::ClearForced();
    engine::Random::Seed(7);
    houses.Clear();

    GameController& gc = Game();
    auto state = std::make_shared<GameState>();
    state->FactoryProductionCapacity = 30;
    state->FactoryRefillRate = 2.5f;
    state->HoldButtonProductionRate = 4;
    state->RuningSheepBonus = 1;
    state->CapRuningSheepBonus = 2;
    state->runningBonusMultiplyer = 2;
    gc.gameState = state;

    world = engine::GameObject::Create("World");
    world->SetTag("World");
    isoRef = world->AddComponent<IsoRef>();
    isoRef->world = world->transform();
    auto* center = engine::GameObject::Create("ResearchCenter", world->transform());
    research = center->AddComponent<ResearchController>();
    isoRef->researchCenter = center->transform();
    tutorialFlock =
        engine::GameObject::Create("TutorialFlock", world->transform())->AddComponent<TutorialFlockingController>();
    isoRef->tutorialFlockingController = tutorialFlock;
    view = engine::GameObject::Create("Views")->AddComponent<ViewController>();
    views_scene::AttachHudStandIns(*view);
    gc.viewController = view;

    BuildFactoryAndFlockForTest();
    flock = isoRef->flockingController.Get();
    flock->houses = &houses;

    gc.isoController = std::make_shared<IsoController>();
    gc.isoController->researchController = research;
    gc.tutorialController = std::make_shared<TutorialController>();
    gc.liveOpsContoller = std::make_shared<LiveOpsContoller>();
    gc.starterPack = std::make_shared<StarterPack>();
    gc.gameMetaData = std::make_shared<GameMetaData>();
    gc.levelProgressionController = std::make_shared<LevelProgressionController>();
  }

  void TearDown() override {
    GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::Random::ClearForced();
  }

  // The factory building, its lamp and a flock whose lanes start at the origin and run
  // along -x: lane point i of the left, centre and right lane is at x = -2(i + 1) and z = -1,
  // 0 and 1; house k turns at x = -2(k + 3) - 1, z = 3 and enters at z = 5. Sheep spawn at
  // the origin facing -x.
  virtual void BuildFactoryAndFlockForTest() {
    auto* building = engine::GameObject::Create("Factory", world->transform());
    isoRef->cloningFactory = building->transform();
    auto* lamp = engine::GameObject::Create("Lamp", building->transform());
    auto* shape = lamp->AddComponent<engine::Shape>(engine::ShapeKind::Sphere);
    lampMaterial = std::make_shared<engine::Material>();
    lampMaterial->SetColor("_EmisColor", engine::Color::White());
    shape->SetSharedMaterial(lampMaterial);
    isoRef->cloningFactoryLight = lamp->transform();

    engine::Templates::Register(kTestSheep, [](engine::GameObject& root) {
      root.transform()->SetLocalRotation(engine::Rotation::Euler(0, -90, 0));
      auto* agent = root.AddComponent<engine::NavMeshAgent>();
      agent->stoppingDistance = kStop;
      auto* sheep = root.AddComponent<SheepController>();
      sheep->body = engine::GameObject::Create("Body", root.transform())->transform();
    });
    auto* flockObject = engine::GameObject::Create("Flock", world->transform());
    auto* f = flockObject->AddComponent<FlockingController>();
    SceneRef<engine::Transform>* finals[] = {&f->house1, &f->house2, &f->house3, &f->house4};
    SceneRef<engine::Transform>* turns[] = {&f->house1LastPos, &f->house2LastPos, &f->house3LastPos,
                                            &f->house4LastPos};
    for (int k = 1; k <= 4; ++k) {
      const float x = -2.0f * (k + 3) - 1.0f;
      *turns[k - 1] = Point("turn" + std::to_string(k), {x, 0, 3});
      *finals[k - 1] = Point("house" + std::to_string(k), {x, 0, 5});
    }
    auto* lanes = flockObject->AddComponent<PathRef>();
    for (int i = 0; i < 7; ++i) {
      const float x = -2.0f * (i + 1);
      lanes->PathLeft.emplace_back(Point("L" + std::to_string(i), {x, 0, -1}));
      lanes->PathCenter.emplace_back(Point("C" + std::to_string(i), {x, 0, 0}));
      lanes->PathRight.emplace_back(Point("R" + std::to_string(i), {x, 0, 1}));
    }
    f->pathRef = lanes;
    f->sheepTemplate = kTestSheep;
    f->activeSheepContainer = engine::GameObject::Create("Running", flockObject->transform())->transform();
    auto* pool = engine::GameObject::Create("Pool", flockObject->transform());
    pool->SetActive(false);
    f->inActiveSheepContainer = pool->transform();
    isoRef->flockingController = f;
  }

  engine::Transform* Point(const std::string& name, const glm::vec3& at) {
    auto* object = engine::GameObject::Create(name, world->transform());
    object->transform()->SetPosition(at);
    return object->transform();
  }

  static GameController& Game() { return GameController::SharedInstance(); }

  // The factory as the world registry makes it.
  FactoryController* MakeFactory() {
    factory = isoRef->cloningFactory->gameObject()->AddComponent<FactoryController>();
    factory->houses = &houses;
    Game().isoController->factoryController = factory;
    factory->Create(false);
    return factory;
  }

  void Run(double seconds) { Frames().Advance(seconds, 30); }
  void Frame() { Frames().RunFrame(1.0 / 30); }
  std::vector<CloningBarWarning>& Warnings() { return view->hudPanelViewController->warnings; }

  // A research entry of a kind at a level whose factor is `factor` per level.
  static std::shared_ptr<ResearchModel> Entry(RESEARCH_TYPE type, float factor, int level = 1, float total = 10) {
    auto data = std::make_shared<ResearchData>();
    data->researchType = static_cast<int>(type);
    data->factor = factor;
    data->totalUpgrades = total;
    return std::make_shared<ResearchModel>(data, level);
  }

  engine::GameObject* world = nullptr;
  IsoRef* isoRef = nullptr;
  ResearchController* research = nullptr;
  TutorialFlockingController* tutorialFlock = nullptr;
  ViewController* view = nullptr;
  FlockingController* flock = nullptr;
  FactoryController* factory = nullptr;
  FakeHouses houses;
  std::shared_ptr<engine::Material> lampMaterial;  // as the scene gave it to the lamp
};
