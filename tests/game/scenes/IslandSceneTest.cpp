// The island in the game scene: its five building sites (containers, a model for every
// level, in the camera's view at their pan positions), the flight's end within the island
// view's bounds, the tour's short pan to the statue, the dogs' points on the island's own
// ground, and the world camera drawing the island only while it looks at it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "game/farm/DragonBehaviorHandler.h"
#include "game/farm/DragonStateController.h"
#include "game/farm/TouchCamera.h"
#include "game/progression/BaseExpansionController.h"
#include "game/progression/BuildingAnimationController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/StatueController.h"
#include "game/scenes/DogsScene.h"
#include "game/scenes/IslandBuildingsScene.h"
#include "game/scenes/IslandScene.h"
#include "support/GameSceneFixture.h"

namespace {

class IslandSceneTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    RunSeconds(4.0);  // past the launch's camera shot
    island = Game().isoMapExpansionController.Get();
    ASSERT_NE(island, nullptr);
    camera = GameController::WorldTouchCamera();
    ASSERT_NE(camera, nullptr);
  }

  engine::Camera* WorldCamera() const { return camera->GetComponent<engine::Camera>(); }

  // The camera where the flight leaves it, then moved along its local x.
  void PlaceCameraOverIsland(float localX) {
    engine::Transform* target = island->cameraPanTarget.Get();
    ASSERT_NE(target, nullptr);
    glm::vec3 at = target->localPosition();
    at.x = localX;
    camera->transform()->SetLocalPosition(at);
    camera->transform()->SetLocalRotation(target->localRotation());
    WorldCamera()->fieldOfView = island->fov;
  }

  // Whether a world point is on screen, clear of the top and bottom HUD panels.
  bool InView(const glm::vec3& world) const {
    const glm::vec3 v = WorldCamera()->WorldToViewportPoint(world);
    return v.z > 0.0f && v.x > 0.05f && v.x < 0.95f && v.y > 0.15f && v.y < 0.88f;
  }

  IsoMapExpansionController* island = nullptr;
  TouchCamera* camera = nullptr;
};

TEST_F(IslandSceneTest, EachBuildingHasItsContainersAModelPerLevelAndIsInViewAtItsPanPosition) {
  const auto buildings = island->Buildings();
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    BaseExpansionController* building = buildings[i];
    const std::string type = ToString(BaseBuildingType(i + 1));
    SCOPED_TRACE(type);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->BuildingContainer(), nullptr);
    ASSERT_NE(building->ParticleContainer(), nullptr);
    ASSERT_TRUE(building->baseBuildingData);
    const int top = building->GetTotalUpgrades();
    EXPECT_GE(top, 1);
    for (int level = 0; level <= top; ++level)
      EXPECT_TRUE(engine::Templates::Exists(building->GetBuildingPrefabForLevel(level))) << "level " << level;
    EXPECT_EQ(building->GetBuildingPrefabForLevel(0), island_buildings::IslandBuildingTemplatePath(building->Type(), 0));
    EXPECT_TRUE(engine::Templates::Exists(island_scene::EffectTemplatePath(building->Type())));

    // The model's foot and its top at the highest level.
    PlaceCameraOverIsland(building->PanXPosition());
    const glm::vec3 foot = building->BuildingContainer()->position();
    const float scale = building->BuildingContainer()->lossyScale().y;
    EXPECT_TRUE(InView(foot));
    EXPECT_TRUE(InView(foot + glm::vec3(0.0f, 10.0f * scale, 0.0f)));
  }
}

TEST_F(IslandSceneTest, RaisingEachBuildingPlaysItsEffectUnderItsParticleContainer) {
  const int layer = island_buildings::IslandLayer();
  for (BaseExpansionController* building : island->Buildings()) {
    SCOPED_TRACE(ToString(building->Type()));
    engine::Transform* particles = building->ParticleContainer();
    const std::size_t before = particles->Children().size();
    building->SetCurrentLevel(building->CurrentLevel() + 1);
    ASSERT_EQ(particles->Children().size(), before + 1);
    engine::GameObject* made = particles->Children().back()->gameObject();
    engine::Handle<engine::GameObject> handle(made);
    auto* effect = made->GetComponent<BuildingAnimationController>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(made->layer(), layer);
    EXPECT_GE(effect->hammerPositions.size(), 4u);
    EXPECT_EQ(effect->count, 1);  // started: the hammer is at its first position
    EXPECT_TRUE(effect->godRays.Get() && effect->godRaySprite.Get() && effect->hammerContainer.Get() &&
                effect->hammerObject.Get() && effect->cloudParticles.Get());
    RunSeconds(0.6 * double(effect->hammerPositions.size()) + 3.2);
    EXPECT_FALSE(handle.Get());
    ASSERT_NE(building->currentBuildingObject.Get(), nullptr);
    EXPECT_EQ(building->currentBuildingObject->Name(), "Level" + std::to_string(building->CurrentLevel()));
  }
  EXPECT_FALSE(LoggedError(""));
}

TEST_F(IslandSceneTest, ModelsGrowWithTheLevelAndStandOnTheIslandLayer) {
  const int layer = island_buildings::IslandLayer();
  ASSERT_GE(layer, 0);
  for (BaseExpansionController* building : island->Buildings()) {
    SCOPED_TRACE(ToString(building->Type()));
    // Level 0 is the marked plot; the building grows from level 1.
    float lastHeight = -1.0f;
    for (int level = 0; level <= building->GetTotalUpgrades(); ++level) {
      building->currentLevel = level;
      engine::GameObject* old = building->currentBuildingObject.Get();
      building->LoadBuilding(level);
      if (old && old != building->currentBuildingObject.Get()) engine::Destroy(old);
      RunSeconds(1.0);
      engine::GameObject* model = building->currentBuildingObject.Get();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->layer(), layer);
      float height = 0.0f;
      for (engine::Shape* shape : model->GetComponentsInChildren<engine::Shape>()) {
        EXPECT_EQ(shape->gameObject()->layer(), layer);
        height = std::max(height, shape->bounds().max().y - building->BuildingContainer()->position().y);
      }
      if (level >= 2) {
        EXPECT_GE(height, lastHeight) << "level " << level;
      }
      lastHeight = height;
    }
  }
}

TEST_F(IslandSceneTest, TheFlightEndsInsideTheIslandBoundsAndTheStatuePanIsShort) {
  engine::Transform* target = island->cameraPanTarget.Get();
  ASSERT_NE(target, nullptr);
  island->isNotificationClicked = true;
  island->SwitchToIsoBaseView(true);
  RunSeconds(1.5);
  EXPECT_EQ(camera->cameraView, CameraIsoView::BaseView);
  EXPECT_FLOAT_EQ(WorldCamera()->fieldOfView, 23.0f);
  const glm::vec3 at = camera->transform()->localPosition();
  EXPECT_NEAR(glm::length(at - target->localPosition()), 0.0f, 0.5f);
  EXPECT_GE(at.x, camera->minX);
  EXPECT_LE(at.x, camera->maxX);
  EXPECT_GE(at.y, std::min(camera->minY, camera->maxY));
  EXPECT_LE(at.y, std::max(camera->minY, camera->maxY));

  // The tour raises the statue with a scripted pan to its model.
  engine::Transform* statue = island->statueController->BuildingContainer();
  const glm::vec3 to = camera->PanTargetFor(statue->position(), 23.0f);
  EXPECT_LT(glm::length(to - camera->transform()->position()) / TouchCamera::kPanSpeed, 1.0f);
  camera->transform()->SetPosition(to);
  EXPECT_TRUE(InView(statue->position()));
}

TEST_F(IslandSceneTest, EveryDogAndDestinationIsOnTheIslandGround) {
  DragonStateController* dogs = island->dragonStateController.Get();
  ASSERT_NE(dogs, nullptr);
  engine::GameObject* ground = nullptr;
  for (engine::Transform* child : island->transform()->Children())
    if (child->gameObject()->Name() == island_scene::kGroundName) ground = child->gameObject();
  ASSERT_NE(ground, nullptr);
  auto* surface = ground->GetComponent<engine::NavSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(dogs->transform()->parent(), ground->transform());
  ASSERT_EQ(dogs->destinationPoints.size(), 6u);
  ASSERT_EQ(dogs->dragons.size(), std::size_t(dogs_scene::kDogCount));
  for (const auto& point : dogs->destinationPoints) EXPECT_TRUE(surface->Contains(point->position()));
  for (const auto& dog : dogs->dragons) EXPECT_TRUE(surface->Contains(dog->transform()->position()));
  // The points are clear of the building sites.
  for (const auto& point : dogs->destinationPoints)
    for (BaseExpansionController* building : island->Buildings()) {
      glm::vec3 apart = point->position() - building->transform()->position();
      apart.y = 0.0f;
      EXPECT_GT(glm::length(apart), 8.0f) << point->gameObject()->Name() << " at " << ToString(building->Type());
    }

  // A dog on the island walks to each point in turn and gets there.
  engine::GameObject* walker = dogs->dragons.front().Get();
  walker->SetActive(true);
  if (auto* handler = walker->GetComponent<DragonBehaviorHandler>()) handler->SetEnabled(false);
  auto* agent = walker->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  for (const auto& point : dogs->destinationPoints) {
    SCOPED_TRACE(point->gameObject()->Name());
    ASSERT_TRUE(agent->SetDestination(point->position()));
    RunSeconds(25.0);
    glm::vec3 left = point->position() - walker->transform()->position();
    left.y = 0.0f;
    EXPECT_LE(glm::length(left), agent->stoppingDistance + 0.5f);
  }
}

TEST_F(IslandSceneTest, TheWorldCameraDrawsTheIslandOnlyWhileItLooksAtIt) {
  const int bit = int(engine::LayerMask::Of(island_buildings::IslandLayer()));
  // A tap in the middle of the view finds what is drawn there: the farm's ground, or the
  // island's shield that keeps the farm under it from being tapped.
  auto tapped = [this] {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(WorldCamera()->ViewportPointToRay({0.5f, 0.5f}), hit) || !hit.gameObject) return std::string();
    return hit.gameObject->Name();
  };
  EXPECT_NE(tapped(), "TapShield");
  EXPECT_EQ(WorldCamera()->cullingMask & bit, 0);
  EXPECT_NE(WorldCamera()->cullingMask & 1, 0);
  island->isNotificationClicked = true;
  island->SwitchToIsoBaseView(true);
  RunSeconds(0.1);  // in flight
  EXPECT_EQ(WorldCamera()->cullingMask, bit);
  RunSeconds(2.0);
  EXPECT_EQ(WorldCamera()->cullingMask, bit);
  EXPECT_EQ(tapped(), "TapShield");
  Game().SwitchToMinesIsoView();
  RunSeconds(0.1);
  EXPECT_EQ(WorldCamera()->cullingMask, ~bit);
  EXPECT_NE(tapped(), "TapShield");
}

}  // namespace
