// The farm road, started in the launched game scene (the game itself never starts it).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "game/core/EventManager.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/ShippingVehicleController.h"
#include "game/farm/VehicleMovementController.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// Puts trucks on the farm road of a launched game and follows them frame by frame. SetUp launches
// the scene and takes the road from it, and Start then swaps the depot's fleet for trucks with
// chosen ids. From there a test either lets the timed release send trucks out or puts them on the
// road directly. RunSeconds moves the game on, and the checks read the road's queue, its list of
// trucks in the scene and each truck's state.
class VehicleRoadTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    road = Game().isoController->isoRef->vehicleMovementController.Get();
    ASSERT_NE(road, nullptr);
  }

  // Starts the road with trucks of these ids at level 1 (instead of the depot's fleet).
  void Start(const std::vector<int>& ids) {
    // Initialize fills the queue with the depot's fleet. Those trucks are destroyed while the
    // queue still holds their handles, and clearing it comes after.
    road->Initialize();
    for (auto& [id, truck] : road->vehiclesQueue)
      if (truck) engine::Destroy(truck->gameObject());
    road->vehiclesQueue.clear();
    for (int id : ids) road->AddVehicle(id, 1);
    // Needs at least one id, since front() on an empty vector is undefined.
    road->lastIndexVehicleAdded = ids.front();
    // Counts the release delay from now, so a lone truck comes out a full 90 seconds after Start.
    road->lastTimeVehicleAdded = float(engine::Time::GameTime());
  }

  ShippingVehicleController* Truck(int id) { return road->vehiclesQueue.at(id).Get(); }
  // Looks the truck up by its current queue entry, so after an upgrade the id means the new truck.
  // An id not in the queue throws.
  bool OnRoad(int id) const {
    for (const auto& v : road->vehiclesInScene)
      if (v.Get() == road->vehiclesQueue.at(id).Get()) return true;
    return false;
  }

  VehicleMovementController* road = nullptr;
};

TEST_F(VehicleRoadTest, UnstartedInPlayAndDeafToFleetChanges) {
  EXPECT_FALSE(road->IsStarted());
  EventManager::DoUpdateVehicle(1);
  EXPECT_TRUE(road->vehiclesQueue.empty());
  EXPECT_TRUE(road->vehiclesInScene.empty());
  // The depot's stay point is live all the same.
  EXPECT_NE(road->shippingStayPoint.Get(), nullptr);
}

TEST_F(VehicleRoadTest, DepartureSpacingShrinksWithTheFleet) {
  // The delay is 90 seconds divided by the number of trucks, but not below 12: 7 trucks give about
  // 12.86, while 8 would give 11.25 and 10 would give 9, so both get 12.
  struct Case {
    int trucks;
    float delay;
  } cases[] = {{1, 90.0f}, {5, 18.0f}, {7, 90.0f / 7.0f}, {8, 12.0f}, {10, 12.0f}};
  for (const Case& c : cases) {
    std::vector<int> ids;
    for (int id = 1; id <= c.trucks; ++id) ids.push_back(id);
    Start(ids);
    EXPECT_FLOAT_EQ(road->currentVehicleDelay, c.delay) << c.trucks;
  }
}

TEST_F(VehicleRoadTest, ATruckStopsAtTheDepotStaysWhileCratesAppearThenLeavesTheRoad) {
  Start({1});
  ShippingVehicleController* truck = Truck(1);
  EXPECT_FALSE(truck->gameObject()->activeSelf());
  RunSeconds(91.0);
  ASSERT_TRUE(OnRoad(1));
  EXPECT_TRUE(truck->gameObject()->activeSelf());

  // Runs until it stays at the depot.
  for (int i = 0; i < 30 * 60 && truck->vehicleState != VehicleState::Staying; ++i) RunSeconds(1.0 / 30.0);
  ASSERT_EQ(truck->vehicleState, VehicleState::Staying);
  const glm::vec3 stop = road->shippingStayPoint->localPosition();
  EXPECT_LT(glm::distance(truck->transform()->localPosition(), stop), BaseVehicleController::kArriveDistance + 0.1f);
  ASSERT_NE(truck->load.Get(), nullptr);
  EXPECT_TRUE(truck->load->activeSelf());
  // Half of the one-second stay: some crates are showing by now, but not yet three.
  RunSeconds(0.5);
  int shown = 0;
  for (engine::Transform* crate : truck->load->transform()->Children()) shown += crate->gameObject()->activeSelf();
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 3);

  // After its second of staying it drives on to the end and is hidden there.
  for (int i = 0; i < 30 * 120 && OnRoad(1); ++i) RunSeconds(1.0 / 30.0);
  EXPECT_FALSE(OnRoad(1));
  EXPECT_FALSE(truck->gameObject()->activeSelf());
  EXPECT_GT(truck->transform()->localPosition().z, stop.z);
}

TEST_F(VehicleRoadTest, ReleasesGoInAscendingIdOrderAcrossGaps) {
  Start({1, 3, 4});
  // Set after Start, because adding the trucks sets the delay by fleet size. Three releases then
  // fit into the three seconds of the loop.
  road->currentVehicleDelay = 0.5f;  // quicker turns; the order is what counts here
  std::vector<int> released;
  std::size_t seen = 0;
  for (int frame = 0; frame < 30 * 3 && released.size() < 3; ++frame) {
    RunSeconds(1.0 / 30.0);
    // A longer list means a release, with the newest truck at the back. This holds as long as no
    // truck leaves the road during these few seconds.
    if (road->vehiclesInScene.size() > seen) {
      for (auto& [id, truck] : road->vehiclesQueue)
        if (truck.Get() == road->vehiclesInScene.back().Get()) released.push_back(id);
      seen = road->vehiclesInScene.size();
    }
  }
  EXPECT_EQ(released, (std::vector<int>{1, 3, 4}));
}

TEST_F(VehicleRoadTest, ARearTruckWaitsBehindTheOneInFrontAndGoesWhenItMoves) {
  Start({1, 2});
  ShippingVehicleController* front = Truck(1);
  ShippingVehicleController* rear = Truck(2);
  // Puts both trucks on the road at once, without waiting for the timed release.
  road->AddVehicleToScene(*front);
  road->AddVehicleToScene(*rear);
  // The rear one just behind the front one, which stands still.
  front->transform()->SetLocalPosition(road->startPoint->localPosition() + glm::vec3(0.0f, 0.0f, 8.0f));
  front->vehicleSpeed = 0.0f;
  front->vehicleState = VehicleState::Waypoint;  // held in place
  for (int i = 0; i < 30 * 10 && rear->vehicleState != VehicleState::Waiting; ++i) RunSeconds(1.0 / 30.0);
  ASSERT_EQ(rear->vehicleState, VehicleState::Waiting);
  EXPECT_EQ(rear->vehicleSpeed, 0.0f);
  // What the rear truck waits for is a child object of the front truck, hence the comparison with
  // its parent.
  EXPECT_EQ(rear->waitObject.Get()->transform()->parent(), front->transform());

  // The front truck leaves the road: the rear one drives on.
  road->RemoveVehicleFromScene(*front);
  RunSeconds(0.2);
  EXPECT_EQ(rear->vehicleState, VehicleState::Heading);
  EXPECT_EQ(rear->vehicleSpeed, BaseVehicleController::kDriveSpeed);
}

TEST_F(VehicleRoadTest, AnUpgradedTruckFinishesItsRunThenGivesWayToTheNewOne) {
  Start({1});
  ShippingVehicleController* old = Truck(1);
  road->AddVehicleToScene(*old);
  RunSeconds(0.5);
  road->UpgradeVehicle(1, 3);
  ShippingVehicleController* upgraded = Truck(1);
  ASSERT_NE(upgraded, old);
  EXPECT_EQ(upgraded->vehicleLevel, 3);
  EXPECT_TRUE(old->DestroyOnDisable);
  // The old truck gets destroyed during the run, so it is followed by a handle, which turns null,
  // and not by the raw pointer.
  engine::Handle<ShippingVehicleController> oldHandle(old);
  for (int i = 0; i < 30 * 120 && oldHandle.Get() && oldHandle->gameObject()->activeSelf(); ++i)
    RunSeconds(1.0 / 30.0);
  RunSeconds(0.2);
  EXPECT_EQ(oldHandle.Get(), nullptr);
}

TEST_F(VehicleRoadTest, TheRebuildDestroysEveryOldTruck) {
  Start({1, 2});
  engine::Handle<ShippingVehicleController> a(Truck(1)), b(Truck(2));
  // One truck on the road and one still queued, so the rebuild has to destroy both kinds.
  road->AddVehicleToScene(*a);
  road->Reset();
  RunSeconds(0.1);
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(b.Get(), nullptr);
  EXPECT_TRUE(road->IsStarted());
  // The rebuilt road holds the depot's own fleet.
  EXPECT_EQ(road->vehiclesQueue.size(), Game().isoController->shippingDepotController->VehicleDict().Size());
}

}  // namespace
