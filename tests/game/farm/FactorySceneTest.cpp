#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavSurface.h"
#include "engine/render/Renderer.h"
#include "game/core/Constants.h"
#include "game/scenes/FarmScene.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

// The factory and flock as the game scene builds them, on the farm's ground.
class FactorySceneTest : public FarmFixture {
 protected:
  // Called from FarmFixture::SetUp after world and isoRef exist and before flock is read from
  // isoRef->flockingController, so the builder has to fill that reference.
  void BuildFactoryAndFlockForTest() override {
    FarmScene scene;
    scene.world = world->transform();
    scene.isoRef = isoRef;
    BuildFactoryAndFlock(scene);
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition((FarmScene::kGroundMin + FarmScene::kGroundMax) * 0.5f);
    const glm::vec3 size = FarmScene::kGroundMax - FarmScene::kGroundMin;
    ground->AddComponent<engine::NavSurface>(glm::vec2(size.x, size.z));
  }
  const PathRef& Lanes() const { return *flock->pathRef; }
  // PathRoaming is left out because it need not run past the houses; the tests ask of it just that
  // it has points and that they lie on the ground.
  std::vector<const PathRef::Lane*> RunningLanes() const {
    return {&Lanes().PathLeft, &Lanes().PathCenter, &Lanes().PathRight};
  }
  glm::vec3 Turning(int house) const { return flock->GetHouseTurningPosition(house); }
};

TEST_F(FactorySceneTest, ReferencesAreSetAndEveryPointIsOnTheGround) {
  ASSERT_TRUE(isoRef->cloningFactory);
  EXPECT_EQ(isoRef->cloningFactory->position(), FarmScene::kFactoryPosition);
  auto* lamp = isoRef->cloningFactoryLight->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(lamp, nullptr);
  ASSERT_TRUE(lamp->sharedMaterial());
  EXPECT_TRUE(lamp->sharedMaterial()->HasColor("_EmisColor"));
  EXPECT_TRUE(isoRef->cloningFactoryLight->IsChildOf(isoRef->cloningFactory.Get()));
  ASSERT_TRUE(isoRef->flockingController);
  EXPECT_TRUE(flock->activeSheepContainer->gameObject()->activeInHierarchy());
  EXPECT_FALSE(flock->inActiveSheepContainer->gameObject()->activeInHierarchy());

  std::vector<glm::vec3> points;
  for (int house = 1; house <= 4; ++house) {
    points.push_back(flock->GetFinalPosition(house));
    points.push_back(Turning(house));
  }
  for (const PathRef::Lane* lane : RunningLanes()) {
    // The run to house 4 takes 4 + 3 = 7 points, so a shorter lane could not serve it.
    EXPECT_GE(lane->size(), 7u);
    for (const auto& p : *lane) points.push_back(p->position());
  }
  EXPECT_FALSE(Lanes().PathRoaming.empty());
  for (const auto& p : Lanes().PathRoaming) points.push_back(p->position());

  // The template: body, agent with a stopping distance, sheep; its pose is the spawn point.
  engine::GameObject* copy = engine::Templates::Instantiate(flock->sheepTemplate, nullptr);
  ASSERT_NE(copy, nullptr);
  auto* sheep = copy->GetComponent<SheepController>();
  auto* agent = copy->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(sheep, nullptr);
  ASSERT_NE(agent, nullptr);
  EXPECT_GT(agent->stoppingDistance, 0.0f);
  ASSERT_TRUE(sheep->body);
  EXPECT_NE(sheep->body->gameObject()->GetComponent<engine::Renderer>(), nullptr);
  points.push_back(copy->transform()->position());

  for (const glm::vec3& p : points) EXPECT_TRUE(engine::NavSurface::IsOnSurface(p)) << p.x << "," << p.z;

  // The factory takes its lamp from the scene.
  MakeFactory();
  EXPECT_TRUE(factory->lightMaterial);
}

TEST_F(FactorySceneTest, EachLaneRunsFromTheFactoryPastEveryHouse) {
  for (const PathRef::Lane* lane : RunningLanes()) {
    const PathRef::Lane& l = *lane;
    EXPECT_LT(l.front()->position().x, FarmScene::kFactoryPosition.x);
    for (std::size_t i = 1; i < l.size(); ++i) EXPECT_LT(l[i]->position().x, l[i - 1]->position().x) << i;
    // A run to house k takes the first k + 3 points: all before the house, the next past it.
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE(k);
      // The last of the first k + 3 points has index k + 2: for house 1 that is l[3], and l[4] is
      // the first one past the turn.
      EXPECT_GT(l[static_cast<std::size_t>(k + 2)]->position().x, Turning(k).x);
      // House 4 uses the lane up to l[6], and a lane of seven points has no l[7] to compare.
      if (k < 4) {
        EXPECT_LT(l[static_cast<std::size_t>(k + 3)]->position().x, Turning(k).x);
      }
    }
  }
  for (int k = 1; k <= 4; ++k) {
    // The entrance lies between the turning point and the house.
    const glm::vec3 anchor = Constants::HousePositionWorld[static_cast<std::size_t>(k - 1)];
    EXPECT_LT(glm::distance(flock->GetFinalPosition(k), anchor), glm::distance(Turning(k), anchor));
  }
}

TEST_F(FactorySceneTest, TheSlowestSheepReachesEveryHouseAndHouseOneWithin30Seconds) {
  MakeFactory();
  flock->StopAllCoroutines();  // no pool needed
  for (int house = 1; house <= 4; ++house) {
    SCOPED_TRACE(house);
    // Clear sets nextHouse back to 1, so the house under test is chosen after it.
    houses.Clear();
    houses.nextHouse = house;
    engine::Random::ForceInts({1, 1, 0});  // centre spawn, centre lane, no bleat
    engine::Random::ForceFractions({0, 0, 0, 0, 0, 0, 0, 0});  // every speed at 1.7, no shift
    flock->CreateSheep();
    const double start = engine::Time::GameTime();
    while (flock->GetRuningSheepCount() > 0 && engine::Time::GameTime() - start < 120) Frame();
    engine::Random::ClearForced();
    // The exact list rejects a wrong house, a second arrival and a sheep still on its way when the
    // 120 second limit ends the loop.
    EXPECT_EQ(houses.arrived, std::vector<int>{house});
    const double took = engine::Time::GameTime() - start;
    if (house == 1) {
      EXPECT_LT(took, 30.0);
    }
  }
}

}  // namespace
