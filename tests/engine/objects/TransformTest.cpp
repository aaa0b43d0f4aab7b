// World placement of transforms: a read world place follows every later change of the
// transform itself, of an ancestor, or of its parent.

#include "engine/objects/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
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

// The transform's own point product stands in for glm's everywhere a world place is read or
// set, so it must give glm's bits, signs of zero and infinities included (a NaN stays a NaN;
// which of the NaNs comes out is the processor's affair).
TEST(TransformAffinePointTest, GivesGlmsBitsForEveryMatrixAndPoint) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  glm::mat4 negativeZeros(1.0f);
  negativeZeros[3] = glm::vec4(-0.0f, -0.0f, -0.0f, 1.0f);
  negativeZeros[0][1] = -0.0f;
  const glm::mat4 placed = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {3.5f, -1.25f, 1e7f}), 0.7f,
                                                  glm::vec3(0.3f, 1.0f, -0.2f)),
                                      {2.0f, 0.5f, -3.0f});
  const glm::mat4 matrices[] = {glm::mat4(1.0f), negativeZeros, placed, glm::inverse(placed),
                                glm::mat4(1e30f), glm::scale(glm::mat4(1.0f), {inf, 1.0f, 0.0f})};
  const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f},   {-0.0f, -0.0f, -0.0f}, {1.0f, -0.0f, 2.5f},
                              {1e-40f, 3e38f, -7.0f}, {inf, 0.0f, 1.0f},    {nan, 1.0f, -1.0f},
                              {0.1f, 0.2f, 0.3f}};
  for (const glm::mat4& m : matrices)
    for (const glm::vec3& p : points) {
      const glm::vec3 want(m * glm::vec4(p, 1.0f));
      const glm::vec3 got = engine::TransformAffinePoint(m, p);
      for (int i = 0; i < 3; ++i) {
        if (std::isnan(want[i])) {
          EXPECT_TRUE(std::isnan(got[i])) << "lane " << i << " of (" << p.x << ", " << p.y << ", " << p.z << ")";
          continue;
        }
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i]))
            << "lane " << i << " of (" << p.x << ", " << p.y << ", " << p.z << ")";
      }
    }
}

}  // namespace
