// The tutorial's flock: its sheep's paths (the roaming loop, the way home once the dog has
// landed), the depths of a burst of clones, the hand-over to the houses and the tutorial's
// cue when the last sheep is in.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/farm/TutorialSheepController.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

constexpr const char* kTutorialSheep = "Test/TutorialSheep";

class TutorialFlockTest : public FarmFixture {
 protected:
  void SetUp() override {
    FarmFixture::SetUp();
    engine::Templates::Register(kTutorialSheep, [](engine::GameObject& root) {
      auto* agent = root.AddComponent<engine::NavMeshAgent>();
      agent->stoppingDistance = kStop;
      auto* sheep = root.AddComponent<TutorialSheepController>();
      sheep->body = engine::GameObject::Create("Body", root.transform())->transform();
      sheep->head = engine::GameObject::Create("Head", root.transform())->transform();
    });
    t = tutorialFlock;
    t->house1 = flock->house1.Get();
    t->house2 = flock->house2.Get();
    t->house3 = flock->house3.Get();
    t->house4 = flock->house4.Get();
    t->house1LastPos = flock->house1LastPos.Get();
    t->house2LastPos = flock->house2LastPos.Get();
    t->house3LastPos = flock->house3LastPos.Get();
    t->house4LastPos = flock->house4LastPos.Get();
    auto* paths = engine::GameObject::Create("TutorialPaths", world->transform())->AddComponent<PathRef>();
    for (std::size_t i = 0; i < kRoaming.size(); ++i)
      paths->PathRoaming.emplace_back(Point("Roam" + std::to_string(i), kRoaming[i]));
    t->pathRef = paths;
    t->sheepTemplate = kTutorialSheep;
    t->activeSheepContainer = engine::GameObject::Create("TutorialRunning", world->transform())->transform();
    t->houses = &houses;
  }
  // One sheep with forced draws: its placement, no shift of the turning point, no bleat.
  TutorialSheepController* Start(int house = 1, SheepPlacement placement = SheepPlacement::k_Center) {
    houses.nextHouse = house;
    engine::Random::ForceInts({int(placement), 0, 0});
    t->CreateSheep();
    engine::Random::ClearForced();
    return t->activeSheepList.back();
  }
  // The points a sheep heads for, in order, while frames run for `seconds` or until it is in.
  std::vector<int> Targets(TutorialSheepController* sheep, double seconds, const std::function<void()>& each = {}) {
    std::vector<int> seen = {sheep->destinationReached};
    const double end = engine::Time::GameTime() + seconds;
    while (!sheep->expired && engine::Time::GameTime() < end) {
      Frame();
      if (each) each();
      if (sheep->destinationReached != seen.back()) seen.push_back(sheep->destinationReached);
    }
    return seen;
  }

  const std::vector<glm::vec3> kRoaming = {{-2, 0, -3}, {-6, 0, -3}, {-8, 0, 0}, {-6, 0, 3}, {-2, 0, 3}};
  TutorialFlockingController* t = nullptr;
};

TEST_F(TutorialFlockTest, ASheepsPathIsTheRoamingPointsThenItsHousesTurningAndEndPoints) {
  TutorialSheepController* sheep = Start(3);
  ASSERT_EQ(sheep->path.size(), kRoaming.size() + 2);
  for (std::size_t i = 0; i < kRoaming.size(); ++i) EXPECT_EQ(sheep->path[i], kRoaming[i]) << i;
  EXPECT_EQ(sheep->path[5], flock->house3LastPos->position());
  EXPECT_EQ(sheep->path[6], flock->house3->position());
  EXPECT_EQ(sheep->houseIndex, 3);
  EXPECT_EQ(houses.reserved, std::vector<int>{3});
}

TEST_F(TutorialFlockTest, SheepLoopFromTheThirdPointUntilTheDogLandsThenWalkHome) {
  TutorialSheepController* sheep = Start();
  // Two laps: 0, 1, 2, 3, 4, then 2, 3, 4 again (the last point sends it back to the third).
  std::vector<int> roamed = Targets(sheep, 40);
  roamed.resize(std::min<std::size_t>(roamed.size(), 9));
  EXPECT_EQ(roamed, (std::vector<int>{0, 1, 2, 3, 4, 2, 3, 4, 2}));
  EXPECT_TRUE(houses.arrived.empty());

  Game().tutorialController->currentState = TutorialState::DragonDen;
  t->DogOnTheGround();
  const std::vector<int> home = Targets(sheep, 60);
  // It finishes at the last roaming point, turns and walks in (7: past the end point).
  ASSERT_GE(home.size(), 4u);
  EXPECT_EQ(std::vector<int>(home.end() - 4, home.end()), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_TRUE(sheep->expired);
  Frame();
  EXPECT_EQ(houses.arrived, std::vector<int>{1});
  EXPECT_TRUE(t->activeSheepList.empty());
  EXPECT_FALSE(sheep->gameObject()->activeSelf());
  EXPECT_EQ(Game().tutorialController->currentState, TutorialState::ShearingCenter);
}

TEST_F(TutorialFlockTest, ASheepMadeAfterTheLandingGoesFromTheFirstPointStraightToTheLast) {
  t->DogOnTheGround();
  TutorialSheepController* sheep = Start(2);
  EXPECT_EQ(Targets(sheep, 60), (std::vector<int>{0, 4, 5, 6, 7}));
  Frame();
  EXPECT_EQ(houses.arrived, std::vector<int>{2});
}

TEST_F(TutorialFlockTest, TheCueComesWhenTheLastSheepIsInNotBefore) {
  Game().tutorialController->currentState = TutorialState::DragonDen;
  t->DogOnTheGround();
  TutorialSheepController* nearer = Start(1);
  TutorialSheepController* farther = Start(4);
  Targets(nearer, 60);
  Frame();
  ASSERT_EQ(houses.arrived, std::vector<int>{1});
  EXPECT_FALSE(farther->expired);
  EXPECT_EQ(Game().tutorialController->currentState, TutorialState::DragonDen);
  Targets(farther, 60);
  Frame();
  EXPECT_EQ(houses.arrived, (std::vector<int>{1, 4}));
  EXPECT_EQ(Game().tutorialController->currentState, TutorialState::ShearingCenter);
  // Outside the den step an emptied flock is no cue.
  Start(1);
  Targets(t->activeSheepList.back(), 60);
  Frame();
  EXPECT_EQ(Game().tutorialController->currentState, TutorialState::ShearingCenter);
}

TEST_F(TutorialFlockTest, ABurstLinesUpAtTenDepthsAndAPauseStartsAgainAtTheFirst) {
  std::set<float> depths;
  float firstZ = 0.0f;
  for (int i = 0; i < 10; ++i) {
    TutorialSheepController* sheep = Start(1, SheepPlacement::k_Center);
    if (i == 0) firstZ = sheep->transform()->position().z;
    depths.insert(sheep->transform()->position().z);
    Frames().RunFrame(0.04);  // well inside the half second between clones
  }
  EXPECT_EQ(depths.size(), 10u);
  EXPECT_LT(*depths.begin(), firstZ);  // the later ones stand behind

  // Left and right go 0.2 to their sides.
  Frames().Advance(0.6, 30);
  const float centreX = Start(1, SheepPlacement::k_Center)->transform()->position().x;
  Frames().Advance(0.6, 30);
  const float leftX = Start(1, SheepPlacement::k_Left)->transform()->position().x;
  EXPECT_NEAR(leftX - centreX, -TutorialFlockingController::kPlacementStep, 1e-4f);
  Frames().Advance(0.6, 30);
  const glm::vec3 again = Start(1, SheepPlacement::k_Center)->transform()->position();
  EXPECT_FLOAT_EQ(again.z, firstZ);
}

TEST_F(TutorialFlockTest, AShortRoamingPathIsAnErrorNamingItAndReservesNothing) {
  t->pathRef->PathRoaming.resize(2);
  EXPECT_THROW(
      {
        try {
          t->CreateSheep();
        } catch (const ShortPointListError& e) {
          EXPECT_NE(std::string(e.what()).find("PathRoaming"), std::string::npos);
          throw;
        }
      },
      ShortPointListError);
  EXPECT_TRUE(houses.reserved.empty());
  EXPECT_TRUE(t->activeSheepList.empty());
}

}  // namespace
