// The farm life part of the game scene, on the whole game: the objects the registry takes,
// the scene rules (the cart's stops, the snow's name and particle, trees, water, the
// forklift template and tags), and the cart and snow running in a launched farm.

#include "game/scenes/FarmLifeScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Layers.h"
#include "engine/objects/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/CartController.h"
#include "game/farm/ForkLifter.h"
#include "game/farm/ForkLifterObstacleDetector.h"
#include "game/farm/ForkLiftersController.h"
#include "game/farm/ForklifterPatrolController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/SnowController.h"
#include "game/farm/TreeTap.h"
#include "game/farm/WaterFlow.h"
#include "game/ui/Rotate.h"
#include "game/ui/UIButtonInactivity.h"
#include "support/GameSceneFixture.h"

namespace {

constexpr const char* kScene = "GameEnvironmentWithFarmLife";

class FarmLifeSceneTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The game scene with this part built in (once, however the game scene calls it).
    engine::SceneManager::RegisterScene(kScene, [] {
      game_scenes::BuildGameEnvironment();
      engine::GameObject* world = engine::GameObject::FindWithTag("World");
      FarmScene scene{world->transform(), world->GetComponent<IsoRef>()};
      farm_life_scene::BuildFarmLife(scene);
    });
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  }
  bool Launch() {
    engine::SceneManager::LoadScene(kScene);
    for (int i = 0; i < 300; ++i) {
      Frames().RunFrame(1.0 / 30.0);
      if (GameController::HasSharedInstance() && Game().gameLoaded) return true;
    }
    return false;
  }
  IsoRef& Ref() { return *engine::GameObject::FindWithTag("World")->GetComponent<IsoRef>(); }
  template <class T>
  std::vector<T*> All() {
    return engine::Engine::Instance().FindObjectsOfType<T>(true);
  }
};

TEST_F(FarmLifeSceneTest, TheRegistryTakesThisPartsControllers) {
  ASSERT_TRUE(Launch());
  engine::Transform* root = Ref().world->Find(farm_life_scene::kRootName);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Ref().cartController->transform()->parent(), root);
  EXPECT_EQ(Ref().snowController->transform()->parent(), root);
  EXPECT_EQ(Ref().forkLiftersController->transform()->parent(), root);
  EXPECT_EQ(Game().isoController->cartController.Get(), Ref().cartController.Get());
  EXPECT_EQ(Game().isoController->forkLiftersController.Get(), Ref().forkLiftersController.Get());
  EXPECT_EQ(Game().snowController.Get(), Ref().snowController.Get());
}

TEST_F(FarmLifeSceneTest, TheSceneKeepsItsRules) {
  ASSERT_TRUE(Launch());
  // The cart: body, load, two stops 15 to 30 apart; the tutorial's trip (1.3 times the
  // speed, one fast-forward) outlasts the fast-forward bubble's 3.3 s.
  CartController& cart = *Ref().cartController;
  ASSERT_TRUE(cart.cart && cart.diamonds && cart.startPoint && cart.endPoint);
  const float stops = glm::distance(cart.startPoint->position(), cart.endPoint->position());
  EXPECT_GE(stops, 15.0f);
  EXPECT_LE(stops, 30.0f);
  EXPECT_GT(stops / (cart.speedFactor * 1.3f), 3.3f);
  EXPECT_TRUE(cart.diamonds->transform()->IsChildOf(cart.cart.Get()));

  // The snow: its name alone among the users of "RemainingTimeForKey", its particle child
  // inactive while snow is off.
  SnowController& snow = *Ref().snowController;
  EXPECT_EQ(snow.gameObject()->Name(), farm_life_scene::kSnowName);
  std::multiset<std::string> keyUsers;
  for (auto* s : All<SnowController>()) keyUsers.insert(s->gameObject()->Name());
  for (auto* b : All<UIButtonInactivity>()) keyUsers.insert(b->gameObject()->Name());
  EXPECT_EQ(keyUsers.count(farm_life_scene::kSnowName), 1u);
  engine::Transform* particle = snow.transform()->GetChild(0);
  ASSERT_NE(particle, nullptr);
  EXPECT_NE(particle->gameObject()->GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_FALSE(particle->gameObject()->activeSelf());

  // Ten tappable trees on the world's layer.
  const auto trees = All<TreeTap>();
  EXPECT_EQ(trees.size(), std::size_t(farm_life_scene::kTreeCount));
  for (TreeTap* tree : trees) {
    EXPECT_NE(tree->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(tree->gameObject()->layer(), engine::LayerMask::NameToLayer("World"));
  }
  // Pond and stream scroll a textured shared material.
  const auto water = All<WaterFlow>();
  ASSERT_EQ(water.size(), 2u);
  for (WaterFlow* w : water) {
    auto* shape = w->gameObject()->GetComponent<engine::Shape>();
    ASSERT_TRUE(shape && shape->sharedMaterial());
    EXPECT_NE(shape->sharedMaterial()->mainTexture, nullptr);
  }
  EXPECT_TRUE(engine::Templates::Exists(TreeTap::kLeavesTemplate));

  // The forklift template: route of six, wheels, boxes, trigger, patrol; the two tags.
  engine::GameObject* made = engine::Templates::Instantiate(farm_life_scene::kForkLifterTemplate);
  ASSERT_NE(made, nullptr);
  auto* forklifter = made->GetComponent<ForkLifter>();
  ASSERT_NE(forklifter, nullptr);
  EXPECT_EQ(forklifter->wayPoints.size(), 6u);
  EXPECT_TRUE(forklifter->wayPoints.back());
  EXPECT_EQ(forklifter->wheelRotationSpeed.size(), 4u);
  EXPECT_TRUE(forklifter->boxesContainer);
  EXPECT_TRUE(engine::Templates::Exists(forklifter->boxObject));
  EXPECT_EQ(forklifter->forklifterPatrolController.Get(), made->GetComponent<ForklifterPatrolController>());
  const auto detectors = made->GetComponentsInChildren<ForkLifterObstacleDetector>();
  ASSERT_EQ(detectors.size(), 1u);
  EXPECT_TRUE(detectors[0]->gameObject()->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_EQ(detectors[0]->forklifter.Get(), forklifter);
  EXPECT_TRUE(made->CompareTag("ForkLifter"));
  EXPECT_FALSE(engine::GameObject::FindGameObjectsWithTag("ForkLifterObstacle").empty());
  engine::Destroy(made);

  // Dormant: after a minute of farm no forklift has been made.
  RunSeconds(60);
  EXPECT_TRUE(Ref().forkLiftersController->forklifterObjectDict.empty());
}

// A farm whose houses hold sheep: the cart leaves within a few seconds, reaches the depot
// and comes back.
TEST_F(FarmLifeSceneTest, TheCartShuttlesOnALaunchedFarm) {
  DatabaseManager::SetInt("HouseLevelKey1", 1);
  DatabaseManager::SetDouble("HouseUtilizationKey1", 20);
  ASSERT_TRUE(Launch());
  CartController& cart = *Ref().cartController;
  std::set<ForkLifterState> seen;
  for (int i = 0; i < 30 * 40; ++i) {
    Frames().RunFrame(1.0 / 30.0);
    seen.insert(cart.cartState);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen.count(ForkLifterState::Waiting));
}

// Snow switched on, with a pause stored that ends 5 s into the launch: the snow begins then.
TEST_F(FarmLifeSceneTest, SnowSwitchedOnFallsOnItsCycle) {
  DatabaseManager::SetBool("SnowDisabledKey", true);
  DatabaseManager::SetFloat("RemainingTimeForKeyFarmSnow", 5.0f);
  ASSERT_TRUE(Launch());
  SnowController& snow = *Ref().snowController;
  EXPECT_TRUE(snow.transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(snow.IsSnowing());
  RunSeconds(6);
  EXPECT_TRUE(snow.IsSnowing());
}

}  // namespace
