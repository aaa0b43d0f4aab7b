// The dormant forklift fleet, run in a fixture: routes from the houses' buildings, a round
// out and back, boxes, speeds, obstacles and forklifts giving way, the reset, and the
// checked route.

#include "game/farm/ForkLiftersController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Shape.h"
#include "game/core/GameController.h"
#include "game/farm/ForkLifter.h"
#include "game/farm/ForkLifterObstacleDetector.h"
#include "game/farm/ForklifterPatrolController.h"
#include "game/scenes/FarmLifeScene.h"
#include "game/ui/Rotate.h"
#include "support/EngineFixture.h"

namespace {

// Answers the fleet's questions from maps that the tests edit in place, so a change shows at the
// next query. An index missing from a map reads as not built, level 0 and no building.
class FakeHouses : public ForkLifterHouses {
 public:
  FakeHouses() = default;
  // The count check keeps operator[] from inserting an entry just because someone asked. A house
  // listed with level 0 is not built either, which the tests use to take a house away.
  bool HouseExists(int index) override { return levels.count(index) && levels[index] > 0; }
  int HouseLevel(int index) override { return levels.count(index) ? levels[index] : 0; }
  engine::GameObject* Building(int index) override { return buildings.count(index) ? buildings[index] : nullptr; }
  // One figure for the whole farm, independent of levels: a test can fill the farm without saying
  // which house holds the sheep.
  double GetTotalUtilization() override { return held; }

  std::map<int, int> levels;
  std::map<int, engine::GameObject*> buildings;
  double held = 0;
};

class ForkLiftersTest : public EngineFixture {
 protected:
  // The base fixture comes up first, then the in-memory preferences, then the shared
  // GameController, then the world. The houses, template name and container are set on the fleet
  // before Initialize, and the data row is added after it.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    engine::Random::ClearForced();
    Game().gameLoaded = true;
    // Buildings 4 x 3 x 6: houses 1 and 2 in a row along x, houses 3 and 4 behind them.
    const glm::vec3 at[] = {{20, 0, 0}, {12, 0, 0}, {4, 0, 5}, {-4, 0, 5}};
    for (int i = 1; i <= 4; ++i) {
      auto* building = engine::GameObject::Create("House" + std::to_string(i));
      // The building is 3 high and raised by 1.5, half its height, so that it stands on y = 0,
      // where the waypoints are expected.
      building->transform()->SetPosition(at[i - 1] + glm::vec3(0, 1.5f, 0));
      building->transform()->SetLocalScale({4, 3, 6});
      building->AddComponent<engine::Shape>(engine::ShapeKind::Box);
      houses.buildings[i] = building;
      // All four houses start out built; a test that wants fewer replaces the map or sets a level
      // to 0.
      houses.levels[i] = 1;
    }
    auto* root = engine::GameObject::Create("ForkLifters");
    fleet = root->AddComponent<ForkLiftersController>();
    fleet->houses = &houses;
    fleet->forklifterObject = farm_life_scene::kForkLifterTemplate;
    fleet->forkliftersContainer = engine::GameObject::Create("Container", root->transform())->transform();
    side = engine::GameObject::Create("Side", root->transform())->transform();
    // This transform is the last point of every route. Its z of 16 is the smallest z the back
    // row's outer points can have.
    side->SetPosition({-12, 0, 16});
    farm_life_scene::RegisterForkLifterTemplates(side);
    fleet->Initialize();
    // The only data row, for depot level 1. The tests meet its numbers again as speed 2 on the way
    // out, three boxes shown and a rest of 1 to 2 s. Changing the row changes those expectations
    // too.
    fleet->AddForkLifersData({1, 2.0f, 3, 1.0f, 2.0f});
  }
  // The GameController is a singleton that outlives a test, so without Destroy a flag such as
  // IsTutorialMode would carry over to the next one. The preferences store goes last, after
  // everything that may still use it.
  void TearDown() override {
    GameController::SharedInstance().Destroy();
    engine::Random::ClearForced();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  static GameController& Game() { return GameController::SharedInstance(); }
  void Run(double seconds) { Frames().Advance(seconds, 30); }
  // Frames until the forklift is in the state, at most `seconds`; whether it got there.
  bool RunUntil(ForkLifter* f, ForkLifterState state, double seconds) {
    // The state is checked before each frame, so a forklift that is already there costs no frame.
    // At 30 frames a second, 60 seconds allow 1800 frames.
    for (int i = 0; i < int(seconds * 30); ++i) {
      if (f->State() == state) return true;
      Frames().RunFrame(1.0 / 30);
    }
    // Catches a state reached on the very last frame, which the loop no longer looks at.
    return f->State() == state;
  }
  static std::vector<std::string> Route(const ForkLifter& f) {
    std::vector<std::string> names;
    // An unset waypoint becomes "-", so a gap shows up in the comparison instead of being
    // dereferenced.
    for (const auto& point : f.wayPoints) names.push_back(point ? point->gameObject()->Name() : "-");
    return names;
  }

  FakeHouses houses;
  ForkLiftersController* fleet = nullptr;
  engine::Transform* side = nullptr;
};

TEST_F(ForkLiftersTest, RoutesRunFromEachHouseThroughTheOuterPoints) {
  fleet->LoadForkLifters();
  // Every route has six points. Where a house has fewer corners to pass, a point is repeated
  // rather than dropped: house 4 lists its own outer point four times between its inner point and
  // Side.
  const std::vector<std::vector<std::string>> routes = {
      {"InnerPoint1", "OuterPoint1", "OuterPoint1", "OuterPoint3", "OuterPoint4", "Side"},
      {"InnerPoint2", "OuterPoint2", "OuterPoint1", "OuterPoint3", "OuterPoint4", "Side"},
      {"InnerPoint3", "OuterPoint3", "OuterPoint3", "OuterPoint3", "OuterPoint4", "Side"},
      {"InnerPoint4", "OuterPoint4", "OuterPoint4", "OuterPoint4", "OuterPoint4", "Side"},
  };
  for (int i = 1; i <= 4; ++i) {
    ForkLifter* f = fleet->GetForklifterObjectForIndex(i);
    ASSERT_NE(f, nullptr) << i;
    EXPECT_EQ(Route(*f), routes[std::size_t(i - 1)]) << i;
    EXPECT_FLOAT_EQ(f->priority, float(i));
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_EQ(f->transform()->localScale(), glm::vec3(0.75f));
    EXPECT_EQ(f->transform()->localPosition(), fleet->InnerWaypointForHouseIndex(i)->localPosition());
    EXPECT_EQ(f->State(), ForkLifterState::Resting);
  }
  // Inner points 0.9 from the building, outer points a building's size away, on the ground;
  // the back row's outer points at z 16 at least, turned a quarter.
  const std::vector<std::pair<int, glm::vec3>> inner = {{1, {19.1f, 0, 0}}, {2, {11.1f, 0, 0}}, {3, {4, 0, 5.9f}}, {4, {-4, 0, 5.9f}}};
  // House 1 stands at x 20 and is 4 wide, so its outer point is at x 16. House 3 stands at z 5 and
  // is 6 deep, which gives 11 and is raised to 16. The front row steps out along -x, the back row
  // along +z.
  const std::vector<std::pair<int, glm::vec3>> outer = {{1, {16, 0, 0}}, {2, {8, 0, 0}}, {3, {4, 0, 16}}, {4, {-4, 0, 16}}};
  for (const auto& [i, p] : inner) EXPECT_LT(glm::distance(fleet->InnerWaypointForHouseIndex(i)->position(), p), 1e-4f) << i;
  for (const auto& [i, p] : outer) EXPECT_LT(glm::distance(fleet->OuterWaypointForHouseIndex(i)->position(), p), 1e-4f) << i;
  EXPECT_LT(engine::Rotation::Angle(fleet->OuterWaypointForHouseIndex(3)->rotation(), engine::Rotation::Euler(0, 90, 0)), 0.01f);
  EXPECT_LT(engine::Rotation::Angle(fleet->OuterWaypointForHouseIndex(1)->rotation(), engine::Rotation::Identity()), 0.01f);
  // Points are made once.
  EXPECT_EQ(fleet->InnerWaypointForHouseIndex(2), fleet->InnerWaypointForHouseIndex(2));
}

// A deep building pushes the back row's outer point past z 16; the sixth point of forklift 1
// takes the z of the outer point of the higher of houses 3 and 4 above level 1.
TEST_F(ForkLiftersTest, TheFirstForkliftsLastPointFollowsTheHigherBackHouse) {
  // House 4 stands at z 5, so a depth of 14 puts its outer point at 19, past the minimum of 16.
  // House 3 keeps its depth of 6 and stays at 16, so the z tells which house was followed.
  houses.buildings[4]->transform()->SetLocalScale({4, 3, 14});
  struct Case {
    int level3, level4;
    float z;
  };
  // Only 1/2 gives 19, because there house 4 is the higher one and above level 1. The tie 2/2 goes
  // to house 3, and 0/1 shows that level 1 is not enough for house 4.
  const std::vector<Case> cases = {{1, 1, 16.0f}, {2, 2, 16.0f}, {1, 2, 19.0f}, {3, 2, 16.0f}, {0, 1, 16.0f}};
  side->SetPosition({-12, 0, 3});
  fleet->UpdatePoint1Transform();  // no forklift 1 yet: nothing to move
  EXPECT_FLOAT_EQ(side->position().z, 3.0f);
  for (const auto& c : cases) {
    houses.levels[3] = c.level3;
    houses.levels[4] = c.level4;
    // Put back to z 3 for each case, so that an expected 16 has to come from this load and not
    // from the one before.
    side->SetPosition({-12, 0, 3});
    fleet->LoadForkLifters();
    EXPECT_FLOAT_EQ(side->position().z, c.z) << c.level3 << "/" << c.level4;
    EXPECT_FLOAT_EQ(side->position().x, -12.0f);
  }
}

TEST_F(ForkLiftersTest, OnlyBuiltHousesGetAForklift) {
  houses.levels[2] = 0;
  houses.levels[4] = 0;
  fleet->LoadForkLifters();
  // Houses 1 and 3 remain. An unbuilt house has no entry at all, and looking it up gives nullptr.
  EXPECT_EQ(fleet->forklifterActiveObjectsDict.size(), 2u);
  EXPECT_EQ(fleet->GetForklifterObjectForIndex(2), nullptr);
  EXPECT_NE(fleet->GetForklifterObjectForIndex(3), nullptr);
}

// Rests while the houses are empty; with sheep it leaves once its first rest (half the
// longest) is over, boxes shown, drives the whole route, comes back empty and rests.
TEST_F(ForkLiftersTest, ARoundOutAndBack) {
  // With a single house there is no other forklift to give way to, so the round runs without
  // waits.
  houses.levels = {{1, 1}};
  fleet->LoadForkLifters();
  ForkLifter* f = fleet->GetForklifterObjectForIndex(1);
  ASSERT_NE(f, nullptr);
  // Three seconds outlast the first rest of 1 s, half of the longest 2 s. What still holds the
  // forklift is only that the houses are empty, so one frame with sheep is enough to send it off.
  Run(3);
  EXPECT_EQ(f->State(), ForkLifterState::Resting);
  houses.held = 10;
  Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(f->State(), ForkLifterState::TowardsShipping);
  EXPECT_TRUE(f->boxesContainer->gameObject()->activeSelf());
  int shown = 0;
  // activeSelf reads a box's own flag, so this counts the boxes switched on whatever their
  // container does. Three is the box count of the data row.
  for (const auto& [n, box] : f->boxObjectsDict) shown += box->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  // The wheels turn about x while the forklift drives; the same axis is back at 0 once it rests.
  for (const auto& wheel : f->wheelRotationSpeed) EXPECT_EQ(wheel->rotationAxis.x, 1.0f);

  ASSERT_TRUE(RunUntil(f, ForkLifterState::BackToHouse, 60));
  // The bound is loose because the forklift aims at a lane a quarter unit beside the point, not at
  // the point itself.
  EXPECT_LT(glm::distance(f->transform()->position(), side->position()), 1.5f);
  EXPECT_FALSE(f->boxesContainer->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil(f, ForkLifterState::Resting, 60));
  EXPECT_EQ(f->currentWaypoint, -1);
  EXPECT_LT(glm::distance(f->transform()->position(), fleet->InnerWaypointForHouseIndex(1)->position()), 1.5f);
  for (const auto& wheel : f->wheelRotationSpeed) EXPECT_EQ(wheel->rotationAxis.x, 0.0f);
  // The rest is 1 to 2 s.
  const float rest = f->timeTillRest - float(engine::Time::GameTime());
  // timeTillRest is a moment in game time, not a length, so the clock has to be subtracted to get
  // the rest still ahead.
  EXPECT_GE(rest, 0.9f);
  EXPECT_LE(rest, 2.0f);
}

TEST_F(ForkLiftersTest, TheTutorialHoldsTheFleetUntilItMovesItOut) {
  Game().IsTutorialMode = true;
  houses.levels = {{1, 1}};
  // Sheep are present and 5 s outlast the first rest, so tutorial mode is the only thing left that
  // can hold the forklift.
  houses.held = 10;
  fleet->LoadForkLifters();
  ForkLifter* f = fleet->GetForklifterObjectForIndex(1);
  Run(5);
  EXPECT_EQ(f->State(), ForkLifterState::Resting);
  // The first call lets the fleet leave in spite of the tutorial; the second raises the speed on
  // the way out to 10.
  fleet->MoveForklifterForTutorial();
  fleet->FastForwardForkLiftersForTutorial();
  Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(f->State(), ForkLifterState::TowardsShipping);
  EXPECT_FLOAT_EQ(f->Speed(), 10.0f);
  // The way back ends the tutorial's move and its fast-forward.
  ASSERT_TRUE(RunUntil(f, ForkLifterState::BackToHouse, 30));
  EXPECT_FALSE(fleet->moveOutForTutorial);
  EXPECT_FALSE(f->fastForward);
  ASSERT_TRUE(RunUntil(f, ForkLifterState::Resting, 60));
  // Longer than the longest rest of 2 s. The permission was used up by the first round, so the
  // forklift stays at the house.
  Run(5);
  EXPECT_EQ(f->State(), ForkLifterState::Resting);
}

TEST_F(ForkLiftersTest, SpeedsLanesAndBoxPlaces) {
  houses.levels = {{1, 1}};
  fleet->LoadForkLifters();
  ForkLifter* f = fleet->GetForklifterObjectForIndex(1);
  struct SpeedCase {
    ForkLifterState state;
    bool fastForward;
    float speed, laneX;
  };
  // The row's speed of 2 applies on the way out, times five when fast-forwarded. The way back runs
  // at 3 and ignores the fast-forward. Resting shares the speed of the way back but the lane of
  // the way out.
  const std::vector<SpeedCase> speeds = {{ForkLifterState::TowardsShipping, false, 2.0f, 0.25f},
                                         {ForkLifterState::TowardsShipping, true, 10.0f, 0.25f},
                                         {ForkLifterState::BackToHouse, false, 3.0f, -0.25f},
                                         {ForkLifterState::BackToHouse, true, 3.0f, -0.25f},
                                         {ForkLifterState::Resting, false, 3.0f, 0.25f}};
  // Target, state and flag are set by hand and no frame runs, so Speed and DestinationPoint are
  // tested as plain functions of these fields.
  f->targetTransform = side;
  for (const auto& c : speeds) {
    f->currentState = c.state;
    f->fastForward = c.fastForward;
    EXPECT_FLOAT_EQ(f->Speed(), c.speed);
    EXPECT_EQ(f->DestinationPoint(), side->localPosition() + glm::vec3(c.laneX, 0, 0));
  }
  // Odd boxes left, even right; a row up every five; every other pair one back.
  const std::vector<std::pair<int, glm::vec3>> boxes = {{1, {-0.19f, 0, 0}},      {2, {0.19f, 0, -0.38f}},
                                                        {3, {-0.19f, 0, -0.38f}}, {4, {0.19f, 0, 0}},
                                                        {5, {-0.19f, 0.38f, 0}},  {6, {0.19f, 0.38f, -0.38f}}};
  // Box 6 as an example: even, so x is 0.19; 6 / 5 = 1 row up, so y is 0.38; 6 / 2 = 3 is odd, so
  // it stands 0.38 back.
  for (const auto& [n, at] : boxes) EXPECT_LT(glm::distance(f->BoxObjectPositionForIndex(n), at), 1e-6f) << n;
}

// Who makes a forklift wait: obstacles always, the forklift of a lower house index, never
// itself, a higher one or an untagged collider.
TEST_F(ForkLiftersTest, WhoMakesAForkliftWait) {
  fleet->LoadForkLifters();
  ForkLifter* second = fleet->GetForklifterObjectForIndex(2);
  // at(0) throws if the template has no detector, where an index would read past the end.
  auto* detector = second->gameObject()->GetComponentsInChildren<ForkLifterObstacleDetector>().at(0);
  auto* obstacle = engine::GameObject::Create("Crossing");
  obstacle->SetTag("ForkLifterObstacle");
  auto* plain = engine::GameObject::Create("Fence");
  struct Case {
    const char* name;
    engine::GameObject* other;
    bool counts;
  };
  const std::vector<Case> cases = {{"obstacle", obstacle, true},
                                   {"forklift 1", fleet->GetForklifterObjectForIndex(1)->gameObject(), true},
                                   {"itself", second->gameObject(), false},
                                   {"forklift 3", fleet->GetForklifterObjectForIndex(3)->gameObject(), false},
                                   {"untagged", plain, false}};
  for (const auto& c : cases) EXPECT_EQ(detector->Counts(c.other), c.counts) << c.name;

  // Waiting remembers the state it left and gives it back.
  second->currentState = ForkLifterState::TowardsShipping;
  // Stay arrives while the forklift is already waiting. It must not store waiting as the state to
  // return to, or Exit would never set the forklift moving again.
  second->OnObstacleEnter(obstacle);
  second->OnObstacleStay(obstacle);
  EXPECT_TRUE(second->IsWaiting());
  EXPECT_FALSE(second->CanMove());
  second->OnObstacleExit(obstacle);
  EXPECT_EQ(second->State(), ForkLifterState::TowardsShipping);
}

// Through the physics step: an obstacle in the way stops a forklift on its round, and its
// removal sends it on.
TEST_F(ForkLiftersTest, AnObstacleInTheWayStopsTheForklift) {
  houses.levels = {{1, 1}};
  houses.held = 10;
  fleet->LoadForkLifters();
  ForkLifter* f = fleet->GetForklifterObjectForIndex(1);
  ASSERT_TRUE(RunUntil(f, ForkLifterState::TowardsShipping, 5));
  Run(0.5);
  auto* block = engine::GameObject::Create("Block");
  block->SetTag("ForkLifterObstacle");
  // The block's centre is 1.5 ahead and its collider 2 wide, so on a straight stretch its near
  // side is about 0.5 in front of the forklift's position.
  block->transform()->SetPosition(f->transform()->position() + f->transform()->forward() * 1.5f);
  block->AddComponent<engine::BoxCollider>()->size = glm::vec3(2.0f);
  Run(0.5);
  EXPECT_TRUE(f->IsWaiting());
  const glm::vec3 held = f->transform()->position();
  Run(1);
  // Compared exactly: a waiting forklift must not creep forward at all.
  EXPECT_EQ(f->transform()->position(), held);
  // Switching the block off instead of moving it away checks that a vanished collider ends the
  // wait as well.
  block->SetActive(false);
  Run(0.2);
  EXPECT_EQ(f->State(), ForkLifterState::TowardsShipping);
  Run(0.5);
  EXPECT_GT(glm::distance(f->transform()->position(), held), 0.1f);
}

TEST_F(ForkLiftersTest, AResetHidesTheFleetAndLoadsItAgain) {
  houses.held = 10;
  fleet->LoadForkLifters();
  ForkLifter* f = fleet->GetForklifterObjectForIndex(3);
  ASSERT_TRUE(RunUntil(f, ForkLifterState::TowardsShipping, 5));
  Run(1);
  // Changed between load and reset, so the reload has to read the levels afresh and leave house 4
  // out.
  houses.levels[4] = 0;
  // The active list is emptied and the forklifts hidden within this call; they are loaded again
  // only in the frames that follow.
  fleet->ResetState();
  EXPECT_TRUE(fleet->forklifterActiveObjectsDict.empty());
  EXPECT_FALSE(f->gameObject()->activeSelf());
  EXPECT_TRUE(f->reset);
  Run(0.2);
  EXPECT_EQ(fleet->forklifterActiveObjectsDict.size(), 3u);
  EXPECT_TRUE(f->gameObject()->activeSelf());
  // The lookup still finds forklift 4, since forklifts that were made are kept, but the object
  // stays hidden.
  EXPECT_FALSE(fleet->GetForklifterObjectForIndex(4)->gameObject()->activeSelf());
  EXPECT_EQ(f->transform()->localPosition(), fleet->InnerWaypointForHouseIndex(3)->localPosition());
  EXPECT_FALSE(f->reset);
  EXPECT_EQ(fleet->GetForklifterObjectForIndex(3), f);  // made once
}

// A template whose route is short, and a depot level with no row, are errors that name them;
// nothing reads past the route.
TEST_F(ForkLiftersTest, AShortRouteOrAMissingRowIsAnError) {
  engine::Templates::Register("Test/ShortForkLifter", [](engine::GameObject& root) {
    auto* f = root.AddComponent<ForkLifter>();
    // One point short of the six a route needs, and all five unset.
    f->wayPoints.resize(5);
  });
  fleet->forklifterObject = "Test/ShortForkLifter";
  fleet->LoadForkLifters();
  EXPECT_TRUE(fleet->forklifterActiveObjectsDict.empty());
  bool named = false;
  // The message must give both the house and the number of points, so that a wrong template can be
  // found from the log.
  for (const auto& l : logged) named |= l.message.find("house 1 has 5 waypoints") != std::string::npos;
  EXPECT_TRUE(named);

  fleet->forklifterObject = farm_life_scene::kForkLifterTemplate;
  // Forgets any forklift kept from the short template, so house 2 has to be made from the proper
  // one.
  fleet->forklifterObjectDict.clear();
  // Only level 1 has a row, so level 7 leaves the fleet without data.
  fleet->OnShippingCenterLevelUpgrade(7);
  EXPECT_FALSE(fleet->GetForklifterDataForCurrentLevel());
  logged.clear();
  fleet->AddForklifterForIndex(2);
  bool noRow = false;
  for (const auto& l : logged) noRow |= l.message.find("no forklift data for depot level 7") != std::string::npos;
  EXPECT_TRUE(noRow);
  // Frames after both errors show that the fleet goes on running with nothing loaded.
  Run(1);
}

}  // namespace
