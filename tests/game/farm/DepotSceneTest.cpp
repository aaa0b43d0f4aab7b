// The depot's part of the game scene on the shipped tables: its references, a shape on every
// object, and for each building level a model that stands where its position row says, grows
// with the level, and has its first door at the trucks' stop.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/Shape.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/GameStateloader.h"
#include "game/core/IsoPositionController.h"
#include "game/core/MetaLoader.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/ShippingDepotIsoRef.h"
#include "game/farm/VehicleMovementController.h"
#include "game/progression/ResearchController.h"
#include "game/scenes/FarmScene.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "support/MetaTablesFixture.h"

namespace {

// Checks the depot against the shipped tables at two depths. The first fixture parses those tables
// into the shared GameController, builds only the depot's part of the scene and attaches a
// controller to it. Its tests then swap the fleet's rate to step through the building levels and
// measure the resulting models in world space. The second fixture launches the whole game over
// values stored beforehand, so it also covers how saved levels are read. The tests share state
// through the GameController singleton and the preferences store, so both must be set up before
// the depot and released after it.
engine::Bounds WorldBounds(const engine::GameObject& object) {
  std::optional<engine::Bounds> box;
  for (const engine::Shape* shape : object.GetComponentsInChildren<engine::Shape>(true)) {
    // The first shape's own box starts the union. Starting from a default Bounds would count that
    // box as part of the object and skew the volume and edge checks.
    if (box)
      box->Encapsulate(shape->bounds());
    else
      box = shape->bounds();
  }
  return box.value_or(engine::Bounds());
}

// The road's own markers and its (empty until started) vehicle container are not drawn.
bool IsRoadMarker(const engine::Transform* at) {
  static const std::set<std::string> markers = {"StartPoint", "DeliveryStayPoint", "EndPoint", "Vehicles"};
  // The parent test comes first because a root has no parent to read a name from. An object with a
  // marker's name anywhere but directly under "Road" still needs a shape.
  return at->parent() && at->parent()->gameObject()->Name() == "Road" && markers.count(at->gameObject()->Name());
}

// Walks the tree depth first and requires a shape on the starting object too, including objects
// that only group others. A road marker ends the walk for its whole branch. EXPECT rather than
// ASSERT lets one run name every object that lacks a shape.
void ExpectEveryObjectHasAShape(const engine::Transform* at) {
  if (IsRoadMarker(at)) return;
  EXPECT_NE(at->gameObject()->GetComponent<engine::Shape>(), nullptr) << at->gameObject()->Name();
  for (const engine::Transform* child : at->Children()) ExpectEveryObjectHasAShape(child);
}

class DepotSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set before the depot is built, so preferences go to memory. GoogleTest makes a new fixture
    // object per test, so each test starts with its own store.
    engine::PreferencesStore::SetCurrent(store);
    const engine::FolderResources assets(engine::Paths::SourceAssetsFolder());
    const auto tables = assets.LoadText(MetaLoader::kResourceName);
    const auto state = assets.LoadText(GameStateloader::kResourceName);
    // A skip here leaves SetUp at once and the test body does not run, but TearDown still does.
    // TearDown must therefore work while isoRef and depot are still null.
    if (!tables || !state) GTEST_SKIP() << "the shipped tables are not in this tree";
    metatest::CreateReceivers();
    ASSERT_TRUE(MetaLoader::LoadDataUsingCSV(*tables));
    *Game().gameState = GameStateloader::ParseGameState(*state);

    engine::GameObject* world = engine::GameObject::Create("World");
    world->SetTag("World");
    isoRef = world->AddComponent<IsoRef>();
    isoRef->world = world->transform();
    FarmScene scene{world->transform(), isoRef};
    // Fills in isoRef's references, among them the shippingDepot that the controller is attached
    // to below, so it has to run before that.
    BuildShippingDepot(scene);

    Game().isoController = std::make_shared<IsoController>();
    Game().isoController->researchController =
        engine::GameObject::Create("Research")->AddComponent<ResearchController>();
    depot = isoRef->shippingDepot->gameObject()->AddComponent<ShippingDepotController>();
    Game().isoController->shippingDepotController = depot;
    // Comes last, once the tables, the research controller and the link from isoController to the
    // depot are all in place.
    depot->CreateVehicles();
  }
  // Undoes SetUp in reverse: the game's singleton goes first, then the preferences store, then the
  // engine.
  void TearDown() override {
    GameController::SharedInstance().Destroy();
    engine::PreferencesStore::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  static GameController& Game() { return GameController::SharedInstance(); }

  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  IsoRef* isoRef = nullptr;
  ShippingDepotController* depot = nullptr;
};

TEST_F(DepotSceneTest, TheDepotPartSetsItsReferencesAndDrawsEveryObject) {
  EXPECT_TRUE(isoRef->shippingDepot);
  EXPECT_TRUE(isoRef->shippingIsoRef);
  EXPECT_TRUE(isoRef->shippingDepotWarning);
  EXPECT_TRUE(isoRef->giftsContainer);
  ASSERT_TRUE(isoRef->vehicleMovementController);
  const engine::Transform* stop = isoRef->vehicleMovementController->shippingStayPoint.Get();
  ASSERT_NE(stop, nullptr);
  // The stop hangs under the movement controller, so a local position given to it is relative to
  // that controller.
  EXPECT_EQ(stop->parent(), isoRef->vehicleMovementController->transform());
  EXPECT_TRUE(isoRef->shippingIsoRef->fences);
  // Starts from the world's children because the world object itself is not required to have a
  // shape.
  for (const engine::Transform* part : isoRef->world->Children()) ExpectEveryObjectHasAShape(part);
}

// Drives all eight levels through one depot, so each pass also checks that UpgradeBuilding
// replaces what the level before it left behind. A failed ASSERT ends the whole test, and later
// levels are then not tried.
TEST_F(DepotSceneTest, EachBuildingLevelHasAGrowingModelWithItsDoorAtTheStop) {
  const engine::Transform* stop = isoRef->vehicleMovementController->shippingStayPoint.Get();
  double lastVolume = 0.0;
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("building level " + std::to_string(level));
    // A rate just inside the level: 5000 times 6.17 to the power level - 1, and a bit.
    const double rate = level == 1 ? 1000.0 : 5000.0 * std::pow(6.17, level - 1) * 1.01;
    auto vehicle = std::make_shared<VehicleModel>(1, 1, rate, 0.0);
    vehicle->capacityAfterResearches = rate;
    // A new fleet holding one vehicle makes that vehicle's rate the only one that counts. At level
    // 2 it is 5000 * 6.17 * 1.01 = 31158.5, just over the 30850 where the level begins, so
    // rounding at the edge cannot change the result.
    depot->vehicleDict = ShippingDepotController::Fleet();
    depot->vehicleDict.Add(1, vehicle);
    depot->UpgradeBuilding();
    ASSERT_EQ(depot->shippingDepotBuildingLevel, level);

    engine::Transform* model = depot->GetBuildingObject();
    ASSERT_NE(model, nullptr);
    const auto row = Game().isoPositionController->GetShippingDepotPositionForLevel(level);
    EXPECT_EQ(model->localPosition(), row->position);
    ExpectEveryObjectHasAShape(model);
    const engine::Bounds box = WorldBounds(*model->gameObject());
    // Casting the first factor makes the whole product double. The comparison below is strict and
    // starts from 0, so level 1 needs a model with real volume and two levels of equal volume
    // fail.
    const double volume = double(box.size().x) * box.size().y * box.size().z;
    EXPECT_GT(volume, lastVolume);
    lastVolume = volume;

    // The first loading door faces the road, level with the stop, and the model keeps off it.
    const engine::Transform* door = model->Find("LoadingDoor1");
    ASSERT_NE(door, nullptr);
    EXPECT_NEAR(door->position().z, stop->position().z, 0.01f);
    // The model must end more than one unit short of the stop along x. With a stop at x = 10, a
    // box reaching x = 9 already fails.
    EXPECT_LT(box.max().x, stop->position().x - 1.0f);
    // The fences stand at levels 1 and 2 and are gone from level 3 on, which is why the fit inside
    // them is checked only below 3.
    EXPECT_EQ(isoRef->shippingIsoRef->fences->activeSelf(), level < 3);
    if (level < 3) {
      const engine::Bounds fences = WorldBounds(*isoRef->shippingIsoRef->fences);
      EXPECT_LT(box.max().z, fences.max().z);
      EXPECT_GT(box.min().z, fences.min().z);
    }

    // The warning sign shows over the hall.
    depot->ShowWarning(95.0f);
    const engine::Transform* roof = model->Find("Roof");
    ASSERT_NE(roof, nullptr);
    // The sign is measured against the current model's own roof, so it has to rise with the
    // building: its origin must be more than half a unit above the roof's top.
    EXPECT_GT(isoRef->shippingDepotWarning->transform()->position().y, WorldBounds(*roof->gameObject()).max().y + 0.5f);
    depot->HideWarning(0.0f);
  }
}

TEST_F(DepotSceneTest, TheShippedFleetMakesAPlayableStart) {
  const GameMetaData& meta = *Game().gameMetaData;
  const GameState& state = *Game().gameState;
  // A full level-1 house produces more than a level-1 vehicle ships.
  const double fullHouse = meta.GetHouseUpgradeModel(1)->Capacity * state.WoolSackProductionRate;
  EXPECT_LT(depot->GetMaxShippingRate(), fullHouse);
  // Hiring the second vehicle costs tens of seconds of what the first one ships at wool level 1.
  const double cashPerSecond = depot->GetMaxShippingRate() * 0.0166 * meta.GetLevelUpgradeModel(1)->Value;
  // Price divided by income per second gives the waiting time. A price of 300 at 10 per second
  // would be 30 seconds and pass; exactly 10 still passes, exactly 100 does not.
  const double seconds = depot->GetUpgradeCostAfterResearchForLevel(1) / cashPerSecond;
  EXPECT_GE(seconds, 10.0);
  EXPECT_LT(seconds, 100.0);
}

// The whole game's load: bad stored levels are mended, and the depot stands on the road.
class DepotInGameTest : public GameSceneFixture {};

TEST_F(DepotInGameTest, TheLoadMendsBadStoredLevelsAndPlacesTheDepot) {
  // Both values are stored before the launch because the load is what reads them. "1.5" is not a
  // whole level and comes back as 1, while "99" is above the table's top and comes back as the top
  // level. Each is also logged as an error under its key.
  DatabaseManager::SetString("VehicleLevelKey1", "1.5");
  DatabaseManager::SetString("VehicleLevelKey2", "99");
  ASSERT_TRUE(LaunchGame());
  const ShippingDepotController& depot = *Game().isoController->shippingDepotController;
  const int top = Game().gameMetaData->GetVehicleMaxLevel();
  ASSERT_EQ(depot.VehicleDict().Size(), 2u);
  EXPECT_EQ(depot.GetVehicleModelForIndex(1)->level, 1);
  EXPECT_EQ(depot.GetVehicleModelForIndex(2)->level, top);
  EXPECT_TRUE(LoggedError("VehicleLevelKey1"));
  EXPECT_TRUE(LoggedError("VehicleLevelKey2"));
  ASSERT_NE(depot.GetBuildingObject(), nullptr);
  // The level kept by the depot must match the one it works out from its fleet, or the building
  // shown would not fit the vehicles.
  EXPECT_EQ(depot.shippingDepotBuildingLevel, depot.GetBuildingLevel());
  const IsoRef& isoRef = *Game().isoController->isoRef;
  EXPECT_EQ(isoRef.vehicleMovementController->shippingStayPoint->localPosition(),
            depot.GetShippingStayPointForCurrentLevel());
}

}  // namespace
