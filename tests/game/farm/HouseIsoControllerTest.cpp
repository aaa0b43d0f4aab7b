/*
 * Runs the farm's houses in a small world made by the real scene code, with preferences kept in
 * memory, analytics recorded and a table of three house levels. Stored levels and sheep have to be
 * written before Start, because the keys are read when the houses are created. After that the
 * tests set fields of the house models directly, which triggers no check, so they call the
 * controller or run a frame before looking at the result. Results are read from the models, the
 * stored keys, the scene objects and the events collected by the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Shape.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/IsoPositionController.h"
#include "game/core/RoutineRunner.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseIsoRef.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/core/Configs.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/online/GPSignInController.h"
#include "game/online/ThirdPartyController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchController.h"
#include "game/scenes/FarmScene.h"
#include "game/ui/NotificationController.h"
#include "game/ui/GenericIsoEventHandler.h"

#include "support/ResearchModels.h"
#include "support/CameraProbe.h"
#include "support/EngineFixture.h"
#include "support/FakeBackendSession.h"

namespace {

// The key texts must match those the controller reads and writes, or stored houses would go
// unnoticed. House 2 gives HouseLevelKey2 and HouseUtilizationKey2.
std::string LevelKey(int house) { return "HouseLevelKey" + std::to_string(house); }
std::string HeldKey(int house) { return "HouseUtilizationKey" + std::to_string(house); }

// Makes one finished research entry whose factor counts once. Two entries of the same type
// therefore act as two separate researches.
std::shared_ptr<ResearchModel> Research(RESEARCH_TYPE type, float factor) {
  auto data = std::make_shared<ResearchData>();
  data->researchType = static_cast<int>(type);
  data->factor = factor;
  return std::make_shared<ResearchModel>(data, 1);
}

int Count(const std::vector<std::string>& calls, const std::string& name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

// A world root with its references, the houses of the game scene, a routine runner and a
// research centre, and small tables: level 1 holds 10, level 2 30, level 3 60.
class HouseIsoControllerTest : public EngineFixture {
 protected:
  // The first-sheep analytics are static and outlast a test, so they are reset here, or a
  // milestone sent by one test would be missing in the next. The fixed seed makes the random
  // choice of a house repeatable. Tables and references are in place before any test creates the
  // houses.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(store);
    AnalyticsController::ResetForTests();
    AnalyticsController::SetSink(sink);
    AnalyticsController::ClearRecordedCalls();
    HouseIsoController::ResetFirstSheepAnalytics();
    engine::Random::Seed(1);

    auto meta = std::make_shared<GameMetaData>();
    auto positions = std::make_shared<IsoPositionController>();
    // Each row holds the level, its places and then the cost for the first, second, third and
    // fourth house brought to that level. At level 2 the second house pays 100 and the third 160.
    // Three rows also make 3 the highest level that a stored value can load as.
    const HouseData rows[] = {{1, 10, 40, 60, 90, 140}, {2, 30, 70, 100, 160, 240}, {3, 60, 420, 630, 940, 1400}};
    for (const HouseData& row : rows) {
      meta->AddHouseUpgradeModel(std::make_shared<HouseData>(row));
      auto position = std::make_shared<PositionData>();
      position->level = row.Level;
      // A height and a half turn that differ from the defaults, so a building that was never
      // placed can be told from one that was.
      position->position = {0.0f, 0.5f, 0.0f};
      position->rotation = {0.0f, 180.0f, 0.0f};
      positions->AddHouseData(position);
    }
    gc().gameMetaData = meta;
    gc().isoPositionController = positions;

    engine::GameObject* world = engine::GameObject::Create("World");
    world->SetTag("World");
    isoRef = world->AddComponent<IsoRef>();
    FarmScene scene{world->transform(), isoRef};
    // Has to run before refs() is used, since that dereferences the house references kept in
    // isoRef.
    BuildHouses(scene);
    isoRef->routineRunner = engine::GameObject::Create("Runner", world->transform())->AddComponent<RoutineRunner>();
    research = engine::GameObject::Create("Research", world->transform())->AddComponent<ResearchController>();

    gc().isoController = std::make_shared<IsoController>();
    gc().isoController->researchController = research;
    gc().randomPack = std::make_shared<RandomPackController>();
    gc().starterPack = std::make_shared<StarterPack>();
    gc().gpSignInController = std::make_shared<GPSignInController>();
    gc().thirdPartyController = std::make_shared<ThirdPartyController>();

    // Both events are collected from the start on, including whatever the creation of the houses
    // raises; Start throws away the warnings of that phase.
    EventManager::HouseWarningNotification.Subscribe(
        [this](bool enable, float percentage, bool animate) { warnings.emplace_back(enable, percentage, animate); });
    MissionEvents::ProduceXSheepEvent.Subscribe([this](double increase) { produced.push_back(increase); });
  }
  void TearDown() override {
    // Destroyed while the engine fixture is still up, because the controllers it holds refer to
    // engine objects. Layer names and the preferences store are global as well and are put back
    // last.
    GameController::SharedInstance().Destroy();
    AnalyticsController::ResetForTests();
    AnalyticsController::ClearRecordedCalls();
    engine::Random::ClearForced();
    EngineFixture::TearDown();
    engine::LayerMask::ResetNames();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  static GameController& gc() { return GameController::SharedInstance(); }
  HouseIsoRef& refs() { return *isoRef->houseIsoRef; }

  // Creates the houses from whatever is stored at this moment. Creation itself announces a hidden
  // warning, which is dropped so that tests see only their own.
  HouseIsoController& Start() {
    gc().isoController->CreateHouses();
    houses = gc().isoController->houseIsoController.Get();
    warnings.clear();
    return *houses;
  }
  // An unbuilt house ends the test with its number instead of a null dereference. The reference
  // lives only as long as the controller keeps the model, so fetch it again after a reset.
  HouseModel& House(int index) {
    auto model = houses->GetHouseModelForHouseIndex(index);
    if (!model) throw std::runtime_error("house " + std::to_string(index) + " is not built");
    return *model;
  }
  // Call it before Start: writing the keys later does not change houses that are already created.
  // A house other than 1 is built only if its level key holds at least 1.
  void StoreHouse(int index, int level, double held) {
    DatabaseManager::SetInt(LevelKey(index), level);
    DatabaseManager::SetDouble(HeldKey(index), held);
  }
  // Searches everything logged so far. A test that checks several errors in turn clears the log in
  // between, or an earlier message would satisfy a later check.
  bool LoggedErrorNaming(const std::string& text) const {
    return std::any_of(logged.begin(), logged.end(), [&](const Logged& l) {
      return l.type == engine::LogType::Error && l.message.find(text) != std::string::npos;
    });
  }
  std::vector<bool> SignsShown() {
    std::vector<bool> shown;
    for (engine::GameObject* sign : refs().GetAllHouseWarnings()) shown.push_back(sign->activeSelf());
    return shown;
  }

  // Kept as a member so that a test can wipe the store behind the controller's back and see what
  // gets written again.
  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
  IsoRef* isoRef = nullptr;
  ResearchController* research = nullptr;
  HouseIsoController* houses = nullptr;
  // Each entry is the event's enable flag, the percentage and the animate flag, in the order
  // raised.
  std::vector<std::tuple<bool, float, bool>> warnings;
  std::vector<double> produced;
};

// --- Building the houses ------------------------------------------------------------------

TEST_F(HouseIsoControllerTest, FreshSaveHasOnlyHouseOneAtLevelOne) {
  gc().isoController->CreateHouses();  // not Start: the start's notification is checked here
  // Without stored keys house 1 is created all the same, at level 1 and empty; the other anchors
  // stay hidden.
  houses = gc().isoController->houseIsoController.Get();

  ASSERT_EQ(houses->HouseModelList().size(), 1u);
  EXPECT_EQ(House(1).CurrentLevel, 1);
  EXPECT_EQ(House(1).CurrentUtilization, 0);
  EXPECT_EQ(House(1).MaxCapacityAfterResearch, 10);
  EXPECT_EQ(House(1).UpdateCost, 60);  // a second house at level 1 would pay UpgradeCost2
  EXPECT_TRUE(refs().house1->activeSelf());
  for (auto* anchor : {&*refs().house2, &*refs().house3, &*refs().house4}) EXPECT_FALSE(anchor->activeSelf());
  EXPECT_EQ(SignsShown(), std::vector<bool>(4, false));
  EXPECT_EQ(warnings, (std::vector<std::tuple<bool, float, bool>>{{false, 100.0f, false}}));

  engine::GameObject* building = houses->GetBuildingForHouseIndex(1);
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->Name(), "House1");
  EXPECT_EQ(building->transform()->parent(), refs().house1->transform());
  EXPECT_EQ(building->transform()->localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
  EXPECT_LT(engine::Rotation::Angle(building->transform()->localRotation(), engine::Rotation::Euler(0, 180, 0)), 0.01f);
  EXPECT_EQ(building->layer(), engine::LayerMask::NameToLayer("World"));
  // Rules out that the line above compared two equal negative values for a layer name that is not
  // registered.
  EXPECT_GE(building->layer(), 0);
  auto* tap = building->GetComponent<GenericIsoEventHandler>();
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->objectType, IsoObject::HouseBuilding);
  auto* box = building->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->size.x, 4.0f);  // fitted around the building, not the unit default
  EXPECT_EQ(houses->GetBuildingForHouseIndex(2), nullptr);
}

TEST_F(HouseIsoControllerTest, BadStoredValuesLoadClampedOrAsDefaultsWithAnError) {
  struct Case {
    std::string key;
    // A plain function pointer is enough because the lambdas capture nothing; each gets its key
    // passed in.
    void (*store)(const std::string& key);
    int house;
    int level;      // expected; 0 = not built
    double held;    // expected
  };
  // Level 99 is cut to 3, the highest row, and -5 sheep to 0. Text that is no number counts as
  // missing, so house 3 stays unbuilt and house 1 falls back to no sheep. The first and last case
  // share house 2, which is why the last one expects level 3 too.
  const Case cases[] = {
      {LevelKey(2), [](const std::string& k) { DatabaseManager::SetInt(k, 99); }, 2, 3, 0},
      {LevelKey(3), [](const std::string& k) { DatabaseManager::SetString(k, "abc"); }, 3, 0, 0},
      {HeldKey(1), [](const std::string& k) { DatabaseManager::SetString(k, "x"); }, 1, 1, 0},
      {HeldKey(2), [](const std::string& k) { DatabaseManager::SetDouble(k, -5); }, 2, 3, 0},
  };
  // All bad values are stored first and loaded by a single Start, so one of them must not keep the
  // others from loading.
  for (const Case& c : cases) c.store(c.key);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(LoggedErrorNaming(c.key));
    auto model = houses->GetHouseModelForHouseIndex(c.house);
    if (c.level == 0) {
      EXPECT_EQ(model, nullptr);
      continue;
    }
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->CurrentLevel, c.level);
    EXPECT_EQ(model->CurrentUtilization, c.held);
  }
  // The building's name follows the level and not the house number: house 2 at level 3 shows
  // House3.
  EXPECT_EQ(houses->GetBuildingForHouseIndex(2)->Name(), "House3");
}

// --- Choosing the house of a running sheep ------------------------------------------------

TEST_F(HouseIsoControllerTest, TwoHousesWithOneFreePlaceEachGetOneSheepEach) {
  // With 9 of 10 places taken, each house has room for one more sheep.
  StoreHouse(1, 1, 9);
  StoreHouse(2, 1, 9);
  Start();
  // The choice is random, so many seeds are tried. Whichever house the first sheep takes is then
  // full by its reservation, and the second sheep has to go to the other one.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    // Gives both places back, so that every seed starts from the same room.
    House(1).ReservedSlotsCount = House(2).ReservedSlotsCount = 0;
    const int first = houses->ReserveHouseSlotForRuningSheep();
    const int second = houses->ReserveHouseSlotForRuningSheep();
    EXPECT_NE(first, second);
    EXPECT_EQ(House(1).ReservedSlotsCount, 1);
    EXPECT_EQ(House(2).ReservedSlotsCount, 1);
  }
}

TEST_F(HouseIsoControllerTest, FreeRoomSetsTheOdds) {
  struct Case {
    double held1, held2;
    double shareOfHouse1;
  };
  // The chance of a house is its share of all free places. In the first case 10 places are free in
  // house 1 and 30 in house 2, so house 1 gets 10 / 40 = 0.25.
  const Case cases[] = {
      {20, 0, 0.25},  // 10 : 30 free places
      {0, 0, 0.5},
      {30, 0, 0.0},   // a full house takes none
      {30, 30, 1.0},  // nothing free anywhere: the first house
  };
  StoreHouse(1, 2, 0);
  StoreHouse(2, 2, 0);
  Start();
  engine::Random::Seed(7);
  constexpr int kDraws = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held1);
    House(1).CurrentUtilization = c.held1;
    House(2).CurrentUtilization = c.held2;
    int toHouse1 = 0;
    for (int i = 0; i < kDraws; ++i) {
      if (houses->ReserveHouseSlotForRuningSheep() == 1) ++toHouse1;
      House(1).ReservedSlotsCount = House(2).ReservedSlotsCount = 0;  // every draw sees the same room
    }
    // Over 4000 draws a share of 0.5 has a standard deviation of about 0.008, so 0.03 is nearly
    // four of them, yet still tight enough to notice wrong weights.
    EXPECT_NEAR(toHouse1 / double(kDraws), c.shareOfHouse1, 0.03);
  }
}

TEST_F(HouseIsoControllerTest, ArrivalsCountTheSheepAndReleaseTheReservation) {
  struct Case {
    double held;
    int reserved;
    int arrivesAt;
    double heldAfter;
    int reservedAfter;
    double session;
  };
  const Case cases[] = {
      {9, 1, 1, 10, 0, 1},
      {10, 1, 1, 10, 0, 1},  // already full: nothing added, the place is still released
      {3, 0, 1, 4, 0, 1},    // no reservation: it stays at 0
      {3, 2, 3, 3, 2, 0},    // no such house: the sheep is dropped
  };
  // Nothing is stored, so only house 1 exists and house 3 can serve as the missing one.
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    House(1).CurrentUtilization = c.held;
    House(1).ReservedSlotsCount = c.reserved;
    // The counter adds up over all arrivals and is cleared here so that each case sees its own.
    houses->sheepProducedSession = 0;
    houses->AddRuningSheepToHouseIndex(c.arrivesAt);
    EXPECT_EQ(House(1).CurrentUtilization, c.heldAfter);
    EXPECT_EQ(House(1).ReservedSlotsCount, c.reservedAfter);
    // Every sheep that reaches a built house counts for the session, even if the house is full and
    // cannot hold it. Only the sheep sent to the missing house leaves the counter at 0.
    EXPECT_EQ(houses->SheepProducedSession(), c.session);
  }
}

// --- Production, load sharing and the time-away queue -------------------------------------

TEST_F(HouseIsoControllerTest, FullHousesShareTheirProductionWithTheOthers) {
  // House levels and research are set before Start, so creation picks them up and no research
  // event has to be raised.
  for (int index = 1; index <= 4; ++index) StoreHouse(index, 2, 0);  // 30 places each
  test_support::SetResearch(research->commonResearchesDict, {Research(RESEARCH_TYPE::AutoSheep, 60)});  // 60 sheep a minute per house
  test_support::SetResearch(research->epicResearchesDict, {Research(RESEARCH_TYPE::LoadSharingPods, 50)});  // quality 1.5
  Start();
  ASSERT_EQ(houses->SheepProduceInternalyPerHouse(), 60.0f);
  ASSERT_EQ(houses->loadSharingPodQuality, 1.5f);

  struct Case {
    int full;             // the first `full` houses hold 30
    double heldOthers;
    double gainPerIncrement;  // of a house that is not full, per own increment
  };
  // While some houses are full, the gain of each other one is full houses over remaining houses,
  // times the quality of 1.5. One full house gives 1/3 × 1.5 = 0.5, two give 1.5 and three 4.5.
  const Case cases[] = {
      {0, 10, 1.0},
      {1, 10, 1.0 / 3 * 1.5},
      {2, 10, 1.0 * 1.5},
      {3, 10, 3.0 * 1.5},
      {4, 29.5, 0},  // every house has less than one place: the increment is infinite and fills them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    for (int index = 1; index <= 4; ++index) {
      House(index).CurrentUtilization = index <= c.full ? 30 : c.heldOthers;
      House(index).ReservedSlotsCount = 0;
    }
    // This case has no house filled to 30. Each holds 29.5, and less than one free place already
    // counts as full, so no house remains to divide by. The infinite result is cut off at the
    // capacity.
    if (c.full == 4)
      for (int index = 1; index <= 4; ++index) House(index).CurrentUtilization = c.heldOthers;
    Frames().RunFrame(1.0 / 30);
    // 60 sheep a minute are one a second, so a frame of a thirtieth of a second adds about 0.033.
    // The frame's own delta is read after it ran, because that is what the controller used.
    const double increment = 60.0 / 60.0 * engine::Time::DeltaTime();
    for (int index = 1; index <= 4; ++index) {
      const bool full = index <= c.full;
      const double expected = c.full == 4 ? 30 : full ? 30 : c.heldOthers + increment * c.gainPerIncrement;
      EXPECT_NEAR(House(index).CurrentUtilization, expected, 1e-9) << "house " << index;
    }
  }

  // Without own production, sheep from time away still reach four nearly full houses (the
  // sharing rule must not turn a zero increment into 0 / 0).
  research->commonResearchesDict.Clear();
  // Emptying the table tells nobody. Raising the event makes the controller work out its
  // production again, which is now zero.
  ResearchController::AutoSheepEvent.Raise();
  for (int index = 1; index <= 4; ++index) House(index).CurrentUtilization = 29.5;
  houses->AddSiloSheepToHouse(1);
  Frames().RunFrame(1.0 / 30);
  // Houses are filled in order: the one sheep is split into 0.5 for house 1 and 0.5 for house 2,
  // and nothing is left for the others.
  const double expected[] = {30, 30, 29.5, 29.5};
  for (int index = 1; index <= 4; ++index) EXPECT_EQ(House(index).CurrentUtilization, expected[index - 1]);
}

TEST_F(HouseIsoControllerTest, TimeAwaySheepAreQueuedUpToTheFreeRoomAndPlacedNextFrame) {
  StoreHouse(2, 1, 0);
  Start();
  struct Case {
    double held1, held2;
    int reserved1;
    double collected;
    int calls;
    double queued;
    double heldAfter1, heldAfter2;
  };
  // Free room is capacity minus sheep held minus places reserved, and what is already queued takes
  // room too. In the third case 4 places are free: the first call queues 3, the second finds 1
  // left, and the queue stands at 4 instead of 6.
  const Case cases[] = {
      {4, 10, 2, 10, 1, 4, 8, 10},  // free room 10 - 4 - 2
      {4, 10, 2, 3, 1, 3, 7, 10},
      {4, 10, 2, 3, 2, 4, 8, 10},   // a second collection in the frame finds the room taken
      {8, 10, 2, 5, 1, 0, 8, 10},   // no free room: nothing queued
      {4, 0, 0, 0, 1, 0, 4, 0},
      {8, 0, 0, 7, 1, 7, 10, 5},    // what exceeds house 1 goes on to house 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected * 10 + c.calls);
    House(1).CurrentUtilization = c.held1;
    House(2).CurrentUtilization = c.held2;
    House(1).ReservedSlotsCount = c.reserved1;
    for (int call = 0; call < c.calls; ++call) houses->AddSiloSheepToHouse(c.collected);
    EXPECT_EQ(houses->addSiloSheepCount, c.queued);
    Frames().RunFrame(1.0 / 30);
    // A single frame empties the queue. There is no research here and so no production, which is
    // why the sheep held can be compared exactly.
    EXPECT_EQ(houses->addSiloSheepCount, 0);
    EXPECT_EQ(House(1).CurrentUtilization, c.heldAfter1);
    EXPECT_EQ(House(2).CurrentUtilization, c.heldAfter2);
  }
}

// --- Warnings -----------------------------------------------------------------------------

TEST_F(HouseIsoControllerTest, WarningRisesAt90AndAt100AndHidesBelow90) {
  StoreHouse(1, 2, 0);  // 30 places
  Start();
  using W = std::tuple<bool, float, bool>;
  // Only house 1 is built, so all reservations land there. 27 of 30 is exactly 90 %, and the
  // warning needs more than that.
  for (int i = 0; i < 27; ++i) houses->ReserveHouseSlotForRuningSheep();
  EXPECT_TRUE(warnings.empty());  // exactly 90 % changes nothing
  houses->ReserveHouseSlotForRuningSheep();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(std::get<0>(warnings[0]), true);
  // The 28th sheep makes it 93.3 %, the first value above the limit.
  EXPECT_NEAR(std::get<1>(warnings[0]), 28.0f / 30 * 100, 1e-4);
  EXPECT_EQ(houses->warningStatus, WarningStatus::Shown90);
  EXPECT_EQ(SignsShown(), std::vector<bool>(4, true));  // built or not

  // 29 of 30 is 96.7 %, still in the same band, so nothing new is announced. An event is raised
  // only when the status changes.
  houses->ReserveHouseSlotForRuningSheep();
  EXPECT_EQ(warnings.size(), 1u);
  // The 30th place brings the load to 100 %, which has a status and an announcement of its own.
  houses->ReserveHouseSlotForRuningSheep();
  EXPECT_EQ(warnings.back(), (W{true, 100.0f, false}));
  EXPECT_EQ(houses->warningStatus, WarningStatus::Shown100);
  // The arrival turns a reservation into a held sheep, 1 held and 29 reserved, so the sum does not
  // move. The next reservation goes past 100 % and still raises nothing, because Shown100 is
  // already set.
  houses->AddRuningSheepToHouseIndex(1);  // held + reserved stays at 100 %
  houses->ReserveHouseSlotForRuningSheep();
  EXPECT_EQ(warnings.size(), 2u);

  House(1).CurrentUtilization = 20;
  House(1).ReservedSlotsCount = 0;
  // Writing the fields directly triggers no check, so it is asked for here. 20 of 30 is 66.7 %,
  // which hides the warning and all four signs.
  houses->CheckToGenerateWarning();
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(std::get<0>(warnings.back()), false);
  EXPECT_NEAR(std::get<1>(warnings.back()), 20.0f / 30 * 100, 1e-4);
  EXPECT_EQ(houses->warningStatus, WarningStatus::Hidden);
  EXPECT_EQ(SignsShown(), std::vector<bool>(4, false));
}

TEST_F(HouseIsoControllerTest, WarningIsCheckedAgain30SecondsAfterTheViewCloses) {
  struct Case {
    double heldAtRecheck;
    std::size_t shownAgain;  // notifications raised by the re-check
  };
  Start();
  // In the first case the house is still full when the time is up; in the second it has fallen to
  // 5 of 10, and the re-check raises no event.
  for (const Case c : {Case{10, 1}, Case{5, 0}}) {
    SCOPED_TRACE(c.heldAtRecheck);
    House(1).CurrentUtilization = 10;
    houses->CheckToGenerateWarning();
    ASSERT_EQ(houses->warningStatus, WarningStatus::Shown100);
    warnings.clear();
    houses->ShowWarningAfterInterval();  // the player closed the warning view
    House(1).CurrentUtilization = c.heldAtRecheck;  // changed without a check
    // One second short of the interval. The next two seconds carry the clock to 31, past the 30.
    Frames().Advance(29.0);
    EXPECT_TRUE(warnings.empty());
    Frames().Advance(2.0);
    ASSERT_EQ(warnings.size(), c.shownAgain);
    if (c.shownAgain) {
      EXPECT_EQ(warnings[0], (std::tuple<bool, float, bool>{true, 100.0f, false}));
    }
    EXPECT_EQ(houses->warningStatus, c.shownAgain ? WarningStatus::Shown100 : WarningStatus::Hidden);
    // The routine handle has to be empty again, so that closing the view another time can start a
    // new wait.
    EXPECT_FALSE(houses->warningRoutine);
    // Leave the warning hidden for the next case.
    House(1).CurrentUtilization = 0;
    houses->CheckToGenerateWarning();
  }
}

// --- Reset --------------------------------------------------------------------------------

TEST_F(HouseIsoControllerTest, ResetRemovesTheKeysAtOnceAndRebuildsHouseOneNextFrame) {
  StoreHouse(1, 3, 40);
  StoreHouse(2, 2, 5);
  Start();
  // A handle turns false once its object is destroyed, which a raw pointer could not show.
  engine::Handle<engine::GameObject> oldBuilding(houses->GetBuildingForHouseIndex(1));
  // Sets the last announced total to 40 + 5 = 45. The fall to 0 in the reset must not be reported
  // as a production of -45.
  houses->UpdateUISheepCount();
  produced.clear();

  // The reset works in two steps: keys and totals are cleared within the call, while house 1 is
  // built again only at the next frame.
  houses->ResetState();
  for (int index = 1; index <= 4; ++index) {
    EXPECT_FALSE(DatabaseManager::HasKey(LevelKey(index)));
    EXPECT_FALSE(DatabaseManager::HasKey(HeldKey(index)));
  }
  EXPECT_EQ(houses->GetTotalUtilization(), 0);
  houses->SaveState();  // a pause before the next frame must not bring the old houses back
  EXPECT_FALSE(DatabaseManager::HasKey(LevelKey(1)));
  EXPECT_FALSE(DatabaseManager::HasKey(LevelKey(2)));

  Frames().RunFrame(1.0 / 30);
  ASSERT_EQ(houses->HouseModelList().size(), 1u);
  EXPECT_EQ(House(1).CurrentLevel, 1);
  EXPECT_EQ(House(1).CurrentUtilization, 0);
  EXPECT_FALSE(refs().house2->activeSelf());
  EXPECT_FALSE(oldBuilding);
  EXPECT_EQ(houses->GetBuildingForHouseIndex(1)->Name(), "House1");
  // Passes for an empty list as well: the reset may announce nothing, but no zero or negative
  // production.
  EXPECT_TRUE(std::all_of(produced.begin(), produced.end(), [](double d) { return d > 0; }));
  // The rebuilt houses must not subscribe a second time, or each research change would be handled
  // twice.
  EXPECT_EQ(ResearchController::SheepHouseCapacityEvent.SubscriberCount(), 1u);
  // Saving works again once the rebuild is done, unlike the call made in between.
  houses->SaveState();
  EXPECT_EQ(DatabaseManager::GetInt(LevelKey(1), 0), 1);
}

// --- Building, upgrading, research --------------------------------------------------------

TEST_F(HouseIsoControllerTest, BuildingAndUpgradingPlaceTheModelSaveAndBackUp) {
  Start();
  FakeBackendSession backend;
  // Set before the first upgrade, so that its backup is sent out and reaches the fake session,
  // which counts it.
  gc().thirdPartyController->readyForBackup = true;
  std::vector<int> updated;
  std::vector<double> capacities;
  EventManager::UpdateHouse.Subscribe([&](int index) { updated.push_back(index); });
  MissionEvents::FarmXSheepCapacityEvent.Subscribe([&](double total) { capacities.push_back(total); });

  // The first argument is the house and the second the level it is brought to. For a house that
  // does not exist yet this means building it.
  houses->UpgradeHouseAtIndex(2, 1);
  EXPECT_EQ(House(2).CurrentLevel, 1);
  EXPECT_EQ(House(2).UpdateCost, 60);  // counted before it joined: the second house at level 1
  EXPECT_EQ(houses->HouseModelList().back()->houseIndex, 2);
  EXPECT_TRUE(refs().house2->activeSelf());
  EXPECT_EQ(houses->GetBuildingForHouseIndex(2)->transform()->parent(), refs().house2->transform());
  EXPECT_EQ(DatabaseManager::GetInt(LevelKey(2), 0), 1);
  // The backup goes out inside the upgrade, before the menu deducts the price.
  EXPECT_EQ(backend.Backups(), 1u);

  engine::Handle<engine::GameObject> oldBuilding(houses->GetBuildingForHouseIndex(1));
  houses->UpgradeHouseAtIndex(1, 2);
  EXPECT_EQ(House(1).CurrentLevel, 2);
  EXPECT_EQ(House(1).MaxCapacityAfterResearch, 30);
  EXPECT_EQ(House(1).UpdateCost, 100);  // counting itself: the second house at level 2
  EXPECT_EQ(houses->GetBuildingForHouseIndex(1)->Name(), "House2");
  EXPECT_EQ(DatabaseManager::GetInt(LevelKey(1), 0), 2);
  // The old building is gone only after a frame, so the anchor's single child is checked after
  // this one.
  Frames().RunFrame(1.0 / 30);
  EXPECT_FALSE(oldBuilding);
  EXPECT_EQ(refs().house1->transform()->ChildCount(), 1u);

  EXPECT_EQ(updated, (std::vector<int>{2, 1}));
  // The event carries the total of all houses: 10 + 10 after building house 2, then 30 + 10 after
  // the upgrade of house 1.
  EXPECT_EQ(capacities, (std::vector<double>{20, 40}));
  const auto& calls = AnalyticsController::RecordedCalls();
  EXPECT_EQ(Count(calls, "SendBuildShearingCenterAnalytics"), 2);
  EXPECT_EQ(Count(calls, "SendShearingCenterBuiltAnalytics"), 2);

  // House numbers 5 and 0 lie outside 1 to 4, and level 99 has no row. Each request is refused
  // with an error and leaves the list and the levels as they were.
  for (auto [index, level] : {std::pair{5, 1}, std::pair{1, 99}, std::pair{0, 1}}) {
    SCOPED_TRACE(index);
    logged.clear();
    houses->UpgradeHouseAtIndex(index, level);
    EXPECT_TRUE(LoggedErrorNaming("cannot be brought"));
  }
  EXPECT_EQ(houses->HouseModelList().size(), 2u);
  EXPECT_EQ(House(1).CurrentLevel, 2);
}

TEST_F(HouseIsoControllerTest, UpgradeMarksAnActiveUserOnce) {
  Start();
  gc().levelProgressionController = std::make_shared<LevelProgressionController>();
  gc().notificationController = std::make_shared<NotificationController>();
  const std::string packText = "Durration=10;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20";
  Configs::SetStarterPackData(packText);
  Configs::SetRandomPackData(packText);
  // One research and three held sheep are in place before the first upgrade, so the user can
  // already become active with it.
  research->totalResearches = 1;
  House(1).CurrentUtilization = 3;
  houses->UpgradeHouseAtIndex(2, 1);
  // The second upgrade passes through the same steps again and shows what is sent only once.
  houses->UpgradeHouseAtIndex(2, 2);
  EXPECT_TRUE(Utility::GetActivatedUser());
  EXPECT_EQ(Count(AnalyticsController::RecordedCalls(), "SendActiveUserAnalytics"), 1);
  // House 2 is built and then upgraded, yet this call is recorded once. The test above counts 2
  // because it brings up two different houses.
  EXPECT_EQ(Count(AnalyticsController::RecordedCalls(), "SendBuildShearingCenterAnalytics"), 1);
  // Both packs started, once each (a start sends the pack's notification impression).
  EXPECT_TRUE(gc().starterPack->StoredRunning());
  EXPECT_TRUE(gc().randomPack->StoredRunning());
  EXPECT_EQ(Count(AnalyticsController::RecordedCalls(), "SendUINotificationAnalytics"), 2);
  // Both upgrades offer the sign-in; it is made once at this wool level.
  ASSERT_TRUE(gc().notificationController);
  EXPECT_EQ(gc().notificationController->NotificationAddedCount(NotificationType::GPSignInNotification), 1);
  EXPECT_EQ(DatabaseManager::GetInt("GpSignInNotificationShownLevelKey", -1), 1);
}

TEST_F(HouseIsoControllerTest, ResearchTunesCapacityCostAndProduction) {
  StoreHouse(2, 2, 0);
  Start();
  struct Case {
    std::vector<std::shared_ptr<ResearchModel>> common, epic;
    double capacity1, capacity2;  // levels 1 and 2: 10 and 30
    double cost1, cost2;          // 60 and 100 before research
    float production;
  };
  // Capacity factors multiply and the result is rounded up: 10 × 1.1 × 1.1 = 12.1 gives 13, and 30
  // gives 36.3, so 37. A reduction of 25 leaves 75 %, turning 60 into 45. Common production adds
  // up and epic research raises it: (3 + 2) × 1.2 = 6.
  const Case cases[] = {
      {{}, {}, 10, 30, 60, 100, 0},
      {{Research(RESEARCH_TYPE::SheepHouseCapacity, 10)}, {}, 11, 33, 60, 100, 0},
      {{Research(RESEARCH_TYPE::SheepHouseCapacity, 10), Research(RESEARCH_TYPE::SheepHouseCapacity, 10)},
       {},
       13, 37, 60, 100, 0},
      {{}, {Research(RESEARCH_TYPE::SheepHouseAndSiloCostReductionMult, 25)}, 10, 30, 45, 75, 0},
      // 100 × 0.55 is 55.00000000000001 in binary; it stays 55.
      {{}, {Research(RESEARCH_TYPE::SheepHouseAndSiloCostReductionMult, 45)}, 10, 30, 33, 55, 0},
      {{Research(RESEARCH_TYPE::AutoSheep, 3), Research(RESEARCH_TYPE::AutoSheep, 2)},
       {Research(RESEARCH_TYPE::AutoSheep, 20)},
       10, 30, 60, 100, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity1 * 1000 + c.cost1);
    // Replaces the whole table and then raises the events, since the controller recalculates only
    // on those. The results must come from the row values each time: the last case expects 10 and
    // 30 places again, so earlier bonuses may not stick.
    test_support::SetResearch(research->commonResearchesDict, c.common);
    test_support::SetResearch(research->epicResearchesDict, c.epic);
    ResearchController::SheepHouseCapacityEvent.Raise();
    ResearchController::SheepHouseAndSiloCostReductionMultEvent.Raise();
    ResearchController::AutoSheepEvent.Raise();
    EXPECT_EQ(House(1).MaxCapacityAfterResearch, c.capacity1);
    EXPECT_EQ(House(2).MaxCapacityAfterResearch, c.capacity2);
    EXPECT_EQ(House(1).UpdateCostAfterResearch, c.cost1);
    EXPECT_EQ(House(2).UpdateCostAfterResearch, c.cost2);
    EXPECT_FLOAT_EQ(houses->SheepProduceInternalyPerHouse(), c.production);
  }
  // The k-th house brought to a level pays UpgradeCostk.
  EXPECT_EQ(houses->GetUpgradeCostForLevel(1), 60);
  EXPECT_EQ(houses->GetUpgradeCostForLevel(3), 420);
  // Now houses 2 and 3 are both at level 2, and the next one there would be the third, at 160.
  houses->UpgradeHouseAtIndex(3, 2);
  EXPECT_EQ(houses->GetUpgradeCostForLevel(2), 160);
}

// --- Announcements, camera, backup --------------------------------------------------------

TEST_F(HouseIsoControllerTest, SheepCountIsAnnouncedAndFirstSheepAnalyticsGoOutOnce) {
  StoreHouse(1, 3, 0);  // 60 places
  Start();
  std::vector<double> counts;
  EventManager::UpdateSheepCount.Subscribe([&](double total) { counts.push_back(total); });
  // Twelve arrivals pass the milestones 1 and 6 but not 51. Each is announced as a production of
  // exactly 1, the difference to the last total.
  for (int i = 0; i < 12; ++i) houses->AddRuningSheepToHouseIndex(1);
  EXPECT_EQ(counts.back(), 12);
  EXPECT_EQ(produced, std::vector<double>(12, 1.0));
  // A reference to the live list, so calls recorded later are counted further down without
  // fetching it again.
  const auto& calls = AnalyticsController::RecordedCalls();
  EXPECT_EQ(Count(calls, "SendSheepClone1Analytics"), 1);
  EXPECT_EQ(Count(calls, "SendSheepClone6Analytics"), 1);
  EXPECT_EQ(Count(calls, "SendSheepClone51Analytics"), 0);

  House(1).CurrentUtilization = 3;  // fewer sheep: no negative production, no second milestone
  houses->UpdateUISheepCount();
  EXPECT_EQ(produced.size(), 12u);
  EXPECT_EQ(counts.back(), 3);
  EXPECT_EQ(Count(calls, "SendSheepClone1Analytics"), 1);
}

TEST_F(HouseIsoControllerTest, CameraPansOnTheFirstTwoOpeningsOnly) {
  Start();
  CameraProbe camera;
  // The stored count begins at 2 and goes down by one with every opening. The camera moves while
  // the new value is 0 or more, so the third and fourth opening leave it still, although the count
  // goes on falling.
  for (int expected : {1, 0, -1, -2}) {
    houses->PanToBuilding();
    EXPECT_EQ(DatabaseManager::GetInt("HousePanningCountKey", 99), expected);
    EXPECT_EQ(camera.TakePan(), expected >= 0);
  }
}

TEST_F(HouseIsoControllerTest, BackupStateRoundTripsThroughTheServerState) {
  StoreHouse(1, 2, 2.5);
  StoreHouse(3, 3, 7);
  Start();
  const HouseIsoController::UserState state = houses->GetUserState();
  // Numbers are written in the current culture. Building the expected text the same way keeps the
  // check independent of the decimal sign.
  const auto culture = engine::Culture::Current();
  EXPECT_EQ(state, (HouseIsoController::UserState{{"ShearingCenter_1_Level", "2"},
                                                  {"ShearingCenter_1_Utilization", culture->ToString(2.5)},
                                                  {"ShearingCenter_3_Level", "3"},
                                                  {"ShearingCenter_3_Utilization", culture->ToString(7.0)}}));
  // With the store wiped, whatever is read below must have been written by SetServerState.
  store->DeleteAll();
  auto restored = state;
  restored["ShearingCenter_4_Level"] = "x";  // not a level: the key is left alone
  houses->SetServerState(restored);
  EXPECT_EQ(DatabaseManager::GetInt(LevelKey(1), 0), 2);
  EXPECT_EQ(DatabaseManager::GetDouble(HeldKey(1), 0), 2.5);
  EXPECT_EQ(DatabaseManager::GetInt(LevelKey(3), 0), 3);
  EXPECT_FALSE(DatabaseManager::HasKey(LevelKey(2)));
  // The default of -1 tells a stored 0 from a missing key: house 2 gets its sheep count written as
  // 0 but no level key, so it stays unbuilt.
  EXPECT_EQ(DatabaseManager::GetDouble(HeldKey(2), -1), 0);  // absent: 0
  EXPECT_FALSE(DatabaseManager::HasKey(LevelKey(4)));
  // The bad entry is reported by name and does not stop the other houses from being restored.
  EXPECT_TRUE(LoggedErrorNaming("ShearingCenter_4_Level"));
}

// --- The scene part -----------------------------------------------------------------------

TEST_F(HouseIsoControllerTest, SceneHasAnchorsSignsAndGrowingTemplatesThatAllDraw) {
  // Checked without creating any houses: anchors and signs belong to the scene that SetUp builds.
  ASSERT_TRUE(isoRef->houses);
  EXPECT_EQ(isoRef->houseIsoRef->gameObject(), isoRef->houses->gameObject());
  for (int index = 1; index <= 4; ++index) {
    SCOPED_TRACE(index);
    const glm::vec3 anchor = refs().GetHouseAtIndex(index)->transform()->position();
    EXPECT_EQ(anchor, Constants::HousePositionWorld[static_cast<std::size_t>(index - 1)]);
    const glm::vec3 sign = refs().GetHouseWarningAtIndex(index)->transform()->position();
    // Only x and z are compared: a sign has to stand over its anchor, at whatever height.
    EXPECT_EQ(glm::vec2(sign.x, sign.z), glm::vec2(anchor.x, anchor.z));
  }
  // Every object of the houses, and of an instance of each template, is drawn.
  auto everyObjectDraws = [](engine::GameObject* root) {
    // Walks the whole tree with a list of open transforms instead of recursion. It does not stop
    // at the first object without a shape, so a single run names all of them.
    bool all = true;
    std::vector<engine::Transform*> open{root->transform()};
    while (!open.empty()) {
      engine::Transform* t = open.back();
      open.pop_back();
      if (!t->gameObject()->GetComponent<engine::Shape>()) {
        ADD_FAILURE() << t->gameObject()->Name() << " has no shape";
        all = false;
      }
      for (engine::Transform* child : t->Children()) open.push_back(child);
    }
    return all;
  };
  EXPECT_TRUE(everyObjectDraws(isoRef->houses->gameObject()));
  float previousWidth = 0;
  for (int level = 1; level <= 18; ++level) {
    SCOPED_TRACE(level);
    const std::string& path = refs().GetHouseTemplateForLevel(level);
    ASSERT_TRUE(engine::Templates::Exists(path));
    engine::GameObject* building = engine::Templates::Instantiate(path);
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(everyObjectDraws(building));
    const float width = building->GetComponent<engine::Shape>()->localBounds().size().x;
    // Strictly wider at each of the 18 levels, so two levels sharing a template or a size would
    // fail here.
    EXPECT_GT(width, previousWidth);
    previousWidth = width;
  }
  // A level past the last template falls back to the first one instead of giving an empty path.
  EXPECT_EQ(refs().GetHouseTemplateForLevel(19), refs().GetHouseTemplateForLevel(1));
}

}  // namespace
