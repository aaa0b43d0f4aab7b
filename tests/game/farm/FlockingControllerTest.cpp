#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavSurface.h"
#include "game/core/EventManager.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

class FlockingControllerTest : public FarmFixture {
 protected:
  void SetUp() override {
    FarmFixture::SetUp();
    MakeFactory();
    flock->StopAllCoroutines();  // the pool has a test of its own
  }
  // One start with forced draws: its placement and lane (the baa delay draws 0).
  SheepController* Start(int house = 1, SheepPlacement placement = SheepPlacement::k_Center, int lane = 0) {
    houses.nextHouse = house;
    engine::Random::ForceInts({static_cast<int>(placement), lane, 0});
    flock->CreateSheep();
    engine::Random::ClearForced();
    return flock->activeSheepList.back();
  }
  // Runs frames until `done` or `seconds` of game time pass; the seconds it took.
  template <class Done>
  double RunUntil(Done done, double seconds) {
    const double start = engine::Time::GameTime();
    while (!done() && engine::Time::GameTime() - start < seconds) Frame();
    return engine::Time::GameTime() - start;
  }
  static glm::vec3 At(SheepController* s) { return s->transform()->position(); }
  glm::vec3 Lane(int lane, int i) const {
    const PathRef& p = *flock->pathRef;
    return (lane == 0 ? p.PathLeft : lane == 2 ? p.PathRight : p.PathCenter)[i]->position();
  }
};

TEST_F(FlockingControllerTest, ASheepRunsEveryWaypointAndIsCountedInItsHouse) {
  std::vector<double> missions, trophies;
  std::vector<int> bonusCounts;
  MissionEvents::XRuningSheepsEvent.Subscribe([&](double n) { missions.push_back(n); });
  TrophyCabnetEvents::UpdateTrophies.Subscribe([&](double n) { trophies.push_back(n); });
  EventManager::UpdateRunningSheepBonus.Subscribe([&](int n, float) { bonusCounts.push_back(n); });

  SheepController* sheep = Start(2, SheepPlacement::k_Center, 0);
  const std::vector<glm::vec3> path = sheep->path;
  ASSERT_EQ(path.size(), 7u);  // five lane points, the turning point, the entrance
  EXPECT_TRUE(sheep->gameObject()->activeInHierarchy());
  EXPECT_EQ(sheep->transform()->parent(), flock->activeSheepContainer.Get());
  EXPECT_EQ(houses.reserved, std::vector<int>{2});

  std::vector<float> closest(path.size(), std::numeric_limits<float>::max());
  const double took = RunUntil(
      [&] {
        for (std::size_t i = 0; i < path.size(); ++i)
          closest[i] = std::min(closest[i], glm::distance(At(sheep), path[i]));
        return flock->GetRuningSheepCount() == 0;
      },
      60);
  EXPECT_LT(took, 30.0);
  for (std::size_t i = 0; i < path.size(); ++i) EXPECT_LE(closest[i], kStop + 1e-3f) << "waypoint " << i;

  EXPECT_EQ(houses.arrived, std::vector<int>{2});
  EXPECT_TRUE(sheep->expired);
  EXPECT_FALSE(sheep->navMeshAgent->enabled());
  EXPECT_FALSE(sheep->gameObject()->activeInHierarchy());
  EXPECT_EQ(sheep->transform()->parent(), flock->inActiveSheepContainer.Get());
  EXPECT_EQ(flock->inactiveSheepList, std::vector<SheepController*>{sheep});
  EXPECT_EQ(missions, (std::vector<double>{1, 0}));
  EXPECT_EQ(trophies, std::vector<double>{1});
  EXPECT_EQ(bonusCounts, (std::vector<int>{1, 0}));

  // The pooled sheep runs again, from the spawn point and with a fresh run.
  SheepController* again = Start(1);
  EXPECT_EQ(again, sheep);
  EXPECT_FALSE(again->expired);
  EXPECT_EQ(again->destinationReached, 0);
  EXPECT_TRUE(flock->inactiveSheepList.empty());
}

TEST_F(FlockingControllerTest, SheepEndingInOneFrameLeaveTheRestInOrder) {
  // Neighbours in the list, the last one, and the first: each frame takes exactly those.
  std::vector<SheepController*> s;
  for (int house : {1, 2, 3, 4, 1, 2}) s.push_back(Start(house));
  Frame();
  struct Case {
    std::vector<int> ending;  // indices into s
    std::vector<int> left;
    std::vector<int> arrived;  // houses, in the order the flock counts them
  };
  const std::vector<Case> cases = {
      {{1, 2}, {0, 3, 4, 5}, {2, 3}},
      {{5}, {0, 3, 4}, {2}},
      {{0, 4}, {3}, {1, 1}},
  };
  for (const Case& c : cases) {
    houses.arrived.clear();
    for (int i : c.ending) s[i]->expired = true;
    Frame();
    std::vector<SheepController*> left;
    for (int i : c.left) left.push_back(s[i]);
    EXPECT_EQ(flock->activeSheepList, left);
    EXPECT_EQ(houses.arrived, c.arrived);
    for (int i : c.ending) EXPECT_FALSE(s[i]->gameObject()->activeInHierarchy()) << i;
  }
  EXPECT_EQ(flock->inactiveSheepList, (std::vector<SheepController*>{s[1], s[2], s[5], s[0], s[4]}));
}

TEST_F(FlockingControllerTest, WaypointsPerHouseAndLane) {
  struct Case {
    int house;
    int lane;  // 0 left, 1 centre, 2 right
    std::size_t lanePoints;
  } cases[] = {{1, 0, 4}, {2, 1, 5}, {3, 2, 6}, {4, 0, 7}, {4, 2, 7}, {0, 1, 0}, {5, 0, 0}};
  const glm::vec3 finalPos{-30, 0, 5}, turningPos{-30, 0, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "house " << c.house << " lane " << c.lane);
    engine::Random::ForceInts({c.lane});
    engine::Random::ForceFractions({0.5f, 1.0f});  // shifts of 0.1 on x and 0.2 on z
    const std::vector<glm::vec3> path = flock->GetSheepPath(c.house, SheepPlacement::k_Left, finalPos, turningPos);
    engine::Random::ClearForced();
    ASSERT_EQ(path.size(), c.lanePoints + 2);
    for (std::size_t i = 0; i < c.lanePoints; ++i) EXPECT_EQ(path[i], Lane(c.lane, static_cast<int>(i)));
    const glm::vec3 shift = c.lane == 0 ? glm::vec3(0) : glm::vec3(0.1f, 0, 0.2f);
    EXPECT_NEAR(glm::distance(path[c.lanePoints], turningPos + shift), 0.0f, 1e-5f);
    EXPECT_EQ(path.back(), finalPos);
  }
  // House points: 2 to 4 their own, anything else house 1's.
  EXPECT_EQ(flock->GetFinalPosition(3), flock->house3->position());
  EXPECT_EQ(flock->GetFinalPosition(7), flock->house1->position());
  EXPECT_EQ(flock->GetHouseTurningPosition(4), flock->house4LastPos->position());
  EXPECT_EQ(flock->GetHouseTurningPosition(0), flock->house1LastPos->position());
}

TEST_F(FlockingControllerTest, QuickStartsLineUpBehindEachOtherAndTheLineRestarts) {
  const SheepPlacement sides[] = {SheepPlacement::k_Left, SheepPlacement::k_Center, SheepPlacement::k_Right};
  std::vector<glm::vec3> spawned;
  for (int i = 0; i < 15; ++i) {
    SheepController* s = Start(1, sides[i % 3]);
    spawned.push_back(At(s));
    EXPECT_NEAR(s->transform()->forward().x, -1.0f, 1e-4f);  // the template's facing
    Frame();  // a thirtieth of a second apart
  }
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const int step = (i + 1) % 15;  // 1 to 14 steps back, the fifteenth at the front again
    const float lateral = i % 3 == 0 ? -0.2f : i % 3 == 2 ? 0.2f : 0.0f;
    EXPECT_NEAR(spawned[i].x, lateral, 1e-5f);
    EXPECT_NEAR(spawned[i].z, -0.2f * step / 3.0f, 1e-5f);
  }
  // Half a second without a start: the next one is one step back again.
  Run(0.6);
  EXPECT_NEAR(At(Start(1, SheepPlacement::k_Center)).z, -0.2f / 3.0f, 1e-5f);
}

TEST_F(FlockingControllerTest, FarmResetReturnsRunningSheepUncounted) {
  for (int house = 1; house <= 3; ++house) Start(house);
  Run(1.0);
  std::vector<std::pair<int, float>> bonus;
  EventManager::UpdateRunningSheepBonus.Subscribe([&](int n, float v) { bonus.emplace_back(n, v); });
  factory->continousProduction = 3;

  factory->Reset();
  EXPECT_FLOAT_EQ(factory->continousProduction, 0.0f);
  EXPECT_EQ(flock->GetRuningSheepCount(), 3);  // they go at the flock's next frame
  Frame();

  EXPECT_EQ(flock->GetRuningSheepCount(), 0);
  EXPECT_EQ(flock->inactiveSheepList.size(), 3u);
  EXPECT_FALSE(flock->reset);
  for (SheepController* s : flock->inactiveSheepList) {
    EXPECT_FALSE(s->gameObject()->activeInHierarchy());
    EXPECT_FALSE(s->navMeshAgent->hasPath());
  }
  EXPECT_TRUE(houses.arrived.empty());
  EXPECT_EQ(bonus, (std::vector<std::pair<int, float>>{{0, 1.0f}}));
  Run(30);
  EXPECT_TRUE(houses.arrived.empty());  // nor later
}

TEST_F(FlockingControllerTest, RebuildingAHouseRepathsEveryRunningSheepToItsOwnHouse) {
  SheepController* toOne = Start(1);
  SheepController* toTwo = Start(2, SheepPlacement::k_Center, 1);  // centre lane: shifted turning point
  SheepController* pooled = Start(1);
  flock->RemoveSheep(pooled);
  Run(1.0);

  flock->house1->SetPosition({-12, 0, 8});
  flock->house1LastPos->SetPosition({-12, 0, 6});
  flock->house2LastPos->SetPosition({-14, 0, -6});
  EventManager::DoFireHouseUpdatedNewSheepPathEvent();

  EXPECT_EQ(toOne->path.back(), glm::vec3(-12, 0, 8));
  EXPECT_EQ(toOne->path[toOne->path.size() - 2], glm::vec3(-12, 0, 6));
  EXPECT_EQ(toTwo->path.back(), flock->house2->position());
  EXPECT_EQ(toTwo->path[toTwo->path.size() - 2], glm::vec3(-14, 0, -6));  // no shift this time
  EXPECT_NE(pooled->path.back(), glm::vec3(-12, 0, 8));                  // a pooled sheep does not hear it

  RunUntil([&] { return flock->GetRuningSheepCount() == 0; }, 60);
  EXPECT_LE(glm::distance(At(toOne), glm::vec3(-12, 0, 8)), kStop + 1e-3f);
  EXPECT_LE(glm::distance(At(toTwo), flock->house2->position()), kStop + 1e-3f);
}

TEST_F(FlockingControllerTest, ThePoolHolds500SheepBy8Point3Seconds) {
  flock->CreateSheepCache();  // as when the world is built
  // A clone before the pool exists makes its own sheep, which joins the pool after its run.
  SheepController* early = Start(1);
  auto made = [&] {
    return std::count_if(flock->inactiveSheepList.begin(), flock->inactiveSheepList.end(),
                         [&](SheepController* s) { return s != early; });
  };
  Run(6.9);
  EXPECT_EQ(made(), 0);
  Run(8.3 - 6.9);
  EXPECT_EQ(made(), 500);
  for (SheepController* s : flock->inactiveSheepList) {
    EXPECT_EQ(s->transform()->parent(), flock->inActiveSheepContainer.Get());
    EXPECT_FALSE(s->gameObject()->activeInHierarchy());
  }
  RunUntil([&] { return flock->GetRuningSheepCount() == 0; }, 30);
  ASSERT_EQ(flock->inactiveSheepList.size(), 501u);  // the routine made exactly 500
  EXPECT_EQ(flock->inactiveSheepList.back(), early);

  // Starts now take pooled sheep, first in first out.
  SheepController* next = flock->inactiveSheepList.front();
  EXPECT_EQ(Start(1), next);
  EXPECT_EQ(flock->inactiveSheepList.size(), 500u);
}

TEST_F(FlockingControllerTest, PathsAreCachedPerPointAndBounded) {
  SheepController* first = Start(1, SheepPlacement::k_Left, 0);
  const glm::vec3 firstStart = At(first);
  const engine::NavPath* cached = flock->GetSheepCachePath(first->path[0]);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->corners.front(), firstStart);

  // A later sheep to the same point is handed the first one's path and goes to its end.
  SheepController* second = Start(1, SheepPlacement::k_Right, 0);
  ASSERT_NE(At(second), firstStart);
  EXPECT_EQ(second->navMeshAgent->path().corners.front(), firstStart);
  EXPECT_EQ(second->navMeshAgent->destination(), first->path[0]);

  engine::NavPath other;
  other.corners = {{9, 0, 9}, first->path[0]};
  other.status = engine::NavPathStatus::PathComplete;
  flock->AddSheepCachePath(first->path[0], other);
  EXPECT_EQ(flock->GetSheepCachePath(first->path[0])->corners.front(), firstStart);  // the first is kept

  for (int i = 0; i < 600; ++i) flock->AddSheepCachePath({100.0f + i, 0, 0}, other);
  EXPECT_LE(flock->cachePath->size(), FlockingController::kMaxCachedPaths);
  EXPECT_NE(flock->GetSheepCachePath({699, 0, 0}), nullptr);  // the newest point is always kept
}

TEST_F(FlockingControllerTest, APointOffTheGroundIsRetriedUntilItCanBeReached) {
  // Ground under the lanes and turning points, not under the houses' entrances (z = 5).
  engine::GameObject::Create("Ground")->AddComponent<engine::NavSurface>(glm::vec2(80, 8), glm::vec2(-20, 0));
  SheepController* sheep = Start(1, SheepPlacement::k_Center, 0);
  Run(15);
  EXPECT_EQ(flock->GetRuningSheepCount(), 1);
  EXPECT_EQ(sheep->destinationReached, static_cast<int>(sheep->path.size()) - 1);  // stands at the turning point
  EXPECT_FALSE(sheep->navMeshAgent->hasPath());
  EXPECT_TRUE(houses.arrived.empty());

  // Ground laid under the entrance: the next try succeeds and the run ends.
  engine::GameObject::Create("Porch")->AddComponent<engine::NavSurface>(glm::vec2(4, 4), glm::vec2(-9, 5));
  const double took = RunUntil([&] { return flock->GetRuningSheepCount() == 0; }, 20);
  EXPECT_LT(took, 10.0);
  EXPECT_EQ(houses.arrived, std::vector<int>{1});
}

}  // namespace
