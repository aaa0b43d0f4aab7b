// Snow that comes and goes and resumes across launches, trees that wobble when tapped, and
// water whose texture scrolls.

#include "game/farm/SnowController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/tween/Tweens.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/farm/TreeTap.h"
#include "game/farm/WaterFlow.h"
#include "support/EngineFixture.h"

namespace {

class SnowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    engine::Random::ClearForced();
    auto meta = std::make_shared<GameMetaData>();
    // Two to four minutes without snow, one to three of snowfall.
    meta->SetSnowData(std::make_shared<SnowData>(SnowData{2, 4, 1, 3}));
    Game().gameMetaData = meta;
  }
  void TearDown() override {
    GameController::SharedInstance().Destroy();
    engine::Random::ClearForced();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  static GameController& Game() { return GameController::SharedInstance(); }
  void Run(double seconds) { Frames().Advance(seconds, 10); }

  // The scene's snow object: the controller and its inactive particle child.
  SnowController* MakeSnow() {
    auto* object = engine::GameObject::Create("FarmSnow");
    auto* particles = engine::GameObject::Create("SnowParticles", object->transform());
    particles->AddComponent<engine::ParticleSystem>();
    particles->SetActive(false);
    snow = object->AddComponent<SnowController>();
    Frames().RunFrame(0.1);
    return snow;
  }
  engine::GameObject* Particles() const { return snow->transform()->GetChild(0)->gameObject(); }

  SnowController* snow = nullptr;
};

TEST_F(SnowTest, SwitchedOffTheSnowObjectStaysInactive) {
  MakeSnow();
  for (const bool stored : {false, true}) {
    if (stored) DatabaseManager::SetBool("SnowDisabledKey", false);
    snow->Initialize();
    EXPECT_FALSE(SnowController::IsSnowEnabled());
    EXPECT_FALSE(Particles()->activeSelf());
    EXPECT_FALSE(snow->snowParticle);
  }
  Run(600);
  EXPECT_FALSE(Particles()->activeSelf());
}

// Switched on for the first time: no snow at the start, a snowfall after a random pause
// (3 minutes here), for a random length (2 minutes), then a pause of 2 to 4 minutes.
TEST_F(SnowTest, TheFirstLaunchWithSnowStartsWithAPause) {
  DatabaseManager::SetBool("SnowDisabledKey", true);
  MakeSnow();
  engine::Random::ForceFractions({0.5f, 0.5f});  // the particles draw after these
  snow->Initialize();
  EXPECT_TRUE(Particles()->activeSelf());
  EXPECT_FLOAT_EQ(snow->timeLeft, 180.0f);
  Run(179);
  EXPECT_FALSE(snow->IsSnowing());
  Run(2);
  EXPECT_TRUE(snow->IsSnowing());
  EXPECT_FLOAT_EQ(snow->delay, 120.0f);
  Run(118);
  EXPECT_TRUE(snow->IsSnowing());
  Run(2);
  EXPECT_FALSE(snow->IsSnowing());
  EXPECT_GE(snow->delay, 120.0f);
  EXPECT_LE(snow->delay, 240.0f);
  // Initialised twice (a second load pass): still one cycle.
  snow->Initialize();
  const double left = snow->lastTimeSnowStateChanged - engine::Time::GameTime();
  Run(left - 0.5);
  EXPECT_FALSE(snow->IsSnowing());
  Run(1);
  EXPECT_TRUE(snow->IsSnowing());
}

// What the last pause stored decides the launch: snow falling with 90 s left falls from the
// start for 90 s; 0 s left with snow falling starts without snow and begins a snowfall at
// once; a pause between snowfalls resumes it.
TEST_F(SnowTest, ALaunchResumesThePeriodStoredAtThePause) {
  struct Case {
    const char* name;
    float left;
    bool falling;
    bool snowingAtStart;
    double changeAfter;
  };
  const Case cases[] = {{"falling, 90 s left", 90, true, true, 90},
                        {"falling, 0 s left", 0, true, false, 0.1},
                        {"pause, 40 s left", 40, false, false, 40}};
  for (const auto& c : cases) {
    engine::Engine::Reset();
    engine::PreferencesStore::Current().DeleteAll();
    DatabaseManager::SetBool("SnowDisabledKey", true);
    DatabaseManager::SetFloat("RemainingTimeForKeyFarmSnow", c.left);
    DatabaseManager::SetBool("SnowSessionStateKey", c.falling);
    MakeSnow();
    snow->Initialize();
    EXPECT_EQ(snow->IsSnowing(), c.snowingAtStart) << c.name;
    Run(c.changeAfter - 0.3);
    if (c.changeAfter > 1) {
      EXPECT_EQ(snow->IsSnowing(), c.snowingAtStart) << c.name;
    }
    Run(0.6);
    EXPECT_EQ(snow->IsSnowing(), !c.snowingAtStart) << c.name;
  }
}

// The pause stores the time left of the period and whether snow is falling.
TEST_F(SnowTest, ThePauseStoresThePeriodInProgress) {
  DatabaseManager::SetBool("SnowDisabledKey", true);
  DatabaseManager::SetFloat("RemainingTimeForKeyFarmSnow", 50);
  MakeSnow();
  snow->Initialize();
  Run(20);
  Frames().SetApplicationPaused(true);
  EXPECT_NEAR(DatabaseManager::GetFloat("RemainingTimeForKeyFarmSnow", -1), 30.0f, 0.2f);
  EXPECT_FALSE(DatabaseManager::GetBool("SnowSessionStateKey", true));
  Frames().SetApplicationPaused(false);
  Run(40);
  ASSERT_TRUE(snow->IsSnowing());
  Frames().SetApplicationPaused(true);
  EXPECT_TRUE(DatabaseManager::GetBool("SnowSessionStateKey", false));
  EXPECT_GT(DatabaseManager::GetFloat("RemainingTimeForKeyFarmSnow", -1), 0.0f);
}

TEST_F(SnowTest, WithoutASnowRowTheSnowStaysOffWithAnError) {
  Game().gameMetaData = std::make_shared<GameMetaData>();
  DatabaseManager::SetBool("SnowDisabledKey", true);
  MakeSnow();
  snow->Initialize();
  EXPECT_FALSE(Particles()->activeSelf());
  bool reported = false;
  for (const auto& l : logged) reported |= l.message.find("[SNOW]") != std::string::npos;
  EXPECT_TRUE(reported);
}

// --- Trees and water --------------------------------------------------------------------

class SceneryTest : public EngineFixture {};

TEST_F(SceneryTest, ASecondTapRestartsTheWobbleFromRest) {
  auto* tree = engine::GameObject::Create("Tree");
  auto* tap = tree->AddComponent<TreeTap>();
  tap->playSoundEffect = false;
  Frames().RunFrame(1.0 / 30);
  tap->OnPress({0, 0, 0});
  EXPECT_TRUE(engine::Tweens::IsTweening(tree->transform()));
  Frames().Advance(0.08, 30);
  EXPECT_NE(tree->transform()->localScale(), glm::vec3(1.0f));
  tap->OnPress({0, 0, 0});
  EXPECT_EQ(tree->transform()->localScale(), glm::vec3(1.0f));  // the first wobble completed
  Frames().Advance(0.08, 30);
  EXPECT_NE(tree->transform()->localScale(), glm::vec3(1.0f));
  Frames().Advance(0.3, 30);
  EXPECT_FALSE(engine::Tweens::IsTweening(tree->transform()));
  EXPECT_EQ(tree->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(SceneryTest, LeavesAppearAtTheHitPointForTwoSeconds) {
  auto* tap = engine::GameObject::Create("Tree")->AddComponent<TreeTap>();
  tap->CreateParticle({3, 4, 5});
  engine::GameObject* leaves = tap->particleObject.Get();
  ASSERT_NE(leaves, nullptr);
  EXPECT_EQ(leaves->transform()->position(), glm::vec3(3, 4, 5));
  EXPECT_NE(leaves->GetComponent<engine::ParticleSystem>(), nullptr);
  Frames().Advance(0.5, 30);
  EXPECT_FALSE(leaves->GetComponent<engine::ParticleSystem>()->Particles().empty());
  Frames().Advance(1.7, 30);
  EXPECT_FALSE(tap->particleObject);
}

// The offset follows game time on the shared material, so every surface on it flows alike.
TEST_F(SceneryTest, WaterScrollsItsSharedMaterial) {
  auto material = std::make_shared<engine::Material>();
  WaterFlow* flows[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* water = engine::GameObject::Create("Water");
    water->AddComponent<engine::Shape>(engine::ShapeKind::Plane)->SetSharedMaterial(material);
    flows[i] = water->AddComponent<WaterFlow>();
  }
  Frames().Advance(4.0, 10);
  const float t = float(engine::Time::GameTime());
  EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, t * 0.5f, 1e-4f);
  EXPECT_EQ(material->GetTextureOffset("_MainTex").x, 0.0f);
  EXPECT_FALSE(flows[0]->waterMeshRenderer->HasOwnMaterial());
}

}  // namespace
