// The developer panel: built only in development builds, its orb labels follow the event
// while it is shown, its HUD swap and its camera return on every second switch, and its
// build button opening the base-building view.

#include "game/ui/DebugUIEventHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/Utility.h"
#include "game/farm/IsoRef.h"
#include "game/scenes/FarmLifeScene.h"
#include "game/ui/View.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

class DebugPanelTest : public ViewsFixture {
 protected:
  // The farm life part of the scene on a bare world, in a build of the given kind.
  engine::GameObject* Build(bool development) {
    auto device = std::make_shared<engine::FakeDevice>();
    device->SetDevelopmentBuild(development);
    engine::Device::SetCurrent(device);
    auto* world = engine::GameObject::Create("World");
    FarmScene scene{world->transform(), world->AddComponent<IsoRef>()};
    farm_life_scene::BuildFarmLife(scene);
    auto* handler = engine::Engine::Instance().FindObjectOfType<DebugUIEventHandler>(true);
    if (!handler) return nullptr;
    engine::GameObject* canvas = handler->transform()->root()->gameObject();
    EXPECT_EQ(canvas->Name(), farm_life_scene::kDebugCanvasName);
    return canvas;
  }
  engine::ui::Button* Button(engine::GameObject* panel, const std::string& name) {
    for (auto* button : panel->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    return nullptr;
  }
};

TEST_F(DebugPanelTest, OnlyDevelopmentBuildsHaveThePanel) {
  EXPECT_EQ(Build(false), nullptr);
  Restart();
  engine::GameObject* panel = Build(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());  // a developer shows it
  EXPECT_NE(panel->GetComponentsInChildren<DebugUIEventHandler>(true).size(), 0u);
}

TEST_F(DebugPanelTest, OrbLabelsFollowTheEventWhileShown) {
  engine::GameObject* panel = Build(true);
  ASSERT_NE(panel, nullptr);
  auto* handler = panel->GetComponentsInChildren<DebugUIEventHandler>(true).at(0);
  EventManager::DoUpdateBuilderOrbs(10, 20);  // hidden: not subscribed
  EXPECT_EQ(handler->orbsPerSecond->text(), "");
  panel->SetActive(true);
  EventManager::DoUpdateBuilderOrbs(1500, 2500000);
  EXPECT_EQ(handler->orbsPerSecond->text(), Utility::ConvertToUIHUDString(1500, true) + " / Hr");
  EXPECT_EQ(handler->totalOrbs->text(), Utility::ConvertToUIHUDString(2500000, true));
  panel->SetActive(false);
  EventManager::DoUpdateBuilderOrbs(7, 8);
  EXPECT_EQ(handler->totalOrbs->text(), Utility::ConvertToUIHUDString(2500000, true));
}

// Every press swaps the HUDs (the camera's return to the farm on every second press goes to
// the touch camera, which this fixture has none of).
TEST_F(DebugPanelTest, SwitchingSwapsTheHuds) {
  engine::GameObject* panel = Build(true);
  panel->SetActive(true);
  auto* handler = panel->GetComponentsInChildren<DebugUIEventHandler>(true).at(0);
  auto* main = engine::GameObject::Create("MainHud");
  handler->MainHud = main;
  engine::GameObject* island = handler->BaseBuildingHud.Get();
  ASSERT_NE(island, nullptr);
  engine::ui::Button* swap = Button(panel, "DebugSwitchViewButton");
  ASSERT_NE(swap, nullptr);
  for (const bool mainShown : {false, true, false, true}) {
    swap->Press();
    EXPECT_EQ(main->activeSelf(), mainShown);
    EXPECT_EQ(island->activeSelf(), !mainShown);
  }
  // The plain swap.
  Button(panel, "DebugToggleHudButton")->Press();
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(island->activeSelf());
  Button(panel, "DebugToggleHudButton")->Press();
  EXPECT_TRUE(main->activeSelf());
}

TEST_F(DebugPanelTest, BuildOpensTheBaseBuildingView) {
  engine::GameObject* panel = Build(true);
  panel->SetActive(true);
  Button(panel, "DebugBuildButton")->Press();
  Settle();
  EXPECT_TRUE(controller->ViewShown(View::BaseBuildingView));
}

}  // namespace
