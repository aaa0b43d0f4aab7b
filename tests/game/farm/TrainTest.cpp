// The train in the launched game scene: its schedule, its cars, the platform stop and fleet
// changes while it is out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/TrainController.h"
#include "game/farm/TrainJoints.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class TrainTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Outside the tutorial, whose first train comes at once and waits at the platform.
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    ASSERT_TRUE(LaunchGame());
    train = Game().isoController->trainController.Get();
    ASSERT_NE(train, nullptr);
  }

  // Frames until the condition holds; the game seconds that took, or -1.
  double Until(const std::function<bool()>& condition, double limit) {
    const double start = engine::Time::GameTime();
    while (!condition()) {
      if (engine::Time::GameTime() - start > limit) return -1.0;
      RunSeconds(1.0 / 30.0);
    }
    return engine::Time::GameTime() - start;
  }

  std::vector<std::string> CarNames() const {
    std::vector<std::string> names;
    for (const auto& [key, part] : train->trainPartsDict) names.push_back(part ? part->Name() : "-");
    return names;
  }

  TrainController* train = nullptr;
};

TEST_F(TrainTest, NoTrainWhileTheHousesAreEmptyThenOneFifteenToThirtySecondsAfterTheFirstSheep) {
  RunSeconds(60.0);
  EXPECT_FALSE(train->isTrainInScene);
  EXPECT_EQ(CarNames(), (std::vector<std::string>{"Locomotive", "Car1(Clone)"}));

  Game().SpawnSheep(false);
  HouseIsoController& houses = *Game().isoController->houseIsoController;
  ASSERT_GE(Until([&] { return houses.GetTotalUtilization() > 0.0; }, 60.0), 0.0);
  const double wait = Until([&] { return train->isTrainInScene; }, 40.0);
  EXPECT_GE(wait, 15.0 - 1.0);
  EXPECT_LE(wait, 31.0);
}

TEST_F(TrainTest, CarsFollowTheFleetInIdOrderAndShortTemplateListsUseTheLast) {
  train->UpdateTrainPart(2, 4);
  train->UpdateTrainPart(3, 2);
  EXPECT_EQ(CarNames(), (std::vector<std::string>{"Locomotive", "Car1(Clone)", "Car4(Clone)", "Car2(Clone)"}));
  train->trainPartsTemplates.resize(3);
  train->UpdateTrainPart(2, 9);
  EXPECT_EQ(CarNames()[2], "Car3(Clone)");

  // Coupled at the start: each car behind the one before it, none overlapping.
  train->AddTrain();
  ASSERT_TRUE(train->isTrainInScene);
  float previous = 1e9f;
  for (const auto& [key, part] : train->trainPartsDict) {
    const float z = part->transform()->position().z;
    EXPECT_LT(z, previous) << key;
    previous = z;
  }
}

TEST_F(TrainTest, AtThePlatformCarsFillInTurnAndTheTrainLeavesThreeSecondsAfterStopping) {
  train->UpdateTrainPart(2, 1);
  train->AddTrain();
  // It brakes once the locomotive heads for waypoint 1 and stops about 2 s later.
  ASSERT_GE(Until([&] { return train->trainCrossWayPoint; }, 60.0), 0.0);
  const double braking = Until([&] { return train->trainStoped; }, 10.0);
  EXPECT_NEAR(braking, 2.0, 0.5);

  auto shown = [&](int part) {
    int n = 0;
    for (auto& s : train->trainJointsList[std::size_t(part)]->shipments) n += s->activeSelf();
    return n;
  };
  ASSERT_EQ(train->trainJointsList.size(), 3u);
  EXPECT_FALSE(train->trainJointsList[0]->isShowLoading);  // the locomotive
  RunSeconds(1.5 + 0.15);  // car 1 starts at 1.5 s
  EXPECT_EQ(shown(1), 1);
  EXPECT_EQ(shown(2), 0);
  RunSeconds(0.3);
  EXPECT_EQ(shown(1), 2);
  RunSeconds(3.0 - 1.95 - 0.1);
  EXPECT_TRUE(train->trainStoped);
  RunSeconds(0.2);
  EXPECT_FALSE(train->trainStoped);
}

TEST_F(TrainTest, FleetChangesDuringARunWaitForItsEndAndTheLastOneWins) {
  train->UpdateTrainPart(2, 1);
  train->AddTrain();
  train->UpdateTrainPart(2, 5);
  train->UpdateTrainPart(2, 7);
  EXPECT_EQ(CarNames()[2], "Car1(Clone)");
  ASSERT_GE(Until([&] { return !train->isTrainInScene; }, 200.0), 0.0);
  EXPECT_EQ(CarNames()[2], "Car7(Clone)");
  EXPECT_TRUE(train->updateItemDict.empty());
}

TEST_F(TrainTest, AResetKeepsOneSchedule) {
  // Houses hold sheep: every reset would start another departure timer.
  Game().SpawnSheep(false);
  HouseIsoController& houses = *Game().isoController->houseIsoController;
  ASSERT_GE(Until([&] { return houses.GetTotalUtilization() > 0.0; }, 60.0), 0.0);
  train->Reset();
  train->Reset();
  int departures = 0;
  bool out = false;
  const double start = engine::Time::GameTime();
  while (engine::Time::GameTime() - start < 32.0) {
    RunSeconds(1.0 / 30.0);
    if (train->isTrainInScene && !out) ++departures;
    out = train->isTrainInScene;
  }
  EXPECT_EQ(departures, 1);
  EXPECT_EQ(train->vehiclesTypesList.size(), 1u);
}

}  // namespace
