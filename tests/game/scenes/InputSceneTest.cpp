// The game scene's touch input: every tappable building carries a collider and its kind,
// and a tap on the screen reaches the building under it through the launched game.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/FactoryBuildingClicker.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/farm/LittleDragonTap.h"
#include "game/scenes/InputScene.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/ui/IsoEventHandler.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

class InputSceneTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::Input::Reset();
    // A farm past the first-run tutorial, so world touches are on after the launch.
    DatabaseManager::SetInt("HouseLevelKey2", 1);
    ASSERT_TRUE(LaunchGame());
    // The scene builds its input last; building it again changes nothing.
    input_scene::BuildInput();
    input_scene::BuildInput();
    RunSeconds(3.0);  // the HUD's slide-in
  }
  void TearDown() override {
    engine::Input::Reset();
    GameSceneFixture::TearDown();
  }

  std::vector<GenericIsoEventHandler*> Handlers() {
    return engine::Engine::Instance().FindObjectsOfType<GenericIsoEventHandler>();
  }
  engine::Camera& WorldCamera() {
    auto* router = engine::Engine::Instance().FindObjectOfType<IsoEventHandler>();
    EXPECT_NE(router, nullptr);
    return *router->worldCamera;
  }
  // A point of the screen where a player can tap the handler's object: inside the routed
  // area, with that object the first thing a ray through it meets. Tried from the middle of
  // its collider upwards; (-1, -1) when there is none.
  glm::vec2 TapPointOf(GenericIsoEventHandler& handler) {
    const engine::Bounds box = handler.GetComponent<engine::Collider>()->bounds();
    for (float up = 0.0f; up <= 1.0f; up += 0.05f) {
      const glm::vec3 at = WorldCamera().WorldToScreenPoint(box.center + glm::vec3(0.0f, up * box.extents.y, 0.0f));
      if (at.z <= 0.0f || !IsoEventHandler::IsInWorldArea(at.y, WorldCamera().pixelHeight(), IsoEventHandler::kBottomPanel))
        continue;
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(WorldCamera().ScreenPointToRay({at.x, at.y}), hit) &&
          hit.gameObject == handler.gameObject())
        return {at.x, at.y};
    }
    return {-1.0f, -1.0f};
  }
  void Tap(glm::vec2 at) {
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(0, true, at);
    engine::Input::InjectMouseButton(0, false, at);
    for (int i = 0; i < 3; ++i) Frames().RunFrame(1.0 / 30.0);
  }
};

TEST_F(InputSceneTest, EveryTappableBuildingHasAColliderAndItsKind) {
  std::map<IsoObject, int> kinds;
  int factories = 0;
  int dogs = 0;
  for (GenericIsoEventHandler* handler : Handlers()) {
    EXPECT_NE(handler->GetComponent<engine::Collider>(), nullptr) << handler->gameObject()->Name();
    ++kinds[handler->objectType];
    if (dynamic_cast<FactoryBuildingClicker*>(handler)) ++factories;
    if (dynamic_cast<LittleDragonTap*>(handler)) ++dogs;
  }
  EXPECT_EQ(factories, 1);
  EXPECT_EQ(dogs, 1);
  const std::map<IsoObject, int> expected = {
      {IsoObject::HouseBuilding, 2},  {IsoObject::ShippingDepotBuilding, 1}, {IsoObject::SiloBuilding, 1},
      {IsoObject::ResearchBuilding, 1}, {IsoObject::PermitShopBuilding, 1}, {IsoObject::DogKennel, 1},
      // The prestige monument stands only past wool level 1 or after a prestige: its own
      // tests tap it.
      {IsoObject::TrophyCabnet, 1},
      // The factory's clicker, the train's horn, the ten trees and the farm dog out of its
      // den.
      {IsoObject::None, 13}};
  EXPECT_EQ(kinds, expected);
}

TEST_F(InputSceneTest, ATapOnAHouseOpensTheBuildPageOnItsFirstSubTab) {
  auto handlers = Handlers();
  auto house = std::find_if(handlers.begin(), handlers.end(),
                            [](auto* h) { return h->objectType == IsoObject::HouseBuilding; });
  ASSERT_NE(house, handlers.end());
  const glm::vec2 at = TapPointOf(**house);
  ASSERT_GE(at.y, 0.0f) << "no part of the house can be tapped";
  AnalyticsController::ClearRecordedCalls();
  Tap(at);
  TabViewController& tabs = *Game().viewController->tabViewController;
  EXPECT_TRUE(tabs.IsTabPanelOpen());
  EXPECT_EQ(tabs.GetCurrentViewType(), HudView::BuildView);
  auto* build = engine::Engine::Instance().FindObjectOfType<BuildViewController>(true);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->currentViewIndex, 0);
  const auto& analytics = AnalyticsController::RecordedCalls();
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "UIScreenAnalytics"), 1);
}

TEST_F(InputSceneTest, ATapOnTheFactoryClonesASheep) {
  auto handlers = Handlers();
  auto factory = std::find_if(handlers.begin(), handlers.end(),
                              [](auto* h) { return dynamic_cast<FactoryBuildingClicker*>(h) != nullptr; });
  ASSERT_NE(factory, handlers.end());
  FactoryController& controller = *Game().isoController->factoryController;
  const int running = controller.GetActiveSheepCount();
  // Tapped where the launch view shows it; a view that has the factory under the tab bar
  // is moved over it first, as the player would drag it there.
  glm::vec2 at = TapPointOf(**factory);
  if (at.y < 0.0f) {
    engine::Transform* view = WorldCamera().transform();
    const glm::vec3 centre = (*factory)->GetComponent<engine::Collider>()->bounds().center;
    view->SetPosition(centre - view->forward() * 60.0f);
    at = TapPointOf(**factory);
  }
  ASSERT_GE(at.y, 0.0f) << "no part of the factory can be tapped";
  Tap(at);
  EXPECT_EQ(controller.GetActiveSheepCount(), running + 1);
  EXPECT_TRUE(controller.sheepSpawnedFromPressing);
  EXPECT_FALSE(Game().viewController->tabViewController->IsTabPanelOpen()) << "the factory opens no page";
}

}  // namespace
