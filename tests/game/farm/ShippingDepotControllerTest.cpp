/*
 * Checks the shipping depot on a small hand-made world: loading the fleet from preferences,
 * research effects on capacity, cost and slots, the building's level, the warning sign, failed
 * purchases and cloud state. SetUp prepares the world and its tables but not the depot; each test
 * calls Build, which registers the vehicle rows, adds the component and loads the fleet. Stored
 * levels must therefore be written before Build, or be followed by another CreateVehicles. Warning
 * and vehicle events are collected in two lists, so a test can compare exactly what was raised,
 * including nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Shape.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/IsoPositionController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/ShippingDepotIsoRef.h"
#include "game/farm/VehicleMovementController.h"
#include "game/progression/ResearchController.h"
#include "support/ResearchModels.h"
#include "support/CameraProbe.h"
#include "support/EngineFixture.h"

namespace {

// One vehicle level's figures. The costs are indexed by how many vehicles stand at that level:
// with two there, the next pays the third entry. The list's length thus limits how many vehicles
// the level can price.
struct VehicleRow {
  int level;
  int capacity;
  std::vector<double> costs;
};

// Gives 18 prices rising in equal steps: Costs(10) is 10, 20, 30 and so on up to 180.
std::vector<double> Costs(double first) {
  std::vector<double> costs;
  for (int k = 0; k < 18; ++k) costs.push_back(first * (k + 1));
  return costs;
}

// Levels 1 to 5; level 5 (the hover level) prices only four vehicles.
std::vector<VehicleRow> DefaultRows() {
  // The capacities also decide the building level through the fleet's total: one vehicle at 40000
  // falls in the range of building level 2, and one at 200000 in that of level 3.
  return {{1, 1000, Costs(10)},
          {2, 2400, Costs(100)},
          {3, 40000, Costs(1000)},
          {4, 90000, Costs(10000)},
          {5, 200000, {10, 20, 30, 40}}};
}

// A depot on a minimal world: the registry's tables, an IsoRef with the depot object, one
// template per building level, fences, the sign and a road whose stop the depot moves.
class ShippingDepotTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The store comes first, so that whatever reads preferences from here on finds this test's
    // empty one.
    engine::PreferencesStore::SetCurrent(store);
    GameController& gc = Game();
    gc.gameState = std::make_shared<GameState>();
    // Three slots are the base to which slot research adds; the fleet size checks count from it.
    gc.gameState->VehicleSlots = 3;
    gc.gameMetaData = std::make_shared<GameMetaData>();
    SetPositions(8);

    engine::GameObject* world = engine::GameObject::Create("World");
    world->SetTag("World");
    isoRef = world->AddComponent<IsoRef>();
    depotObject = engine::GameObject::Create("ShippingDepot", world->transform());
    isoRef->shippingDepot = depotObject->transform();
    depotRef = depotObject->AddComponent<ShippingDepotIsoRef>();
    // The eight template paths are separate fields, so an array of pointers lets the loop below
    // fill them by level, level 1 at index 0.
    std::string* paths[] = {&depotRef->shippingDepotLevel1, &depotRef->shippingDepotLevel2,
                            &depotRef->shippingDepotLevel3, &depotRef->shippingDepotLevel4,
                            &depotRef->shippingDepotLevel5, &depotRef->shippingDepotLevel6,
                            &depotRef->shippingDepotLevel7, &depotRef->shippingDepotLevel8};
    for (int level = 1; level <= 8; ++level) {
      *paths[level - 1] = "Test/Depot" + std::to_string(level);
      // Each level gets its own template name, which the built object carries: level 3 appears as
      // Depot3(Clone). That is how a test tells which building stands.
      engine::Templates::Register(*paths[level - 1],
                                  [](engine::GameObject& root) { root.AddComponent<engine::Shape>(); });
    }
    depotRef->fences = engine::GameObject::Create("Fences", depotObject->transform());
    isoRef->shippingIsoRef = depotRef;
    isoRef->shippingDepotWarning = engine::GameObject::Create("Sign", depotObject->transform());
    engine::GameObject* road = engine::GameObject::Create("Road", world->transform());
    lane = road->AddComponent<VehicleMovementController>();
    lane->shippingStayPoint = engine::GameObject::Create("Stop", road->transform())->transform();
    isoRef->vehicleMovementController = lane;

    gc.isoController = std::make_shared<IsoController>();
    research = engine::GameObject::Create("Research")->AddComponent<ResearchController>();
    gc.isoController->researchController = research;

    // Each raised event is recorded with its percentage, so the tests can tell a warning that was
    // not repeated from one raised again with the same value.
    EventManager::ShippingDepotWarningNotification.Subscribe(
        [this](bool enable, float percentage) { warnings.emplace_back(enable, percentage); });
    EventManager::UpdateVehicle.Subscribe([this](int id) { updated.push_back(id); });
  }
  void TearDown() override {
    // The controller is a shared instance that outlives the fixture, so it is destroyed here,
    // while this test's store is still current. The store is then detached so that the next test
    // does not read these keys.
    Game().Destroy();
    engine::PreferencesStore::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }

  static GameController& Game() { return GameController::SharedInstance(); }

  // Position rows for building levels 1 to `levels`, told apart by their figures.
  void SetPositions(int levels) {
    // A new table replaces the old one whole, so a later call with a smaller count takes the
    // higher levels' rows away. Level 3, for example, gets x 1.5 for the building, height 6 for
    // the sign and z -3 for the stop.
    auto positions = std::make_shared<IsoPositionController>();
    for (int level = 1; level <= levels; ++level) {
      auto row = std::make_shared<PositionData>();
      row->level = level;
      row->position = {0.5f * level, 0.0f, 0.0f};
      row->rotation = {0.0f, 90.0f, 0.0f};
      row->warningPosition = {0.0f, 3.0f + level, 0.0f};
      row->vehicleStayLocalPosition = {-1.0f, 0.0f, -1.0f * level};
      positions->AddShippingDepotData(row);
    }
    Game().isoPositionController = positions;
  }

  // The depot built on these vehicle rows, as the world registry builds it.
  ShippingDepotController* Build(const std::vector<VehicleRow>& rows = DefaultRows()) {
    // The rows must be registered before CreateVehicles, which needs them to give the loaded
    // vehicles their capacity and cost.
    for (const VehicleRow& r : rows) {
      auto data = std::make_shared<VehicleData>();
      data->Level = r.level;
      data->Capacity = r.capacity;
      data->UpgradeCost = r.costs;
      Game().gameMetaData->AddVehicleUpgradeModel(data);
    }
    depot = depotObject->AddComponent<ShippingDepotController>();
    Game().isoController->shippingDepotController = depot;
    depot->CreateVehicles();
    // Warnings raised while the depot is being built are dropped, so a test counts its own alone.
    // The list of updated vehicles is not cleared.
    warnings.clear();
    return depot;
  }

  // Adds one research entry to the epic or the common dictionary. The factor's unit depends on the
  // type: a percentage for capacity and cost, a number of vehicles for slots. Entries of the same
  // type add up or multiply, and the depot's stored figures do not change until it recomputes
  // them.
  void AddResearch(bool epic, RESEARCH_TYPE type, float factor) {
    auto data = std::make_shared<ResearchData>();
    data->researchType = static_cast<int>(type);
    data->factor = factor;
    test_support::AddResearch(epic ? research->epicResearchesDict : research->commonResearchesDict, std::make_shared<ResearchModel>(data, 1));
  }

  // The owned fleet as (id, level) in the depot's order.
  std::vector<std::pair<int, int>> Fleet() const {
    std::vector<std::pair<int, int>> fleet;
    for (const auto& [id, vehicle] : depot->VehicleDict()) fleet.emplace_back(id, vehicle->level);
    return fleet;
  }
  bool LoggedError(const std::string& part) const {
    for (const auto& entry : logged)
      if (entry.type == engine::LogType::Error && entry.message.find(part) != std::string::npos) return true;
    return false;
  }
  // Replaces the fleet with a single vehicle whose capacity after research is `rate`, so the
  // fleet's total equals that figure. This reaches rates far beyond the vehicle rows without
  // touching stored levels or research.
  void SetRate(double rate) {
    auto vehicle = std::make_shared<VehicleModel>(1, 1, rate, 0.0);
    vehicle->capacityAfterResearches = rate;
    depot->vehicleDict = ShippingDepotController::Fleet();
    depot->vehicleDict.Add(1, vehicle);
  }

  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  IsoRef* isoRef = nullptr;
  engine::GameObject* depotObject = nullptr;
  ShippingDepotIsoRef* depotRef = nullptr;
  VehicleMovementController* lane = nullptr;
  ResearchController* research = nullptr;
  // Stays null until Build, which the stored-levels test relies on to build once.
  ShippingDepotController* depot = nullptr;
  std::vector<std::pair<bool, float>> warnings;
  std::vector<int> updated;
};

TEST_F(ShippingDepotTest, ANewGameOwnsVehicleOneAtLevelOne) {
  // The two common entries, 1.5 and 1.0, give two whole slots on top of the base 3, so the fleet
  // size is 5. Had the epic entry counted, it would be larger.
  AddResearch(false, RESEARCH_TYPE::VehicleSlot, 1.5f);
  AddResearch(false, RESEARCH_TYPE::VehicleSlot, 1.0f);
  AddResearch(true, RESEARCH_TYPE::VehicleSlot, 5.0f);  // epic research leaves the fleet size alone
  Build();
  EXPECT_EQ(Fleet(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(depot->FleetSize(), 3 + 2);
  EXPECT_EQ(depot->GetMaxShippingRate(), 1000.0);
  EXPECT_EQ(depot->shippingDepotBuildingLevel, 1);
  ASSERT_NE(depot->GetBuildingObject(), nullptr);
  EXPECT_EQ(depot->GetBuildingObject()->parent(), depotObject->transform());
  EXPECT_FALSE(isoRef->shippingDepotWarning->activeSelf());
}

// Shows how bad stored text is treated. A level that does not parse counts as nothing stored, a
// level above the table's last is brought down to it, and both log an error naming the key.
TEST_F(ShippingDepotTest, StoredLevelsLoadGuardedAndClamped) {
  struct Case {
    std::map<std::string, std::string> stored;
    std::vector<std::pair<int, int>> fleet;
    std::string error;  // a part of the error logged, or empty for none
  };
  // Vehicle 1 is a special case: with no key, or an unreadable one, it is owned at level 1, but a
  // stored 0 means not owned and is no error. The other vehicles are absent unless a valid level
  // is stored. A gap does not stop the reading, so 17 loads without 2 to 16.
  const std::vector<Case> cases = {
      {{}, {{1, 1}}, ""},
      {{{"VehicleLevelKey1", "1.5"}}, {{1, 1}}, "VehicleLevelKey1"},
      {{{"VehicleLevelKey2", "abc"}}, {{1, 1}}, "VehicleLevelKey2"},
      {{{"VehicleLevelKey3", "2"}}, {{1, 1}, {3, 2}}, ""},  // ids are read one by one
      {{{"VehicleLevelKey2", "99"}}, {{1, 1}, {2, 5}}, "VehicleLevelKey2"},
      {{{"VehicleLevelKey1", "0"}, {"VehicleLevelKey17", "4"}}, {{17, 4}}, ""},
  };
  for (const Case& c : cases) {
    // Both the store and the log are emptied, or a key or error of the previous row would count
    // for this one.
    store->DeleteAll();
    logged.clear();
    for (const auto& [key, text] : c.stored) DatabaseManager::SetString(key, text);
    // The depot is added once; later rows load again through CreateVehicles, which must replace
    // the old fleet and not add to it.
    if (!depot) Build();
    depot->CreateVehicles();
    SCOPED_TRACE(c.stored.empty() ? "nothing stored" : c.stored.begin()->first + "=" + c.stored.begin()->second);
    EXPECT_EQ(Fleet(), c.fleet);
    if (c.error.empty())
      EXPECT_FALSE(LoggedError("VehicleLevelKey"));
    else
      EXPECT_TRUE(LoggedError(c.error));
    // The stored text stays until the depot next writes it.
    for (const auto& [key, text] : c.stored) EXPECT_EQ(DatabaseManager::GetString(key, ""), text);
  }
}

TEST_F(ShippingDepotTest, CapacityCostAndBuildingLevelRows) {
  Build();
  struct CapacityCase {
    std::vector<float> common, epic, hover;
    int level;
    double expected;
  };
  // Factors are percentages that multiply one another, and the result is rounded up. For 100 with
  // 25 and 50: 100 x 1.25 x 1.5 = 187.5, so 188. The last row multiplies common, epic and hover:
  // 100 x 2 x 1.5 x 1.5 = 450.
  const std::vector<CapacityCase> capacities = {
      {{25, 50}, {}, {}, 1, 188},
      {{10, 20}, {}, {}, 1, 133},  // each factor in float: just above 132 before the ceiling
      {{}, {25}, {}, 1, 125},
      {{}, {}, {50}, 1, 100},  // hover research only for the table's last level
      {{}, {}, {50}, 5, 150},
      {{100}, {50}, {50}, 5, 450},
  };
  for (const CapacityCase& c : capacities) {
    // Research piles up in the dictionaries, so both are emptied before each row.
    research->commonResearchesDict.Clear();
    research->epicResearchesDict.Clear();
    for (float f : c.common) AddResearch(false, RESEARCH_TYPE::VehicleCapacity, f);
    for (float f : c.epic) AddResearch(true, RESEARCH_TYPE::VehicleCapacity, f);
    for (float f : c.hover) AddResearch(false, RESEARCH_TYPE::HoverVehicleCapacity, f);
    EXPECT_EQ(depot->GetMaxCapacityAfterResearch(100.0, c.level), c.expected) << "level " << c.level;
  }

  // Two vehicles at level 5 (costs 10, 20, 30, 40): the third pays the third entry.
  research->commonResearchesDict.Clear();
  research->epicResearchesDict.Clear();
  DatabaseManager::SetInt("VehicleLevelKey1", 5);
  DatabaseManager::SetInt("VehicleLevelKey2", 5);
  // The levels were stored after Build, so the fleet has to be loaded again before the cost can
  // count two vehicles at level 5.
  depot->CreateVehicles();
  EXPECT_EQ(depot->GetUpgradeCostAfterResearchForLevel(5), 30.0);
  // The epic 10 takes a tenth off the 30, giving 27. The common 50 would cut it far lower if it
  // counted.
  AddResearch(true, RESEARCH_TYPE::VehicleCostReductionMult, 10);
  AddResearch(false, RESEARCH_TYPE::VehicleCostReductionMult, 50);  // common research gives no discount
  EXPECT_EQ(depot->GetUpgradeCostAfterResearchForLevel(5), 27.0);

  struct BuildingCase {
    double rate;
    int level;
  };
  // The pairs stand on either side of a step: 30850 is still level 1 and 30851 is level 2,
  // likewise 190344 and 190345 for level 3. The last row shows that level 8 is the top however
  // high the rate.
  const std::vector<BuildingCase> buildings = {{0, 1},      {30850, 1},  {30851, 2},    {190344, 2},
                                               {190345, 3}, {1.70e9, 7}, {1.7021e9, 8}, {1e15, 8}};
  for (const BuildingCase& b : buildings) {
    SetRate(b.rate);
    // Picks the level from the rate just set and, with it, replaces the building, moves the stop
    // and sets the fences, which stand below level 3 and are gone from it on. All are checked
    // against that level's position row.
    depot->UpgradeBuilding();
    SCOPED_TRACE(b.rate);
    EXPECT_EQ(depot->GetBuildingLevel(), b.level);
    EXPECT_EQ(depot->shippingDepotBuildingLevel, b.level);
    ASSERT_NE(depot->GetBuildingObject(), nullptr);
    EXPECT_EQ(depot->GetBuildingObject()->gameObject()->Name(), "Depot" + std::to_string(b.level) + "(Clone)");
    EXPECT_EQ(depot->GetBuildingObject()->localPosition(), glm::vec3(0.5f * b.level, 0.0f, 0.0f));
    EXPECT_EQ(depotRef->fences->activeSelf(), b.level < 3);
    EXPECT_EQ(lane->shippingStayPoint->localPosition(), glm::vec3(-1.0f, 0.0f, -1.0f * b.level));
  }
}

TEST_F(ShippingDepotTest, WarningFollowsProductionAndIsRaisedOncePerChange) {
  Build();  // one vehicle shipping 1000 per minute
  using W = std::vector<std::pair<bool, float>>;
  struct Step {
    double woolPerMinute;
    W raised;
  };
  // The steps form one sequence, since the depot remembers what it last raised. With 1000 shipped,
  // 950 is 95 % and raises once; 1000 reaches 100 % and raises again; 1200 adds nothing; 850 takes
  // the warning back. The percentage is a float, so 89.999998 becomes exactly 90, while 89.999
  // stays below the threshold.
  const std::vector<Step> steps = {
      {800, {}},       {950, {{true, 95.0f}}},       {950, {}}, {1000, {{true, 100.0f}}},
      {1200, {}},      {850, {{false, 85.0f}}},      {850, {}}, {899.99998, {{true, 90.0f}}},  // rounds to 90
      {899.99998, {}}, {899.99, {{false, 89.999f}}},
  };
  for (const Step& s : steps) {
    warnings.clear();
    depot->CheckToGenerateWarning(s.woolPerMinute);
    EXPECT_EQ(warnings, s.raised) << s.woolPerMinute;
  }

  // A warning shown at 89.99998 % counts as shown: production just above the threshold raises
  // nothing more, tick after tick.
  depot->ShowWarning(89.99998f);
  // Here the float really is a little under 90, unlike in the steps above, and the flag must still
  // be set. Otherwise the ticks below would each take the warning for a new one.
  EXPECT_TRUE(depot->warningShown90);
  EXPECT_TRUE(isoRef->shippingDepotWarning->activeSelf());
  // The sign takes its place from the row of the current building level: level 1 gives a height of
  // 3 + 1 = 4.
  EXPECT_EQ(isoRef->shippingDepotWarning->transform()->localPosition(), glm::vec3(0.0f, 4.0f, 0.0f));
  warnings.clear();
  for (int tick = 0; tick < 3; ++tick) depot->CheckToGenerateWarning(899.99998);
  EXPECT_TRUE(warnings.empty());

  // Closing the warning view: the reminder comes 30 seconds later while the warning stands.
  depot->ShowWarningAfterInterval();
  // 29 s is just short of the interval and the next 1.5 s passes it, which pins the reminder near
  // 30 s. It carries 90, not the 89.99998 handed to ShowWarning.
  Frames().Advance(29.0);
  EXPECT_TRUE(warnings.empty());
  Frames().Advance(1.5);
  EXPECT_EQ(warnings, (W{{true, 90.0f}}));
}

// An upgrade must be all or nothing. Whatever is missing, the call throws before it has altered
// the fleet, the stored levels, the building or the listeners' view. The cases share one depot, so
// a change left behind by one would also show in the next.
TEST_F(ShippingDepotTest, AFailedHireOrUpgradeChangesNothing) {
  struct Case {
    const char* what;
    int vehicleId;
    VehicleRow row;
    int positionLevels;
  };
  // Level 2 prices a single vehicle: bringing a vehicle to it needs the second entry.
  std::vector<VehicleRow> rows = DefaultRows();
  // A vehicle brought to level 2 then asks for the price of the next one there, the second entry,
  // which this list does not have.
  rows[1].costs = {100};
  // The building case is indirect: level 3 ships 40000, which calls for building level 2, while
  // the table holds a row for level 1 alone. Vehicle ids end at 17, so 18 is the first one
  // refused.
  const std::vector<Case> cases = {
      {"upgrade past a short cost list", 1, rows[1], 8}, {"hire past a short cost list", 2, rows[1], 8},
      {"level without a row", 1, {9, 500, Costs(1)}, 8}, {"building level without a position row", 1, rows[2], 1},
      {"id past the fleet's last", 18, rows[0], 8},
  };
  Build(rows);
  // The building's address is kept so that the check can tell the same object from an equal one
  // built anew.
  const engine::Transform* building = depot->GetBuildingObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPositions(c.positionLevels);
    VehicleData data{c.row.level, c.row.capacity, c.row.costs};
    EXPECT_ANY_THROW(depot->UpgradeVehicleWithData(c.vehicleId, data));
    EXPECT_EQ(Fleet(), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(depot->GetVehicleModelForIndex(1)->capacity, 1000.0);
    EXPECT_EQ(depot->GetMaxShippingRate(), 1000.0);
    // Vehicle 1 is owned by default and nothing has been written for it, so even its key must
    // still be absent after the failure.
    EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey1"));
    EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey2"));
    EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey18"));
    EXPECT_EQ(depot->GetBuildingObject(), building);
    EXPECT_TRUE(updated.empty());
  }

  // With every row in place the same upgrade goes through, and a hire after it.
  SetPositions(8);
  depot->UpgradeVehicleWithData(1, VehicleData{3, 40000, Costs(1000)});
  // Hiring uses the same call as upgrading: an id not yet owned joins the fleet at the given
  // level.
  depot->UpgradeVehicleWithData(2, VehicleData{1, 1000, Costs(10)});
  EXPECT_EQ(Fleet(), (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}}));
  EXPECT_EQ(depot->GetVehicleModelForIndex(1)->capacityAfterResearches, 40000.0);
  // Each vehicle's own price counts itself at its level: the second entry of each list.
  EXPECT_EQ(depot->GetVehicleModelForIndex(1)->upgradeCostAfterResearches, 2000.0);
  EXPECT_EQ(depot->GetVehicleModelForIndex(2)->upgradeCostAfterResearches, 20.0);
  EXPECT_EQ(DatabaseManager::GetInt("VehicleLevelKey1", 0), 3);
  EXPECT_EQ(DatabaseManager::GetInt("VehicleLevelKey2", 0), 1);
  EXPECT_EQ(updated, (std::vector<int>{1, 2}));
  // The fleet now ships 40000 + 1000 = 41000, which lies between 30851 and 190344, hence building
  // level 2.
  EXPECT_EQ(depot->shippingDepotBuildingLevel, 2);
}

TEST_F(ShippingDepotTest, ResearchEventsRecomputeTheFleet) {
  // Stored before Build, so the depot loads vehicle 1 at level 5 straight away. Its 200000 is past
  // 190345 and gives building level 3.
  DatabaseManager::SetInt("VehicleLevelKey1", 5);  // the hover level, 200000 per minute
  Build();
  ASSERT_EQ(depot->shippingDepotBuildingLevel, 3);
  AddResearch(false, RESEARCH_TYPE::HoverVehicleCapacity, 900);
  // Adding research fills the dictionary; it is the event that makes the depot recompute. An extra
  // 900 % turns 200000 into 2000000, and the building follows to level 4 in the same step.
  ResearchController::HoverVehicleCapaictyEvent.Raise();
  EXPECT_EQ(depot->GetMaxShippingRate(), 2000000.0);
  EXPECT_EQ(depot->shippingDepotBuildingLevel, 4);

  AddResearch(false, RESEARCH_TYPE::VehicleSlot, 2);
  ResearchController::VehicleSlotEvent.Raise();
  EXPECT_EQ(depot->FleetSize(), 5);

  // A disabled depot hears nothing.
  depot->SetEnabled(false);
  AddResearch(false, RESEARCH_TYPE::VehicleCapacity, 100);
  ResearchController::VehicleCapacityEvent.Raise();
  // The new 100 % would have doubled the rate to 4000000. That it stays shows that the rate comes
  // from figures kept in the fleet, not from the research read afresh.
  EXPECT_EQ(depot->GetMaxShippingRate(), 2000000.0);
}

TEST_F(ShippingDepotTest, CloudStateResetAndPanning) {
  DatabaseManager::SetInt("VehicleLevelKey1", 2);
  DatabaseManager::SetInt("VehicleLevelKey3", 4);
  Build();
  // The state holds the owned vehicles alone, with levels as text; vehicle 2 has no entry although
  // vehicle 3 does.
  EXPECT_EQ(depot->GetUserState(),
            (ShippingDepotController::UserState{{"Vehicle_1_Level_", "2"}, {"Vehicle_3_Level_", "4"}}));

  // The reset removes the stored keys as well as the fleet, then leaves vehicle 1 at level 1 as in
  // a new game, without writing a key for it.
  depot->ResetState();
  EXPECT_EQ(Fleet(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey1"));
  EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey3"));

  // One good entry, one unreadable level and one id past the last. The bad ones are skipped
  // singly: vehicle 2 is still stored, vehicle 4 logs an error, and vehicle 18 leaves no key.
  depot->SetServerState({{"Vehicle_2_Level_", "5"}, {"Vehicle_4_Level_", "x"}, {"Vehicle_18_Level_", "1"}});
  EXPECT_EQ(DatabaseManager::GetInt("VehicleLevelKey2", 0), 5);
  EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey4"));
  EXPECT_TRUE(LoggedError("Vehicle_4_Level_"));
  EXPECT_FALSE(DatabaseManager::HasKey("VehicleLevelKey18"));

  CameraProbe camera;
  // The camera pans at the first opening and not at the two after it. The stored count keeps
  // changing even so and is below zero at the end, so code reading it must not expect it to stop
  // at 0.
  for (int opening = 0; opening < 3; ++opening) {
    depot->PanToBuilding();
    EXPECT_EQ(camera.TakePan(), opening == 0);
  }
  EXPECT_EQ(DatabaseManager::GetInt("ShippingPanningCountKey", 0), -2);
}

}  // namespace
