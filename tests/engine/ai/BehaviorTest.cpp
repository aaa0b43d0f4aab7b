/*
 * Puts two Behavior components and a NavMeshAgent on one object and switches the behaviours on and
 * off, checking that a seek task steers the agent only while its behaviour is enabled. The target
 * is a Transform that moves during the test, so a position read once at the start would not be
 * enough.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ai/Behavior.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class BehaviorTest : public EngineFixture {};

TEST_F(BehaviorTest, TheEnabledBehavioursSeekTaskSteersTheAgentToItsTarget) {
  GameObject* dog = GameObject::Create("dog");
  auto* agent = dog->AddComponent<NavMeshAgent>();
  agent->speed = 5.0f;
  auto* wander = dog->AddComponent<Behavior>();
  wander->behaviorName = "Wander";
  auto* chase = dog->AddComponent<Behavior>();
  chase->behaviorName = "SheepChase";
  chase->AddSeekTask();
  chase->SetEnabled(false);

  auto found = Behavior::On(dog);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1]->behaviorName, "SheepChase");
  EXPECT_EQ(wander->FindSeekTask(), nullptr);

  GameObject* sheep = GameObject::Create("sheep");
  sheep->transform()->SetPosition({6, 0, 0});
  chase->FindSeekTask()->SetTargetTransform(sheep->transform());
  Frames().Advance(1.0, 30);
  EXPECT_LT(glm::length(dog->transform()->position()), 0.01f);  // not enabled yet

  wander->SetEnabled(false);
  chase->SetEnabled(true);
  // At speed 5 the 6 units take about 1.2 s, so 3 s leaves ample time to arrive and settle.
  Frames().Advance(3.0, 30);
  EXPECT_LT(glm::length(dog->transform()->position() - glm::vec3(6, 0, 0)), 0.1f);
  sheep->transform()->SetPosition({6, 0, 4});  // the target moves on: the agent follows
  Frames().Advance(3.0, 30);
  EXPECT_LT(glm::length(dog->transform()->position() - glm::vec3(6, 0, 4)), 0.1f);
}

}  // namespace
