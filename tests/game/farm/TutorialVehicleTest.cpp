// The tutorial's delivery vehicle on its road in the launched game scene. Nothing in the game
// loads or starts it; here the runner is driven by hand: loaded and paused at the start,
// started towards its stay, and at the stay the load shown box by box, the tutorial's train
// cue, the waypoints in order and the end of the run.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialVehicleController.h"
#include "game/farm/TutorialVehicleMovementController.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class TutorialVehicleTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    road = Game().isoController->isoRef->tutorialVehicleMovementController.Get();
    ASSERT_NE(road, nullptr);
    ASSERT_GE(road->wayPoints.size(), 2u);
  }

  TutorialVehicleController* Load() {
    road->LoadTutorialVehicle();
    return dynamic_cast<TutorialVehicleController*>(road->vehicleObject.Get());
  }
  // The vehicle as it arrives at its stay: there, staying from now, its stay action begun.
  // (Driving, it keeps at least 0.01 of speed, above the road's 0.005 that ends a drive, so
  // it slows down at its stay but never stops there by itself.)
  void ArriveAtStay(TutorialVehicleController& vehicle) {
    vehicle.transform()->SetLocalPosition(road->shippingStayPoint->localPosition());
    vehicle.vehicleSpeed = 0.0f;
    vehicle.accelration = 0.0f;
    vehicle.vehicleState = vehicle.lastVehicleState = VehicleState::Staying;
    vehicle.stayedAtTime = float(engine::Time::GameTime());
    vehicle.DoStayStartAction();
  }
  int BoxesShown(const TutorialVehicleController& vehicle) const {
    int shown = 0;
    for (engine::Transform* box : vehicle.load->Children()) shown += box->gameObject()->activeSelf();
    return shown;
  }

  TutorialVehicleMovementController* road = nullptr;
};

TEST_F(TutorialVehicleTest, ALoadedVehicleWaitsAtTheStartUntilStarted) {
  TutorialVehicleController* vehicle = Load();
  ASSERT_NE(vehicle, nullptr);
  EXPECT_TRUE(road->pauseVehicle);
  EXPECT_TRUE(road->vehicleInScene);
  EXPECT_EQ(vehicle->transform()->parent(), road->vehiclesContainer.Get());
  EXPECT_TRUE(vehicle->gameObject()->activeSelf());
  EXPECT_TRUE(vehicle->isTutorialVehicle);
  EXPECT_EQ(vehicle->vehicleLevel, 1);
  EXPECT_FLOAT_EQ(vehicle->stayTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(vehicle->vehicleSpeed, TutorialVehicleController::kTutorialSpeed);
  EXPECT_EQ(vehicle->currentWaypoint, -1);
  ASSERT_NE(vehicle->load.Get(), nullptr);
  EXPECT_FALSE(vehicle->load->gameObject()->activeSelf());
  EXPECT_EQ(vehicle->targetPoint, road->shippingStayPoint->localPosition());

  const glm::vec3 start = road->startPoint->position();
  EXPECT_LT(glm::distance(vehicle->transform()->position(), start), 1e-4f);
  RunSeconds(2.0);
  EXPECT_LT(glm::distance(vehicle->transform()->position(), start), 1e-4f);

  road->StartVehicle();
  const float before = glm::distance(start, road->shippingStayPoint->position());
  RunSeconds(2.0);
  EXPECT_LT(glm::distance(vehicle->transform()->position(), road->shippingStayPoint->position()), before - 1.0f);
}

TEST_F(TutorialVehicleTest, AtItsStayTheLoadComesBoxByBoxThenItDrivesTheWaypointsAndLeaves) {
  TutorialVehicleController* vehicle = Load();
  ASSERT_NE(vehicle, nullptr);
  road->StartVehicle();
  Game().tutorialController->currentState = TutorialState::ShippingDepot;
  ArriveAtStay(*vehicle);
  const int boxes = int(vehicle->load->ChildCount());
  ASSERT_GE(boxes, 2);
  EXPECT_TRUE(vehicle->load->gameObject()->activeSelf());
  EXPECT_EQ(BoxesShown(*vehicle), 0);

  // One box every 0.85 x stay / boxes seconds, then the first waypoint.
  const double step = 0.85 * vehicle->stayTime / boxes;
  const double start = engine::Time::GameTime();
  std::vector<int> shownAt;  // boxes shown at each step's middle
  for (int i = 1; i <= boxes; ++i) {
    while (engine::Time::GameTime() - start < (i - 0.5) * step) Frames().RunFrame(1.0 / 120.0);
    shownAt.push_back(BoxesShown(*vehicle));
  }
  std::vector<int> expected;
  for (int i = 0; i < boxes; ++i) expected.push_back(i);
  EXPECT_EQ(shownAt, expected);
  while (engine::Time::GameTime() - start < boxes * step + 0.02) Frames().RunFrame(1.0 / 120.0);
  EXPECT_EQ(BoxesShown(*vehicle), boxes);
  EXPECT_EQ(vehicle->currentWaypoint, 0);

  // The stay's end is the tutorial's train cue.
  RunSeconds(0.1);
  EXPECT_EQ(vehicle->lastVehicleState, VehicleState::Waypoint);
  EXPECT_EQ(Game().tutorialController->currentState, TutorialState::LastStep);
  Game().tutorialController->StopTutorial();

  // Each waypoint is taken in order once the vehicle is within 0.3 of the one before; after
  // the last, the run ends and the runner hides the vehicle.
  std::vector<int> taken = {0};
  for (int frame = 0; frame < 30 * 60 && vehicle->gameObject()->activeSelf(); ++frame) {
    const int was = vehicle->currentWaypoint;
    Frames().RunFrame(1.0 / 30.0);
    if (vehicle->currentWaypoint != was) {
      taken.push_back(vehicle->currentWaypoint);
      EXPECT_LT(glm::distance(vehicle->transform()->position(), road->wayPoints[std::size_t(was)]->position()),
                TutorialVehicleController::kWaypointReach + 0.2f)
          << was;
    }
  }
  std::vector<int> all;
  for (std::size_t i = 0; i < road->wayPoints.size(); ++i) all.push_back(int(i));
  EXPECT_EQ(taken, all);
  EXPECT_FALSE(vehicle->gameObject()->activeSelf());
  EXPECT_FALSE(road->vehicleInScene);
  EXPECT_LT(glm::distance(vehicle->transform()->position(), road->wayPoints.back()->position()), 1.0f);
}

TEST_F(TutorialVehicleTest, AShortWaypointListIsAnErrorNamingIt) {
  TutorialVehicleController* vehicle = Load();
  ASSERT_NE(vehicle, nullptr);
  road->StartVehicle();
  road->wayPoints.clear();
  ArriveAtStay(*vehicle);
  RunSeconds(0.5);
  EXPECT_TRUE(LoggedError("wayPoints"));
  EXPECT_EQ(vehicle->currentWaypoint, -1);
}

}  // namespace
