// The herding dog (made from the scene's one template, as the dog house would) and the
// island dogs, on the farm fixture with a dog house whose catalogue the test fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/objects/Engine.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/DogController.h"
#include "engine/anim/ParticleSystem.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DogSpeedCalculator.h"
#include "game/farm/DogTap.h"
#include "game/farm/DragonBehaviorHandler.h"
#include "game/farm/DragonStateController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/FarmScene.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

// The second step moves one unit in a frame of no time and must still read 2. The last step moves
// 0.3 in 0.1 s and must read 3: had the earlier move stayed pending, it would come out as 1.3 /
// 0.1 = 13. So the meter has to take in the new position even when it keeps the old speed.
TEST(DogSpeedCalculatorTest, SpeedIsDistanceOverFrameTimeAndAFrameOfNoTimeKeepsTheLast) {
  // No fixture stands behind this test, so it resets the engine itself, before and after, to leave
  // no object for the next one.
  engine::Engine::Reset();
  auto* object = engine::GameObject::Create("Dog");
  auto* meter = object->AddComponent<DogSpeedCalculator>();
  struct Step {
    float moveX, dt, speed;
  };
  for (const Step s : {Step{1.0f, 0.5f, 2.0f}, Step{1.0f, 0.0f, 2.0f}, Step{0.0f, 0.0f, 2.0f}, Step{0.3f, 0.1f, 3.0f}}) {
    object->transform()->SetPosition(object->transform()->position() + glm::vec3(s.moveX, 0, 0));
    meter->Measure(s.dt);
    EXPECT_NEAR(meter->currentSpeed, s.speed, 1e-4f);
  }
  engine::Engine::Reset();
}

// Base for both groups of dog tests. The house and its points are in place, and known to the game,
// before a test makes a dog. The catalogue starts without entries from here, so each test decides
// which dogs exist and which are owned.
class DogsTest : public FarmFixture {
 protected:
  void SetUp() override {
    FarmFixture::SetUp();
    MakeFactory();
    Game().gameLoaded = true;
    auto* houseObject = engine::GameObject::Create("DogHouse", world->transform());
    house = houseObject->AddComponent<DogHouseController>();
    house->houseInnerPosition = Point("HouseInner", {0, 0, 8});
    house->merryGoRound = Point("Post", {4, 0, 8});
    house->dogFoodPosition = Point("Bowl", {0, 0, 9});
    house->selectedIndex = 1;
    Game().dogHouseController = house;
    dogs_scene::RegisterDogTemplates();
  }

  // Each pair is an id and whether that dog is owned. The order id equals the id, so "highest"
  // means the same by either number. Entries are added to the present house, and a new SetUp
  // starts with a new house.
  void Catalogue(const std::vector<std::pair<int, bool>>& idsOwned) {
    for (auto [id, owned] : idsOwned) {
      auto dog = std::make_shared<DogData>();
      dog->ID = id;
      dog->orderID = id;
      dog->purchased = owned;
      house->dogsDict.Add(id, dog);
    }
  }

  // The dog starts at z = 6, two units short of the house's inner point at z = 8, so it is not at
  // home already when a test begins.
  DogController* MakeHerdingDog() {
    engine::GameObject* object = engine::Templates::Instantiate(dogs_scene::kHerdingDogTemplate, world->transform());
    object->transform()->SetPosition({0, 0, 6});
    return object->GetComponent<DogController>();
  }

  DogHouseController* house = nullptr;
};

TEST_F(DogsTest, TheTemplateServesEveryStateWithItsBehaviourAndClip) {
  DogController* dog = MakeHerdingDog();
  // One behaviour for each of the seven states in the loop below; a new state needs an entry in
  // both places.
  ASSERT_EQ(dog->allActions.size(), 7u);
  for (DogState s : {DogState::Idle, DogState::Wander, DogState::TailChase, DogState::Sleeping, DogState::BackToHome,
                     DogState::SheepChase, DogState::EatFood}) {
    SCOPED_TRACE(std::string(DogStateName(s)));
    dog->SwitchState(s);
    ASSERT_NE(dog->currentBehavior, nullptr);
    EXPECT_NE(dog->currentBehavior->behaviorName.find(DogStateName(s)), std::string::npos);
    // Exactly one enabled behaviour means that SwitchState must also turn the previous one off, or
    // two would steer the same agent.
    EXPECT_EQ(std::count_if(dog->allActions.begin(), dog->allActions.end(), [](auto* b) { return b->enabled(); }), 1);
    EXPECT_TRUE(dog->anim->IsPlaying(dog->GetAnimationName(s)));
    EXPECT_EQ(dog->navMeshAgent->speed, DogController::GetSpeed(s));
  }
  // This relies on EatFood being the last state in the loop, since the current behaviour is still
  // the one left by the last switch.
  EXPECT_EQ(dog->currentBehavior->FindSeekTask()->targetTransform(), house->dogFoodPosition.Get());
}

TEST_F(DogsTest, RunningSheepTurnAnyRestingStateIntoTheChaseAtTheNextStep) {
  for (DogState s : {DogState::Sleeping, DogState::TailChase, DogState::Idle, DogState::Wander}) {
    SCOPED_TRACE(std::string(DogStateName(s)));
    // The test framework has already called SetUp once and will call TearDown once more at the
    // end, so each round tears down first and then builds, which keeps the pairs balanced. Each
    // state thus meets a flock with no sheep left from the round before.
    TearDown();
    SetUp();
    DogController* dog = MakeHerdingDog();
    Run(0.5);
    dog->SwitchState(s);
    // The sheep comes after the switch, so the dog is truly in the resting state when it appears,
    // and 0.35 s must be enough for the dog to notice it.
    flock->CreateSheep();
    Run(0.35);
    EXPECT_EQ(dog->currentDogState, DogState::SheepChase);
  }
}

TEST_F(DogsTest, AChasedSheepThatEntersItsHouseIsReplacedAndNoSheepLeftMeansWandering) {
  DogController* dog = MakeHerdingDog();
  flock->CreateSheep();
  flock->CreateSheep();
  Run(0.4);
  ASSERT_EQ(dog->currentDogState, DogState::SheepChase);
  // The task is held across the change of sheep: the dog stays in the same chase behaviour and
  // only its target is replaced.
  engine::SeekTask* seek = dog->currentBehavior->FindSeekTask();
  engine::Transform* first = seek->targetTransform();
  ASSERT_NE(first, nullptr);
  // The chased sheep goes in; the other still runs.
  SheepController* chased = nullptr;
  for (SheepController* s : flock->activeSheepList)
    if (s->body.Get() == first) chased = s;
  ASSERT_NE(chased, nullptr);
  chased->gameObject()->SetActive(false);
  // Going in takes both steps, hiding the object and leaving the active list. The remaining sheep
  // is then the only entry, which makes the new target predictable.
  flock->activeSheepList.erase(std::find(flock->activeSheepList.begin(), flock->activeSheepList.end(), chased));
  Run(0.35);
  EXPECT_NE(seek->targetTransform(), first);
  EXPECT_EQ(seek->targetTransform(), flock->activeSheepList.front()->body.Get());
  // Only the list is emptied; the last sheep's object stays in the scene. The dog must go by the
  // list to fall back to wandering.
  flock->activeSheepList.clear();
  Run(0.35);
  EXPECT_EQ(dog->currentDogState, DogState::Wander);
}

// The second bark comes 0.3 s after the press and must leave the stored time alone, so an ignored
// bark does not lengthen the wait. The third comes 0.8 s after the press and must move it on. The
// test therefore holds for a bark lasting between those two times.
TEST_F(DogsTest, ATapStopsTheDogAndBarksOncePerBark) {
  DogController* dog = MakeHerdingDog();
  Run(0.5);
  dog->gameObject()->GetComponent<DogTap>()->OnPress(glm::vec3(0.0f));
  EXPECT_EQ(dog->navMeshAgent->speed, 0.0f);
  EXPECT_TRUE(dog->anim->IsPlaying(DogController::kBarkClip));
  const float barkEnds = dog->lastTimeDogBark;
  Run(0.3);
  dog->BarkOnPress();
  EXPECT_EQ(dog->lastTimeDogBark, barkEnds);
  Run(0.5);
  dog->BarkOnPress();
  EXPECT_GT(dog->lastTimeDogBark, barkEnds);
}

// The draws on each side of a border fix the running sums at 25, 45 and 75. A draw of 26 is above
// 25 but not above 45, so it gives Wander, while 25 itself still gives Idle.
TEST_F(DogsTest, TheStateAfterWanderingIsTheFirstRunningSumAtLeastTheDraw) {
  DogController* dog = MakeHerdingDog();
  const std::pair<int, DogState> cases[] = {{0, DogState::Idle},       {25, DogState::Idle},      {26, DogState::Wander},
                                            {45, DogState::Wander},    {46, DogState::TailChase}, {75, DogState::TailChase},
                                            {76, DogState::Sleeping},  {99, DogState::Sleeping}};
  for (auto [draw, state] : cases) {
    engine::Random::ForceInts({draw});
    EXPECT_EQ(dog->GetNextState(), state) << draw;
  }
  // With all weights at zero no sum reaches 50, and the choice must fall back to Wander.
  dog->probabilities = {0, 0, 0, 0};
  engine::Random::ForceInts({50});
  EXPECT_EQ(dog->GetNextState(), DogState::Wander);
}

TEST_F(DogsTest, AMealAtTheBowlEndsInHeartsAndWandering) {
  auto* hearts = engine::GameObject::Create("Hearts", house->transform())->AddComponent<engine::ParticleSystem>();
  hearts->loop = false;
  house->dogLoveParticle = hearts;
  DogController* dog = MakeHerdingDog();
  Run(0.5);
  dog->EatFood();
  // The dog is put in place by hand, and its path is cleared and its agent stopped, so that
  // arriving does not depend on how long the walk takes.
  dog->transform()->SetPosition(house->houseInnerPosition->position() + glm::vec3(0.5f, 0, 0));
  dog->navMeshAgent->ResetPath();
  dog->navMeshAgent->isStopped = true;
  Run(0.35);
  EXPECT_TRUE(dog->dogEatingFood);
  EXPECT_TRUE(dog->anim->IsPlaying(DogController::kSniffClip));
  // The meal must be over within these three seconds, with the eating flag cleared and the hearts
  // started.
  Run(3.0);
  EXPECT_EQ(dog->currentDogState, DogState::Wander);
  EXPECT_FALSE(dog->dogEatingFood);
  EXPECT_TRUE(hearts->isPlaying());
}

// Adds the island to the dog fixture. The island is linked to the scene's references and to the
// game before the dogs are built, and the builder hands back the manager that the tests drive.
class IslandDogsTest : public DogsTest {
 protected:
  void SetUp() override {
    DogsTest::SetUp();
    FarmScene scene{world->transform(), isoRef};
    auto* islandObject = engine::GameObject::Create("Island", world->transform());
    island = islandObject->AddComponent<IsoMapExpansionController>();
    isoRef->isoMapExpansionController = island;
    Game().isoMapExpansionController = island;
    manager = dogs_scene::BuildIslandDogs(scene);
  }

  // A dog's id is its place in the list plus one. The first island test checks that order by name,
  // and the other tests rest on it.
  std::set<int> ShownIds() const {
    std::set<int> ids;
    for (std::size_t i = 0; i < manager->dragons.size(); ++i)
      if (manager->dragons[i]->activeSelf()) ids.insert(int(i) + 1);
    return ids;
  }

  IsoMapExpansionController* island = nullptr;
  DragonStateController* manager = nullptr;
};

TEST_F(IslandDogsTest, TheSceneGivesTwentyDogsInIdOrderAndSixPointsAllHiddenAtFirst) {
  EXPECT_EQ(island->dragonStateController.Get(), manager);
  ASSERT_EQ(manager->dragons.size(), 20u);
  EXPECT_EQ(manager->destinationPoints.size(), 6u);
  for (std::size_t i = 0; i < manager->dragons.size(); ++i) {
    EXPECT_EQ(manager->dragons[i]->Name(), "IslandDog" + std::to_string(i + 1));
    EXPECT_NE(manager->dragons[i]->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_NE(manager->dragons[i]->GetComponent<engine::Animator>(), nullptr);
  }
  Catalogue({{1, true}});
  // Dog 1 is owned, yet Initialize alone shows nobody; showing is left to ManageDragonsByCost.
  island->dragonStateController->Initialize();
  EXPECT_TRUE(ShownIds().empty());
}

// At most three dogs are shown. With 1 to 6 owned and 1 in use, the choice runs down from 6 and
// stops at 4. When no other owned dog is left, dog 1 is shown, even if it is not owned and dog 2
// is the one in use, as the last case has it.
TEST_F(IslandDogsTest, TheHighestOwnedDogsOtherThanTheOneInUseAreShown) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> catalogue;
    int inUse;
    std::set<int> shown;
  };
  const Case cases[] = {
      {"only the dog in use", {{1, true}, {2, false}, {3, false}}, 1, {1}},
      {"five besides the one in use", {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, false}}, 1, {4, 5, 6}},
      {"the one in use is skipped", {{1, true}, {2, true}, {3, true}}, 3, {1, 2}},
      {"none owned", {{1, false}, {2, false}}, 2, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Catalogue(c.catalogue);
    DatabaseManager::SetInt("DogUseKey", c.inUse);
    manager->Initialize();
    manager->ManageDragonsByCost();
    EXPECT_EQ(ShownIds(), c.shown);
    EXPECT_EQ(manager->totalDragonsOnScreen, int(c.shown.size()));
    manager->DeactivateDragons();
    EXPECT_TRUE(ShownIds().empty());
  }
}

TEST_F(IslandDogsTest, ASecondVisitRestartsTheShownDogsWithoutDoublingTheirRoutines) {
  Catalogue({{1, true}, {2, true}, {3, true}});
  DatabaseManager::SetInt("DogUseKey", 1);
  manager->Initialize();
  manager->ManageDragonsByCost();
  Run(3.0);
  const std::size_t routines = Frames().RoutineCount();
  for (int visit = 0; visit < 3; ++visit) {
    manager->ManageDragonsByCost();
    Run(0.2);
  }
  // Two dogs are shown, so the margin allows one extra routine for each. Three visits that each
  // left the old routines running would add at least six.
  EXPECT_LE(Frames().RoutineCount(), routines + 2);
  EXPECT_EQ(ShownIds(), (std::set<int>{2, 3}));
}

TEST_F(IslandDogsTest, BehavioursCycleThroughTakeOffFlightAndLanding) {
  Catalogue({{1, true}, {2, true}});
  DatabaseManager::SetInt("DogUseKey", 1);
  manager->Initialize();
  // Dog 1 is in use, so dog 2 is the only one shown and the only one to take these forced draws.
  engine::Random::ForceInts({2, 0});  // fly; then the first destination
  manager->ManageDragonsByCost();
  DragonBehaviorHandler* dog = manager->dragons[1]->GetComponent<DragonBehaviorHandler>();
  EXPECT_EQ(dog->_animatorComp->GetInteger("dragonState"), 7);
  Run(2.7);  // a climb of 20 steps of 0.1 after half a second
  EXPECT_TRUE(dog->isFlying);
  EXPECT_FLOAT_EQ(dog->navAgent->baseOffset, dog->dragonHeightToFly);
  // The value 7 from the start of the climb gives way to 3 once the dog is up. The climb takes 2.5
  // s in all, which leaves 0.2 s to spare.
  EXPECT_EQ(dog->_animatorComp->GetInteger("dragonState"), 3);
  EXPECT_TRUE(dog->isMoving);
  // Idle after flight lands first.
  engine::Random::ClearForced();
  dog->DragonIdle();
  Run(2.7);
  EXPECT_FALSE(dog->isFlying);
  EXPECT_FLOAT_EQ(dog->navAgent->baseOffset, dog->dragonHeightOnGround);
  EXPECT_EQ(dog->_animatorComp->GetInteger("dragonState"), 0);
}

// There are six points, so 6 is the first index past the end. The message must name the list,
// which tells a maintainer which one was too short.
TEST_F(IslandDogsTest, ABadDestinationIndexIsAnErrorNamingTheList) {
  try {
    manager->GetDestination(6);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("destinationPoints"), std::string::npos);
  }
}

}  // namespace
