// The cabinet building, which nothing in the game places yet: its shelves from the record and
// its camera pan under the houses' rule.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/progression/TrophyCabnetIsoController.h"
#include "support/CameraProbe.h"
#include "support/EngineFixture.h"

namespace {

// Drives a cabinet building's controller from two sides: shelf rows built from a level record, and
// the camera pan tied to a stored count. An in-memory preferences store goes in before the
// building is made and comes out after the base teardown, so it is in place for the whole life of
// the object.
class TrophyCabnetIsoControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(store);
    engine::GameObject* building = engine::GameObject::Create("TrophyCabinet");
    building->transform()->SetLocalPosition(Constants::TrophyCabnetModel);
    iso = building->AddComponent<TrophyCabnetIsoController>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  std::shared_ptr<engine::MemoryPreferencesStore> store = std::make_shared<engine::MemoryPreferencesStore>();
  TrophyCabnetIsoController* iso = nullptr;
};

TEST_F(TrophyCabnetIsoControllerTest, TheShelvesHoldEachLevelWithTrophiesInLevelOrder) {
  TrophyCabnetController cabinet;
  // An empty record gives no shelves. Below, levels absent from the record get no row, and 15
  // stays last, although as text "Level15" would sort before "Level3".
  EXPECT_TRUE(TrophyCabnetModel::FromRecord(cabinet.serverTrophyCabnet).shelves.empty());
  cabinet.serverTrophyCabnet = TrophyCabnetController::ReadRecord("Level1=2;Level3=4;Level15=1");
  iso->LoadCabinet(cabinet);
  EXPECT_EQ(iso->model.shelves, (std::vector<TrophyCabnetShelf>{{1, 2}, {3, 4}, {15, 1}}));
}

TEST_F(TrophyCabnetIsoControllerTest, TheCameraPansOnTheFirstTwoOpeningsOnlySharingTheHousesCount) {
  CameraProbe camera;
  // Each opening stores one less, and the camera moves while the result is still 0 or more: 1 and
  // 0 pan, -1 does not. The default of 99 would show up if the key had never been written.
  for (int expected : {1, 0, -1}) {
    iso->PanToBuilding();
    EXPECT_EQ(DatabaseManager::GetInt("HousePanningCountKey", 99), expected);
    EXPECT_EQ(camera.TakePan(), expected >= 0);
  }
  DatabaseManager::SetInt("HousePanningCountKey", 5);  // the houses' count, not a count of its own
  iso->PanToBuilding();
  EXPECT_EQ(DatabaseManager::GetInt("HousePanningCountKey", 99), 4);
  EXPECT_TRUE(camera.TakePan());
}

}  // namespace
