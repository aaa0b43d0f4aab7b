// World placement of transforms: a read world place follows every later change of the
// transform itself, of an ancestor, or of its parent.

#include "engine/objects/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rotation;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPlacesFollowChangesAfterTheyWereRead) {
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", root->transform());
  GameObject* leaf = GameObject::Create("leaf", middle->transform());
  engine::Transform* t = leaf->transform();
  middle->transform()->SetLocalPosition({1, 0, 0});
  t->SetLocalPosition({0, 0, 2});
  ExpectNear(t->position(), {1, 0, 2});

  root->transform()->SetLocalPosition({10, 0, 0});  // an ancestor moves
  ExpectNear(t->position(), {11, 0, 2});
  root->transform()->SetLocalRotation(Rotation::Euler(0, 90, 0));  // and turns
  ExpectNear(t->position(), {12, 0, -1});
  ExpectNear(t->forward(), {1, 0, 0});
  middle->transform()->SetLocalScale({2, 2, 2});  // the parent grows
  ExpectNear(t->position(), {14, 0, -1});

  t->SetPosition({0, 5, 0});  // a world place set under a moved hierarchy
  ExpectNear(t->position(), {0, 5, 0});
  ExpectNear(t->TransformPoint({0, 0, 0}), {0, 5, 0});

  t->SetParent(nullptr);  // keeps its world place, then stands alone
  ExpectNear(t->position(), {0, 5, 0});
  root->transform()->SetLocalPosition({-3, 0, 0});
  ExpectNear(t->position(), {0, 5, 0});

  t->SetParent(root->transform(), false);  // a new parent, local place kept
  ExpectNear(t->localPosition(), {0, 5, 0});
  ExpectNear(t->position(), {-3, 5, 0});
  ExpectNear(t->InverseTransformPoint({-3, 5, 0}), {0, 0, 0});
}

}  // namespace
