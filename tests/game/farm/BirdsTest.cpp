/*
 * Drives the bird spawner through its whole cycle: timers, reward draws, flight, taps, falling
 * gifts, crediting and pooling. Most tests take the spawner from the fixture, force the random
 * draws or raise a game event, run frames, and then read the spawner's public fields, the
 * currencies or the recorded analytics. Forced draws are consumed in the order the code asks for
 * them, so their order in each test follows the order of the draws. State that the spawner reads
 * at creation is set before Spawner() is called.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/ResearchModels.h"
#include "engine/core/Screen.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/DroneController.h"
#include "game/farm/DroneIsoRef.h"
#include "game/farm/DroneParticleController.h"
#include "game/farm/GiftController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "engine/physics/Collider.h"
#include "game/offers/BoostModel.h"
#include "game/progression/ResearchController.h"
#include "tests/game/farm/BirdsFixture.h"

namespace {

using Kind = DroneType;

class BirdsTest : public BirdsFixture {};

// Rewards: the kind of gift by the first draw, then its row or amount, then every factor.
TEST_F(BirdsTest, RewardDrawsByOddsRowsAndFactors) {
  struct Case {
    const char* what;
    Kind kind;
    int a, b;  // the kind draw, then b (premium) or c (cash)
    double farmValue;
    RewardType type;
    double amount;
  };
  // Premium rows are reached by summing chances: 60 passes the first row's 50 but not 50 + 30 =
  // 80, so the second row's 2 is given. On a farm worth 1000, huge is 10% or 100, medium 1% or 10,
  // and small 0.1% or 1. A farm worth 50 would give 0.05, which is raised to 1.
  const std::vector<Case> cases = {
      {"premium, second row", Kind::Drone, 4, 60, 1000, RewardType::GoldenWool, 2},
      {"premium, no row reached gives 1", Kind::Drone, 4, 95, 1000, RewardType::GoldenWool, 1},
      {"eagle premium list", Kind::EliteDrone, 1, 10, 1000, RewardType::GoldenWool, 2},
      {"builder at the wool level's position", Kind::Drone, 5, 0, 1000, RewardType::builderOrbs, 3},
      {"eagle builder", Kind::EliteDrone, 14, 0, 1000, RewardType::builderOrbs, 9},
      {"cash huge", Kind::Drone, 15, 4, 1000, RewardType::Cash, 100},
      {"cash medium", Kind::Drone, 50, 5, 1000, RewardType::Cash, 10},
      {"cash small", Kind::Drone, 99, 30, 1000, RewardType::Cash, 1},
      {"cash under 1 becomes 1", Kind::Drone, 99, 99, 50, RewardType::Cash, 1},
  };
  DroneIsoController& birds = Spawner();
  for (const Case& c : cases) {
    // The spawner already exists here, so the amounts hold only if the farm value is read at the
    // time of the draw.
    GameController::SharedInstance().levelProgressionController->farmValue = c.farmValue;
    // Drops any draw that the previous case left unused, which would otherwise shift this case's
    // pair.
    engine::Random::ClearForced();
    engine::Random::ForceInts({c.a, c.b});
    const auto reward = birds.DrawReward(c.kind);
    EXPECT_EQ(reward.type, c.type) << c.what;
    EXPECT_NEAR(reward.amount, c.amount, 1e-4) << c.what;
  }
}

TEST_F(BirdsTest, FactorsApplyPerKindAndEasterOnlyToStorks) {
  struct Case {
    Kind kind;
    bool easter;
    double expected;  // a huge cash gift of 100 before the factors
  };
  // The totals are 600 for a plain stork, 900 for a stork at Easter and 1000 for an eagle at
  // Easter, which gets its own event multiplier of 5 and no 1.5.
  const std::vector<Case> cases = {
      {Kind::Drone, false, 100 * 2 * 3}, {Kind::Drone, true, 100 * 2 * 1.5 * 3}, {Kind::EliteDrone, true, 100 * 2 * 5}};
  for (const Case& c : cases) {
    Configs::kEasterEnabled = c.easter;
    DroneIsoController& birds = Spawner();
    // The spawner is shared by all three cases, so it is set up again under the new Easter flag.
    // The factors are assigned afterwards so that this call cannot overwrite them.
    birds.CreateDrones();
    birds.droneRewardFactor = 2;
    birds.strokeRewardEventMultiplier = 3;
    birds.eagleRewardEventMultiplier = 5;
    // The eagle's huge chance is 5 too: c = 0 is huge for both rows.
    engine::Random::ForceInts({50, 0});
    EXPECT_DOUBLE_EQ(birds.DrawReward(c.kind).amount, c.expected);
  }
  // The flag is global and the fixture does not restore it, so leaving it on would change later
  // tests.
  Configs::kEasterEnabled = false;
}

// With chances that add up to less than one whole, the cash draw takes c = 0: the small one.
TEST_F(BirdsTest, CashDrawWithChancesBelowOneTakesTheSmallAmount) {
  auto row = Row(1, 20, 30);
  row->CashRewardHugeProbability = row->CashRewardMediumProbability = row->CashRewardSmallProbability = 0.3f;
  GameController::SharedInstance().levelProgressionController->farmValue = 100000;
  DroneIsoController& birds = Spawner();
  // Replaces only the stork row in use; the tables keep their normal chances.
  birds.droneData = row;
  // One forced value is enough: 99 selects cash, and the second draw is not made with these
  // chances.
  engine::Random::ForceInts({99});
  const auto reward = birds.DrawReward(Kind::Drone);
  EXPECT_EQ(reward.type, RewardType::Cash);
  // The small share gives 100, well apart from the 1000 and 10000 that medium and huge would give.
  EXPECT_NEAR(reward.amount, 100000 * 0.1 / 100.0, 1e-3);
}

// The bonus-supply research sets the factor (the last entry listed wins) and is heard again
// when its channel fires.
TEST_F(BirdsTest, ResearchSetsTheRewardFactorAndIsHeardAgain) {
  auto* research = engine::GameObject::Create("ResearchCenter")->AddComponent<ResearchController>();
  // Attached before the spawner is created, so the spawner can find the research and listen to its
  // channel.
  GameController::SharedInstance().isoController->researchController = research;
  DroneIsoController& birds = Spawner();
  EXPECT_FLOAT_EQ(birds.droneRewardFactor, 1.0f);
  auto row = std::make_shared<ResearchData>();
  row->researchType = static_cast<int>(RESEARCH_TYPE::BonusSupplyRewardsChance);
  row->factor = 10;
  // Both entries share a factor of 10. The last one gives 1 + 3 * 10 / 100 = 1.3, while the first
  // would give 1.1 and adding both would give 1.4.
  test_support::SetResearch(research->epicResearchesDict, {std::make_shared<ResearchModel>(row, 1), std::make_shared<ResearchModel>(row, 3)});
  ResearchController::BonusSupplyRewardsChanceEvent.Raise();
  EXPECT_FLOAT_EQ(birds.droneRewardFactor, 1.3f);
}

TEST_F(BirdsTest, TutorialModeHoldsTheTimersAndTheyResumeAfter) {
  GameController& gc = GameController::SharedInstance();
  // Set before the spawner exists, so its timers are held from their first frame.
  gc.IsTutorialMode = true;
  DroneIsoController& birds = Spawner();
  Run(5);
  gc.IsTutorialMode = true;
  // A minute is twice the stork's longest wait of 30 s, so a timer that was not held would have
  // sent a bird by now.
  Run(60);
  EXPECT_FLOAT_EQ(birds.timePassedDrone, 0.0f);
  EXPECT_FLOAT_EQ(birds.timePassedEliteDrone, 0.0f);
  EXPECT_EQ(birds.FlyingCount(), 0);
  gc.IsTutorialMode = false;
  Run(2);
  EXPECT_NEAR(birds.timePassedDrone, 2.0f, 0.1f);
  // With the 2 s before it this makes 32 s, past the longest stork wait, so a bird is due whatever
  // interval was drawn.
  Run(30);
  EXPECT_GE(birds.FlyingCount(), 1);
}

// A tap drops the gift once; the gift lands and credits; the hit, the mission unit and the
// analytics event come once per bird however often it is tapped.
TEST_F(BirdsTest, TapsDropOnceAndCountOnePerBird) {
  struct Case {
    Kind kind;
    const char* event;
    RewardType type;
    double quantity;
    double credited;
  };
  const std::vector<Case> cases = {{Kind::Drone, "Stork", RewardType::Cash, 40, 40},
                                   {Kind::EliteDrone, "Eagle", RewardType::GoldenWool, 2.5, 2},
                                   {Kind::Drone, "Stork", RewardType::GoldenWool, 3.5, 4},
                                   {Kind::EliteDrone, "Eagle", RewardType::builderOrbs, 7, 7}};
  int missionUnits = 0;
  // The handler refers to a local counter; the fixture's teardown clears the channel once the test
  // is over.
  MissionEvents::GetXDronesEvent.Subscribe([&](double units) { missionUnits += static_cast<int>(units); });
  DroneIsoController& birds = Spawner();
  int hits = 0;
  for (const Case& c : cases) {
    // Events and credited gifts are cleared for each bird so that they can be checked as exactly
    // one. The hit count and mission units are left to build up and are compared with the running
    // total.
    sink->events.clear();
    birds.creditedGifts.clear();
    birds.GenerateDrone(c.kind);
    // A new bird is added at the back of the active list.
    DroneController* bird = birds.activeDroneList.back().Get();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->gameObject()->Name(), c.event);
    // Overwrites the randomly drawn gift before the tap, so the credited amount is known.
    bird->giftController->SetReward(c.type, c.quantity, c.kind);
    Run(0.5);
    // Balances are read before the first tap, so the differences below cover this bird's gift.
    const double cash = currencies->TotalCash(), wool = currencies->GoldenWool(), orbs = currencies->BuilderOrbs();
    bird->OnPress();
    Run(0.1);
    bird->OnPress();  // a second tap inside the jolt
    Run(0.5);
    bird->OnPress();  // and one after it
    // Leaves time for the gift to fall, land and be credited; the tap itself does not pay out.
    Run(6);
    ++hits;
    EXPECT_EQ(birds.droneHitCount, hits);
    // The count is also saved in preferences, and the two must stay in step.
    EXPECT_EQ(DatabaseManager::GetInt(std::string(Constants::DroneHitKey), 0), hits);
    EXPECT_EQ(EventsNamed(c.event), 1) << c.event;
    ASSERT_EQ(birds.creditedGifts.size(), 1u);
    EXPECT_DOUBLE_EQ(birds.creditedGifts[0].amount, c.credited);
    if (c.type == RewardType::Cash) { EXPECT_DOUBLE_EQ(currencies->TotalCash() - cash, c.credited); }
    if (c.type == RewardType::GoldenWool) { EXPECT_DOUBLE_EQ(currencies->GoldenWool() - wool, c.credited); }
    if (c.type == RewardType::builderOrbs) { EXPECT_GE(currencies->BuilderOrbs() - orbs, c.credited); }
  }
  EXPECT_EQ(missionUnits, hits);
  // The three feather bursts are used in turn: six eagle taps end on the last.
  EXPECT_EQ(isoRef->droneIsoRef->droneParticleController->particleCount, 2);
}

TEST_F(BirdsTest, GoldenWoolRoundsHalvesToEven) {
  // Ordinary rounding would turn 2.5 into 3 and 0.5 into 1. Here a half goes to the even
  // neighbour, so a gift of 0.5 wool credits nothing. Cash is not rounded and keeps its fraction.
  const std::vector<std::pair<double, double>> cases = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {0.5, 0}};
  for (auto [q, credited] : cases) EXPECT_DOUBLE_EQ(GiftController::CreditedAmount(RewardType::GoldenWool, q), credited);
  EXPECT_DOUBLE_EQ(GiftController::CreditedAmount(RewardType::Cash, 2.5), 2.5);
}

TEST_F(BirdsTest, ABirdWhoseGiftFellDropsNothingMore) {  DroneIsoController& birds = Spawner();
  birds.GenerateDrone(Kind::Drone);
  DroneController* bird = birds.activeDroneList.back().Get();
  bird->OnPress();
  // No frame has run since the press, so the gift leaves the bird within the call itself and not
  // at the end of the jolt.
  EXPECT_FALSE(bird->CarriesGift());
  const int before = birds.droneHitCount;
  // Calls the drop directly, past the tap handling, to show that the drop refuses a second gift by
  // itself.
  bird->DropGift();
  EXPECT_EQ(birds.droneHitCount, before);
}

TEST_F(BirdsTest, BoostDrawsTheEagleFromItsBoostRangeAndLeavesStorks) {
  DroneIsoController& birds = Spawner();
  // Kept from before the boost, since a new stork draw would almost surely give another value.
  const float stork = birds.timeToSpawnDrone;
  BoostModel on(BoostType::UnlimitedBirds, true);
  EventManager::DoFireUnlimitedBirdsBoostNotification(on);
  EXPECT_TRUE(birds.unlimitedBirds);
  EXPECT_GE(birds.timeToSpawnEliteDrone, 3.0f);
  EXPECT_LE(birds.timeToSpawnEliteDrone, 4.0f);
  EXPECT_FLOAT_EQ(birds.timeToSpawnDrone, stork);
  // During the boost eagles start at the spawn points.
  engine::Random::ForceInts({1});
  birds.GenerateDrone(Kind::EliteDrone);
  DroneController* eagle = birds.activeDroneList.back().Get();
  EXPECT_FLOAT_EQ(eagle->transform()->position().x, birds_scene::kLeftSpawn.x);
  // The start may be spread up to 10 units along z around the spawn point; the extra 0.01 absorbs
  // float error.
  EXPECT_NEAR(eagle->transform()->position().z, birds_scene::kLeftSpawn.z, 10.01f);
  BoostModel off(BoostType::UnlimitedBirds, false);
  EventManager::DoFireUnlimitedBirdsBoostNotification(off);
  EXPECT_FALSE(birds.unlimitedBirds);
}

TEST_F(BirdsTest, EagleFrequencyChangeSetsTwoSeconds) {
  DroneIsoController& birds = Spawner();
  // Builds up 3 s on the eagle's timer, far below its normal 100 s minimum, so no eagle has come
  // yet.
  Run(3);
  // The multiplier is stored before the event is raised, because the event carries no value and
  // the listener has to read it here.
  GameController::SharedInstance().liveOpsContoller->currentMultiplier = 2;
  LiveOpsContoller::EagleFrequencyEvent.Raise();
  EXPECT_FLOAT_EQ(birds.timeToSpawnEliteDrone, 2.0f);
  EXPECT_FLOAT_EQ(birds.eagleFrequencEventMultiplier, 2.0f);
  Run(0.1);  // 3 s have passed since the last eagle already: it comes at once
  bool eagle = false;
  // An entry's bird may be gone, so the handle is tested before the type is read.
  for (auto& b : birds.activeDroneList) eagle = eagle || (b.Get() && b->type == Kind::EliteDrone);
  EXPECT_TRUE(eagle);
  // The next interval is the table's divided by the multiplier.
  EXPECT_GE(birds.timeToSpawnEliteDrone, 50.0f);
  // At level 1 the table's 100 to 120 s divided by 2 gives 50 to 60 s.
  EXPECT_LE(birds.timeToSpawnEliteDrone, 60.0f);
}

TEST_F(BirdsTest, ResetRebuildsAtTheNewLevelOnTheNextFrame) {
  DroneIsoController& birds = Spawner();
  birds.GenerateDrone(Kind::Drone);
  BoostModel on(BoostType::UnlimitedBirds, true);
  EventManager::DoFireUnlimitedBirdsBoostNotification(on);
  // A handle turns null once its object is destroyed, where a raw pointer would dangle and could
  // not be checked.
  engine::Handle<engine::GameObject> old(birds.activeDroneList.back()->gameObject());
  GameController::SharedInstance().levelProgressionController->woolLevel = 2;
  birds.Reset();
  // Reset() only asks for the rebuild; this single frame carries it out, and the flag is down
  // again afterwards.
  Run(1.0 / 30.0);
  EXPECT_FALSE(birds.reset);
  EXPECT_FALSE(birds.unlimitedBirds);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_TRUE(birds.activeDroneList.empty());
  EXPECT_EQ(birds.droneData->Level, 2);
  // Level 2 storks wait 200 to 300 s, so a value left over from level 1, at most 30, would fail.
  EXPECT_GE(birds.timeToSpawnDrone, 200.0f);
}

TEST_F(BirdsTest, BirdsArePooledPerKind) {
  DroneIsoController& birds = Spawner();
  birds.GenerateDrone(Kind::Drone);
  birds.GenerateDrone(Kind::Drone);
  ASSERT_EQ(birds.FlyingCount(), 2);
  DroneController* first = birds.activeDroneList[0].Get();
  EXPECT_NE(first, birds.activeDroneList[1].Get());
  // Ends the flight by hand, which moves the bird from the active list to the resting ones without
  // waiting for it to cross.
  first->TargetReached();
  EXPECT_EQ(birds.FlyingCount(), 1);
  EXPECT_FALSE(first->gameObject()->activeInHierarchy());  // resting birds are hidden
  // If the eagle had taken the resting stork, the next stork could not be the same object as the
  // first.
  birds.GenerateDrone(Kind::EliteDrone);  // another kind makes its own
  birds.GenerateDrone(Kind::Drone);
  EXPECT_EQ(birds.activeDroneList.back().Get(), first);
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
  // The gift is renewed on reuse, so a pooled bird can be tapped for a reward again.
  EXPECT_TRUE(first->CarriesGift());
}

TEST_F(BirdsTest, ABirdDestroyedMidFlightOrMidJoltIsHarmless) {
  DroneIsoController& birds = Spawner();
  birds.GenerateDrone(Kind::EliteDrone);
  birds.GenerateDrone(Kind::Drone);
  DroneController* eagle = birds.activeDroneList[0].Get();
  DroneController* stork = birds.activeDroneList[1].Get();
  // Starts the jolt, so the stork is destroyed in the middle of it while the eagle is destroyed in
  // plain flight.
  stork->OnPress();
  engine::Destroy(eagle->gameObject());
  engine::Destroy(stork->gameObject());
  Run(60);  // their tweens would have completed by now
  // A destroyed bird must not be put among the resting ones, from where a later spawn would pick
  // it up.
  EXPECT_EQ(birds.inActiveDroneList.size(), 0u);
  birds.GenerateDrone(Kind::Drone);  // a dead bird is never taken again
  EXPECT_NE(birds.activeDroneList.back().Get(), nullptr);
}

// Every flight crosses the scene camera's view between the HUD's bands, and starts and ends
// outside the screen's sides.
TEST_F(BirdsTest, FlightsCrossTheViewClearOfTheBands) {
  engine::Screen::Reset();
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  // The game scene's camera pose.
  cameraObject->transform()->SetPosition({400.0f, 70.0f, -8.0f});
  cameraObject->transform()->SetRotation(engine::Rotation::Euler({30.0f, -90.0f, 0.0f}));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 45.0f;
  const float h = static_cast<float>(camera->pixelHeight()), w = static_cast<float>(camera->pixelWidth());
  // The band limits are given for a screen 1920 high and scaled to the camera's real height.
  const float low = h * 560.0f / 1920.0f;  // the tab bar's band
  const float high = h * 1760.0f / 1920.0f;

  DroneIsoController& birds = Spawner();
  for (bool boost : {false, true}) {
    // Set directly and not through the boost event, which would also redraw the eagle's timer.
    birds.unlimitedBirds = boost;
    for (Kind kind : {Kind::Drone, Kind::EliteDrone}) {
      // The loops cover 32 flights: with and without boost, both kinds, both sides, two height
      // draws and both ends of the spread.
      for (int side : {1, 2}) {
        for (int height : {9, 13}) {
          for (float spread : {0.0f, 1.0f}) {
            engine::Random::ClearForced();
            // The side is drawn before the height, so the values must be queued in that order.
            engine::Random::ForceInts({side, height});
            // The two fractions are opposite extremes, so the flight starts at one end of the
            // spread and finishes at the other.
            engine::Random::ForceFractions({spread, 1.0f - spread});
            birds.GenerateDrone(kind);
            DroneController* bird = birds.activeDroneList.back().Get();
            // Read before any frame runs, so this is the true start point.
            const glm::vec3 start = camera->WorldToScreenPoint(bird->transform()->position());
            EXPECT_TRUE(start.x < 0 || start.x > w) << "starts on screen";
            bool seen = false;
            // The loop ends when the bird is hidden at the end of its flight; 2000 frames of 0.1 s
            // cap it at 200 s so that a stuck bird cannot hang the test.
            for (int frame = 0; frame < 2000 && birds.activeDroneList.size() && bird->gameObject()->activeInHierarchy();
                 ++frame) {
              Frames().RunFrame(0.1);
              const glm::vec3 p = camera->WorldToScreenPoint(bird->transform()->position());
              // The bands matter only while the bird is between the screen's sides, so positions
              // beyond them are skipped.
              if (p.x < 0 || p.x > w) continue;
              seen = true;
              ASSERT_GT(p.y, low) << "in the bottom band";
              ASSERT_LT(p.y, high) << "in the top band";
            }
            // Without this a flight that never came into view would pass, as its band checks would
            // all be skipped.
            EXPECT_TRUE(seen);
            // Tells a finished flight from one that merely ran into the frame limit.
            EXPECT_FALSE(bird->gameObject()->activeInHierarchy()) << "the flight ended";
          }
        }
      }
    }
  }
}

TEST_F(BirdsTest, TheSceneHasBothTemplatesAndThreeBursts) {
  DroneIsoRef& refs = *isoRef->droneIsoRef;
  EXPECT_EQ(refs.droneParticleController->particleEffects.size(), 3u);
  for (const std::string& path : {refs.storkTemplate, refs.eagleTemplate}) {
    // Uses the template paths that the scene builder stored, so a missing or wrongly named
    // template shows up as null.
    engine::GameObject* bird = engine::Templates::Instantiate(path);
    // The checks on pointers used further down are asserts, because carrying on after a null would
    // crash the run.
    ASSERT_NE(bird, nullptr);
    auto* tap = bird->GetComponent<GenericIsoEventHandler>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->objectType, IsoObject::Drone);
    auto* controller = bird->GetComponent<DroneController>();
    ASSERT_NE(controller, nullptr);
    // The clip is looked up by this exact name, so renaming it in a template breaks the check.
    EXPECT_NE(controller->droneAnimation->GetClip("Take 001"), nullptr);
    ASSERT_NE(controller->giftController.Get(), nullptr);
    EXPECT_NE(controller->giftController->normalGift.Get(), nullptr);
    EXPECT_NE(controller->giftController->easterEgg.Get(), nullptr);
    EXPECT_NE(bird->GetComponent<engine::Collider>(), nullptr);
  }
}

}  // namespace
