// The construction effect's hammer loop by counts: one stroke per position, the god rays
// from the third, the effect gone three seconds after its last stroke, and no error on the
// way, for effects with few or many positions (none at all ends at once).

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Shape.h"
#include "game/progression/BuildingAnimationController.h"
#include "support/EngineFixture.h"

namespace {

// One stroke: the pause before it and its four turns, and a frame or so, as the next
// stroke starts on the frame after the last turn ends.
constexpr double kStroke = 0.05 + 0.11 + 0.1 + 0.07 + 0.2 + 0.02;

class BuildingAnimationTest : public EngineFixture {
 protected:
  BuildingAnimationController* MakeEffect(int positions) {
    effectObject = engine::GameObject::Create("Effect");
    auto* effect = effectObject->AddComponent<BuildingAnimationController>();
    for (int i = 0; i < positions; ++i) {
      auto* p = engine::GameObject::Create(("Position" + std::to_string(i)).c_str(), effectObject->transform());
      p->transform()->SetLocalPosition({float(i), 1.0f, 0.0f});
      effect->hammerPositions.emplace_back(p->transform());
    }
    auto* container = engine::GameObject::Create("HammerContainer", effectObject->transform());
    auto* hammer = engine::GameObject::Create("Hammer", container->transform());
    effect->hammerContainer = container->transform();
    effect->hammerObject = hammer->transform();
    auto* rays = engine::GameObject::Create("GodRays", effectObject->transform());
    auto* ray = engine::GameObject::Create("GodRaySprite", rays->transform());
    effect->godRaySprite = ray->AddComponent<engine::Shape>(engine::ShapeKind::Plane);
    effect->godRays = rays;
    auto* clouds = engine::GameObject::Create("Clouds", effectObject->transform());
    auto* dust = clouds->AddComponent<engine::ParticleSystem>();
    dust->Play();
    effect->cloudParticles = dust;
    handle = effectObject;
    return effect;
  }

  float RayAlpha(BuildingAnimationController* effect) { return effect->godRaySprite->material()->color().a; }

  engine::GameObject* effectObject = nullptr;
  engine::Handle<engine::GameObject> handle;
};

TEST_F(BuildingAnimationTest, StrikesOncePerPositionRaysFromTheThirdAndGoneThreeSecondsAfterTheEnd) {
  for (int positions : {4, 5, 2, 1}) {
    SCOPED_TRACE(positions);
    BuildingAnimationController* effect = MakeEffect(positions);
    effect->Init();
    EXPECT_EQ(effect->count, 1);
    EXPECT_EQ(effect->hammerContainer->localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    for (int stroke = 1; stroke < positions; ++stroke) {
      Frames().Advance(kStroke, 60);
      EXPECT_EQ(effect->count, stroke + 1);
      EXPECT_EQ(effect->hammerContainer->localPosition(), glm::vec3(float(stroke), 1.0f, 0.0f));
      EXPECT_EQ(effect->godRays->activeSelf(), stroke + 1 >= 3) << "stroke " << stroke + 1;
    }
    EXPECT_FALSE(effect->ended);
    EXPECT_TRUE(effect->hammerContainer->gameObject()->activeSelf());

    // The last stroke ends the effect: no further position, the hammer hidden, the clouds
    // stopped, the rays fading out.
    Frames().Advance(kStroke, 60);
    ASSERT_TRUE(handle.Get());
    EXPECT_TRUE(effect->ended);
    EXPECT_EQ(effect->count, positions);
    EXPECT_FALSE(effect->hammerContainer->gameObject()->activeSelf());
    EXPECT_FALSE(effect->cloudParticles->isEmitting());
    Frames().Advance(2.8, 60);
    ASSERT_TRUE(handle.Get());
    EXPECT_EQ(effect->count, positions);
    if (positions >= 3) {
      EXPECT_LT(RayAlpha(effect), 0.2f);
    }
    Frames().Advance(0.3, 60);
    EXPECT_FALSE(handle.Get());
  }
  for (const Logged& l : logged) EXPECT_EQ(l.type, engine::LogType::Log) << l.message;
}

TEST_F(BuildingAnimationTest, TheRaysFadeInAfterTheThirdStroke) {
  BuildingAnimationController* effect = MakeEffect(5);
  effect->Init();
  Frames().Advance(2 * kStroke, 60);
  ASSERT_TRUE(effect->godRays->activeSelf());
  EXPECT_LT(RayAlpha(effect), 0.25f);  // a few frames into the half-second fade
  Frames().Advance(0.55, 60);
  EXPECT_FLOAT_EQ(RayAlpha(effect), 1.0f);
}

TEST_F(BuildingAnimationTest, WithoutPositionsItEndsAtOnceAndAnEffectWithoutPartsStillEnds) {
  BuildingAnimationController* effect = MakeEffect(0);
  effect->Init();
  EXPECT_TRUE(effect->ended);
  EXPECT_FALSE(effect->godRays->activeSelf());
  Frames().Advance(3.1, 60);
  EXPECT_FALSE(handle.Get());

  // Positions only: no hammer, rays or clouds to move.
  auto* bare = engine::GameObject::Create("Bare");
  engine::Handle<engine::GameObject> bareHandle(bare);
  auto* lone = bare->AddComponent<BuildingAnimationController>();
  for (int i = 0; i < 4; ++i)
    lone->hammerPositions.emplace_back(engine::GameObject::Create("P", bare->transform())->transform());
  lone->Init();
  Frames().Advance(4 * kStroke, 60);
  EXPECT_EQ(lone->count, 4);
  EXPECT_TRUE(lone->ended);
  Frames().Advance(3.1, 60);
  EXPECT_FALSE(bareHandle.Get());
}

}  // namespace
