// The farm dog and its cave on a small farm: the cave and anchors as the scene builds them,
// the factory and flock of the farm fixture. Draws are forced where a path depends on them.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/DatabaseManager.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonController.h"
#include "game/farm/LittleDragonPositions.h"
#include "game/farm/LittleDragonTap.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/FarmScene.h"
#include "game/farm/TutorialSheepController.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

// Adds the cave and its positions to the farm. Tests that loop over cases call TearDown and SetUp
// themselves, so pointers such as cave, flock and positions are replaced for each case and must
// not be carried from one to the next.
class FarmDogTest : public FarmFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the world and the IsoRef that the scene
    // struct below takes.
    FarmFixture::SetUp();
    MakeFactory();
    FarmScene scene{world->transform(), isoRef};
    cave = dogs_scene::BuildCave(scene);
    Game().littleDragonCaveController = cave;
    positions = engine::GameObject::Find(LittleDragonController::kPositionsObject)->GetComponent<LittleDragonPositions>();
  }

  // Reads the cave's handle on each call, so after a change it gives the new dog, and null while
  // none is out. A test that has to follow one particular dog keeps its own handle.
  LittleDragonController* Dog() const { return cave->activeDragonController.Get(); }
  std::string DogName() const { return Dog() ? Dog()->gameObject()->Name() : ""; }
  static glm::vec3 At(const engine::Handle<engine::Transform>& t) { return t->position(); }

  // Brings the dog of that order out and lets it reach the cave front and turn idle.
  LittleDragonController* DogAtCaveFront(int order = 1) {
    Game().IsTutorialMode = true;  // out at once
    cave->UseDragon(order);
    // The flag covers the choice alone, so that the walk out and what follows run outside the
    // tutorial.
    Game().IsTutorialMode = false;
    RunUntil([&] { return Dog() && Dog()->dragonState == DragonState::Idle; }, 10.0);
    // With the timer paused the dog would stay idle; clearing it lets the state time run out.
    Dog()->pauseStateMachineTimer = false;
    return Dog();
  }

  // Frames until `done` holds or `seconds` pass; false on the time limit.
  template <class F>
  bool RunUntil(F done, double seconds) {
    // Time is counted in frames of 1/30 s, so 1.5 seconds allow 45 frames. The condition is tested
    // before each frame and once more after the last.
    for (int i = 0; i < int(seconds * 30); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The targets the dog steers to, each once, from now until it is gone or `seconds` pass.
  std::vector<glm::vec3> TargetsUntilHome(double seconds) {
    // A handle turns false when its dog is destroyed, which ends the loop; a raw pointer could not
    // show that.
    engine::Handle<LittleDragonController> dog = Dog();
    std::vector<glm::vec3> targets;
    for (int i = 0; i < int(seconds * 30) && dog; ++i) {
      // A target is compared with the last one stored, so a return to an earlier place is listed
      // again, and a target that moves during a chase adds an entry per change. The target held at
      // the call is the first entry.
      if (targets.empty() || glm::distance(targets.back(), dog->dragonTargetPosition) > 1e-3f)
        targets.push_back(dog->dragonTargetPosition);
      Frame();
    }
    return targets;
  }

  bool Contains(const std::vector<glm::vec3>& targets, const glm::vec3& p) const {
    for (const glm::vec3& t : targets)
      if (glm::distance(t, p) < 1e-3f) return true;
    return false;
  }

  LittleDragonCaveController* cave = nullptr;
  LittleDragonPositions* positions = nullptr;
};

TEST_F(FarmDogTest, FirstChoiceStartsTheDogAtOnceInTheTutorialAndThreeSecondsLaterOtherwise) {
  struct Case {
    bool tutorial;
    double startsAfter;
  };
  for (const Case c : {Case{true, 0.0}, Case{false, 3.0}}) {
    SCOPED_TRACE(c.tutorial);
    // The framework has already run SetUp once, so each case tears that farm down first. A new
    // cave is needed because the three second wait applies to its first choice.
    TearDown();
    SetUp();
    // TearDown destroys the GameController, so the flag has to be set after SetUp.
    Game().IsTutorialMode = c.tutorial;
    // The dog house calls the cave 1.6 s after the load.
    cave->Invoke([&] { cave->UseDragon(cave->selectedIndex); }, 1.6f);
    // Outside the tutorial this is 1.6 + 3.0 = 4.6 s: no dog may be out at 4.5 s and one must be
    // at 4.7 s.
    const double expected = 1.6 + c.startsAfter;
    Run(expected - 0.1);
    EXPECT_EQ(cave->FarmDogCount(), 0);
    Run(0.2);
    ASSERT_EQ(cave->FarmDogCount(), 1);
    EXPECT_EQ(DogName(), "Dog1(Clone)");
    EXPECT_EQ(Dog()->dragonState, DragonState::ComeToCaveFront);
    // It walks to the cave front and idles there; in the tutorial it stays idle until woken.
    ASSERT_TRUE(RunUntil([&] { return Dog()->dragonState == DragonState::Idle; }, 8.0));
    EXPECT_LT(glm::distance(Dog()->transform()->position(), At(positions->caveFront)), 0.6f);
    EXPECT_EQ(Dog()->pauseStateMachineTimer, c.tutorial);
    EXPECT_EQ(Dog()->canChangeDragon, true);
    Run(12.0);
    EXPECT_EQ(Dog()->dragonState == DragonState::Idle, c.tutorial);
  }
}

TEST_F(FarmDogTest, ChoicesWhileTheFirstStartWaitsMakeOneDogOfTheLastChoice) {
  cave->UseDragon(1);
  Run(1.0);
  cave->UseDragon(4);
  cave->UseDragon(3);
  // Now 3.5 s have passed since the first choice but 2.5 s since the later ones, so the dog is out
  // only if those did not restart the wait.
  Run(2.5);
  ASSERT_EQ(cave->FarmDogCount(), 1);
  EXPECT_EQ(DogName(), "Dog3(Clone)");
  // Long enough for a second start to show, had either later choice begun a wait of its own.
  Run(6.0);
  EXPECT_EQ(cave->FarmDogCount(), 1);
  EXPECT_FALSE(cave->requestToChangeDragon);
}

TEST_F(FarmDogTest, AnOrderBeyondTheTemplatesTakesTheLastAndTheSavedChoiceIsRead) {
  DatabaseManager::SetInt("DogUseKey", 7);
  // Initialize reads the saved choice, so the key has to be stored before this call.
  cave->Initialize();
  EXPECT_EQ(cave->selectedIndex, 7);
  Game().IsTutorialMode = true;
  cave->UseDragon(99);
  EXPECT_EQ(DogName(), "Dog20(Clone)");
}

// A choice made in each state sends the dog home by its own way; the new dog comes out at
// once when the old one is in the cave, and never are two dogs out.
TEST_F(FarmDogTest, AnotherChoiceInEveryStateSendsTheDogHomeAndBringsTheChosenOneOut) {
  enum class Put { WalkingOut, Idle, Walking, Flying, Sleeping, Climbing, Chasing };
  struct Case {
    Put put;
    const char* name;
    // The waypoints expected among the dog's targets on its way home; the cave itself is expected
    // in every case. Only the dog taken from a chase passes the fly centre.
    bool viaDoor, viaFlyCenter;
  };
  const Case cases[] = {
      {Put::WalkingOut, "walking out", true, false}, {Put::Idle, "idle", true, false},
      {Put::Walking, "walking", true, false},        {Put::Flying, "flying", true, false},
      {Put::Sleeping, "sleeping", true, false},      {Put::Climbing, "climbing", true, false},
      {Put::Chasing, "chasing", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.put == Put::WalkingOut) {
      Game().IsTutorialMode = true;
      cave->UseDragon(1);
      Game().IsTutorialMode = false;
      Run(0.5);
      ASSERT_EQ(Dog()->dragonState, DragonState::ComeToCaveFront);
    } else {
      DogAtCaveFront();
    }
    LittleDragonController* dog = Dog();
    engine::Random::ForceInts({1, 3, 2, 1});  // walk legs stay near the cave
    switch (c.put) {
      case Put::Walking: dog->DragonWalk(); Run(1.0); break;
      case Put::Flying: dog->DragonFly(); Run(1.0); break;
      case Put::Sleeping: dog->DragonSleep(); break;
      // After 0.3 s the climb must still be going on; the assertion keeps the case from silently
      // testing plain flight.
      case Put::Climbing: dog->DragonTakeOff(); Run(0.3); ASSERT_TRUE(dog->isTakingOff); break;
      case Put::Chasing:
        dog->DragonFly();
        flock->CreateSheep();
        ASSERT_TRUE(RunUntil([&] { return dog->isChasingDelver; }, 3.0));
        break;
      default: break;
    }
    // Draws left over from the set-up would otherwise be used up on the way home.
    engine::Random::ClearForced();
    engine::Handle<LittleDragonController> old = dog;
    cave->UseDragon(2);
    EXPECT_TRUE(cave->requestToChangeDragon);
    const std::vector<glm::vec3> targets = TargetsUntilHome(90.0);
    // The message reads the raw pointer, which is sound because it is built only on failure, when
    // the handle still holds the dog.
    ASSERT_FALSE(old) << "still out in state " << DragonStateName(dog->dragonState);
    EXPECT_TRUE(Contains(targets, At(positions->dragonCave)));
    EXPECT_EQ(Contains(targets, At(positions->caveDoorPosition)), c.viaDoor);
    EXPECT_EQ(Contains(targets, At(positions->flyCenterPosition)), c.viaFlyCenter);
    // The target loop stops after the frame in which the old dog went, so the new one has to be
    // out by that same frame.
    ASSERT_EQ(cave->FarmDogCount(), 1);
    EXPECT_EQ(DogName(), "Dog2(Clone)");
    EXPECT_EQ(Dog()->dragonState, DragonState::ComeToCaveFront);
    EXPECT_FALSE(cave->requestToChangeDragon);
  }
}

TEST_F(FarmDogTest, ASleepingDogWaitsThreeSecondsThenWalksHomeAreaByArea) {
  LittleDragonController* dog = DogAtCaveFront();
  // Fixes the starting area: from area 2 the way home leads through areas 1 and 0, then the door
  // and the cave.
  dog->walkAreaIndex = 2;
  dog->DragonSleep();
  engine::Handle<LittleDragonController> old = dog;
  const glm::vec3 before = dog->transform()->position();
  cave->UseDragon(2);
  // Just short of the three second wait, so the dog must not have moved yet.
  Run(2.8);
  EXPECT_LT(glm::distance(dog->transform()->position(), before), 1e-3f);
  // Recording begins while the dog still waits, so area 1 must already be its target by then; a
  // leftover target would appear as an extra first entry.
  const std::vector<glm::vec3> targets = TargetsUntilHome(60.0);
  ASSERT_FALSE(old);
  const std::vector<glm::vec3> expected = {At(positions->walkCenterPosition[1]), At(positions->walkCenterPosition[0]),
                                           At(positions->caveDoorPosition), At(positions->dragonCave)};
  ASSERT_EQ(targets.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_LT(glm::distance(targets[i], expected[i]), 1e-3f) << i;
}

TEST_F(FarmDogTest, ChoosingOnTheWayHomeOnlyChangesWhichDogComesOut) {
  DogAtCaveFront();
  cave->UseDragon(2);
  Run(0.2);
  cave->UseDragon(5);
  cave->UseDragon(6);
  ASSERT_TRUE(RunUntil([&] { return DogName() == "Dog6(Clone)"; }, 30.0));
  EXPECT_EQ(cave->FarmDogCount(), 1);
  // Choosing the dog that is out sends it home and brings it out again.
  ASSERT_TRUE(RunUntil([&] { return Dog()->canChangeDragon; }, 10.0));
  // Both dogs are called Dog6(Clone), so the name cannot show the change; the emptied handle can.
  engine::Handle<LittleDragonController> first = Dog();
  cave->UseDragon(6);
  ASSERT_TRUE(RunUntil([&] { return !first && Dog(); }, 30.0));
  EXPECT_EQ(DogName(), "Dog6(Clone)");
}

TEST_F(FarmDogTest, TheStateChangerGoesToTheDrawnState) {
  struct Case {
    const char* name;
    DragonState from;
    bool chasePending;
    int draw;
    DragonState to;
  };
  // The same draw means different things by state: 1 leads from idle to walking, from walking to
  // idle and from flying to walking. A pending chase overrides the draw, as in the walking case
  // where 3 would otherwise mean sleep.
  const Case cases[] = {
      {"idle to walk", DragonState::Idle, false, 1, DragonState::WanderWalk},
      {"idle to take-off", DragonState::Idle, false, 0, DragonState::TakeOff},
      {"idle, chase pending", DragonState::Idle, true, 1, DragonState::TakeOff},
      {"walk to take-off", DragonState::WanderWalk, false, 0, DragonState::TakeOff},
      {"walk to idle", DragonState::WanderWalk, false, 1, DragonState::Idle},
      {"walk on", DragonState::WanderWalk, false, 2, DragonState::WanderWalk},
      {"walk to sleep", DragonState::WanderWalk, false, 3, DragonState::Sleeping},
      {"walk, chase pending", DragonState::WanderWalk, true, 3, DragonState::TakeOff},
      {"fly on", DragonState::WanderFly, false, 0, DragonState::WanderFly},
      {"fly to walk", DragonState::WanderFly, false, 1, DragonState::WanderWalk},
      {"sleep to idle", DragonState::Sleeping, false, 1, DragonState::Idle},
      {"sleep, chase pending", DragonState::Sleeping, true, 2, DragonState::TakeOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LittleDragonController* dog = DogAtCaveFront();
    engine::Random::ForceInts({1, 1});  // the set-up draws of a walk leg
    if (c.from == DragonState::WanderWalk) dog->DragonWalk();
    if (c.from == DragonState::WanderFly) dog->DragonFly();
    if (c.from == DragonState::Sleeping) dog->DragonSleep();
    // The changer must take the case's own draw, not one left over from entering the state.
    engine::Random::ClearForced();
    dog->isStartChasing = c.chasePending;
    engine::Random::ForceInts({c.draw});
    dog->DragonStateChanger();
    engine::Random::ClearForced();
    // Names are compared instead of enum values so that a failure prints readable states.
    EXPECT_EQ(DragonStateName(dog->dragonState), DragonStateName(c.to));
  }
}

TEST_F(FarmDogTest, RunningSheepAreChasedAfterATakeOffAndTheChaseEndsWhenNoneRun) {
  struct Case {
    bool tutorial;
    float climb;
  };
  for (const Case c : {Case{false, 12.0f}, Case{true, 8.0f}}) {
    SCOPED_TRACE(c.tutorial);
    TearDown();
    SetUp();
    LittleDragonController* dog = DogAtCaveFront();
    Game().IsTutorialMode = c.tutorial;
    if (c.tutorial) dog->StartChasingDelverinTutorial();
    // Taken before the take-off, since the climb is measured from the height where the dog stood.
    const float groundY = dog->transform()->position().y;
    engine::Component* sheep = nullptr;
    engine::Transform* sheepBody = nullptr;
    if (c.tutorial) {
      // The tutorial flock's sheep is made by hand: the dog finds it through activeSheepList and
      // follows its body, so both have to be set.
      engine::GameObject* s = engine::GameObject::Create("TutorialSheep", world->transform());
      auto* tutorialSheep = s->AddComponent<TutorialSheepController>();
      tutorialSheep->body = engine::GameObject::Create("Body", s->transform())->transform();
      tutorialFlock->activeSheepList.push_back(tutorialSheep);
      sheep = tutorialSheep;
      sheepBody = tutorialSheep->body.Get();
    } else {
      flock->CreateSheep();
      ASSERT_FALSE(flock->activeSheepList.empty());
      sheep = flock->activeSheepList.back();
      sheepBody = flock->activeSheepList.back()->body.Get();
    }
    ASSERT_TRUE(RunUntil([&] { return dog->isStartChasing; }, 1.5));
    EXPECT_FALSE(dog->isMoving);  // it stops first
    ASSERT_TRUE(RunUntil([&] { return dog->dragonState == DragonState::TakeOff; }, 2.5));
    EXPECT_NEAR(dog->dragonTargetPosition.y - groundY, c.climb, 0.2f);
    ASSERT_TRUE(RunUntil([&] { return dog->isChasingDelver; }, 6.0));
    // The dog follows the transform of the sheep's body, not that of its root object.
    EXPECT_EQ(dog->delver.Get(), sheepBody);
    EXPECT_EQ(dog->dragonState, DragonState::WanderFly);
    EXPECT_EQ(dog->dragonAnimator->speed, 0.5f);
    EXPECT_EQ(Game().tutorialController->dogCameUp, c.tutorial);
    // A tap during the chase only barks.
    const float speed = dog->dragonSpeed;
    dog->LittleDragonTap();
    EXPECT_EQ(dog->dragonSpeed, speed);
    // The sheep enters its house; none runs: the dog flies on in circles.
    sheep->gameObject()->SetActive(false);
    if (c.tutorial) tutorialFlock->activeSheepList.clear();
    else flock->activeSheepList.clear();
    ASSERT_TRUE(RunUntil([&] { return !dog->isChasingDelver; }, 1.5));
    EXPECT_EQ(dog->dragonState, DragonState::WanderFly);
    EXPECT_GE(dog->stateTimeRemaining, 15.0f);
    EXPECT_EQ(dog->dragonAnimator->speed, 1.0f);
    EXPECT_TRUE(dog->dragonStateMachineRoutine);
  }
}

TEST_F(FarmDogTest, ALandingDogChasesOnlyOnceDown) {
  LittleDragonController* dog = DogAtCaveFront();
  dog->DragonFly();
  // Starting 9 units higher makes the landing last long enough for sheep checks to fall within it.
  dog->transform()->SetPosition(dog->transform()->position() + glm::vec3(0, 9, 0));
  engine::Random::ForceInts({1, 1, 1});  // the changer lands it in a walk area
  dog->DragonStateChanger();
  engine::Random::ClearForced();
  ASSERT_TRUE(dog->isDragonLanding);
  flock->CreateSheep();
  int landingFrames = 0;
  // The limit of 900 frames, or 30 seconds, keeps a landing that does not end from hanging the
  // test.
  while (dog->isDragonLanding && landingFrames < 30 * 30) {
    Frame();
    ++landingFrames;
    ASSERT_FALSE(dog->isStartChasing) << "frame " << landingFrames;
  }
  EXPECT_GT(landingFrames, 30);  // it was still landing when the sheep checks came
  EXPECT_TRUE(RunUntil([&] { return dog->isStartChasing; }, 1.5));
}

TEST_F(FarmDogTest, TapsReactByState) {
  struct Case {
    const char* name;
    DragonState state;
    int tap;           // "dragonTap" after the tap
    float stateTime;   // state time after the tap (< 0: unchanged)
    bool stopsMoving;
  };
  // Each row gives the reaction and the state time left: a tap on a sleeping dog sets the time to
  // 0 and plays no reaction, while -1 in the flying row means the time must stay as it was.
  const Case cases[] = {
      {"idle", DragonState::Idle, 2, 3.0f, false},
      {"walking", DragonState::WanderWalk, 1, 4.5f, true},
      {"flying", DragonState::WanderFly, 3, -1.0f, false},
      {"sleeping", DragonState::Sleeping, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LittleDragonController* dog = DogAtCaveFront();
    if (c.state == DragonState::WanderWalk) dog->DragonWalk();
    if (c.state == DragonState::WanderFly) dog->DragonFly();
    if (c.state == DragonState::Sleeping) dog->DragonSleep();
    const float before = dog->stateTimeRemaining;
    const float speed = dog->dragonSpeed;
    // This press goes through the tap component, so its link to the controller is tested too; the
    // second tap below calls the controller directly.
    dog->gameObject()->GetComponent<LittleDragonTap>()->OnPress(glm::vec3(0.0f));
    EXPECT_EQ(dog->dragonAnimator->GetInteger("dragonTap"), c.tap);
    EXPECT_FLOAT_EQ(dog->stateTimeRemaining, c.stateTime < 0 ? before : c.stateTime);
    if (c.stopsMoving) {
      EXPECT_FALSE(dog->isMoving);
    }
    if (c.state == DragonState::WanderFly) {
      EXPECT_FLOAT_EQ(dog->dragonSpeed, speed * 1.8f);
      // The boost has to be over after 1.1 s, with the speed back at dragonFlySpeed and the
      // reaction reset.
      Run(1.1);
      EXPECT_FLOAT_EQ(dog->dragonSpeed, dog->dragonFlySpeed);
      EXPECT_EQ(dog->dragonAnimator->GetInteger("dragonTap"), 0);
    } else {
      // A second tap while the reaction plays is ignored.
      dog->stateTimeRemaining = 2.0f;
      // The 2.0 set before this differs from the 3, 4.5 and 0 of the table, so a second reaction
      // would show as a changed time.
      dog->LittleDragonTap();
      EXPECT_FLOAT_EQ(dog->stateTimeRemaining, 2.0f);
    }
  }
}

TEST_F(FarmDogTest, AShortWalkAreaListIsAnErrorNamingIt) {
  LittleDragonController* dog = DogAtCaveFront();
  // One entry is left, so index 0 stays valid while index 2 is out of range.
  positions->walkCenterPosition.resize(1);
  // The error is caught by hand because its text is checked as well as its type: it has to name
  // the list that is too short.
  try {
    dog->WalkAreaCenter(2);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("walkCenterPosition"), std::string::npos);
  }
  EXPECT_NO_THROW(dog->WalkAreaCenter(0));
}

}  // namespace
