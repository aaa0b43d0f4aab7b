/*
 * Places box and sphere colliders in small scenes and checks what ray queries and collider bounds
 * report about them. Most rays run along +z, so an expected distance can be worked out from a
 * collider's centre and its half depth or radius. No frame is run between a change and the query
 * after it, so each answer must reflect the scene as it stands at the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RaycastTest : public EngineFixture {
 protected:
  // The trigger switch is static and outlives the fixture. An ASSERT that fails part way through
  // the trigger cases can leave it at false, so it is put back here, where it runs after a failed
  // test too.
  void TearDown() override {
    Physics::queriesHitTriggers = true;
    EngineFixture::TearDown();
  }
  // The size is in local units, before the object's scale. With the default unit size, a box
  // placed at z 5 spans z 4.5 to 5.5. The collider is returned so that a test can change its
  // settings or reach its object.
  BoxCollider* Box(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f), int layer = 0) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  static Ray Forward(glm::vec3 from = glm::vec3(0.0f)) { return Ray{from, {0, 0, 1}}; }
};

TEST_F(RaycastTest, NearestHitAmongSeveralWithPointNormalAndObject) {
  // The boxes are created out of order along the ray, so creation order can't pass for order by
  // distance.
  Box("far", {0, 0, 15});
  Box("near", {0, 0, 5});
  Box("middle", {0, 0, 10});
  auto* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 0, 20});
  ball->AddComponent<SphereCollider>()->radius = 2.0f;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward(), hit));
  EXPECT_EQ(hit.gameObject->Name(), "near");
  EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.transform, hit.gameObject->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The front face lies half a unit before the centre: 5 - 0.5 = 4.5. The normal points back
  // towards the ray's start.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_NEAR(glm::distance(hit.point, glm::vec3(0, 0, 4.5f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);

  auto all = Physics::RaycastAll(Forward());
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].gameObject->Name(), "near");
  EXPECT_EQ(all[1].gameObject->Name(), "middle");
  EXPECT_EQ(all[2].gameObject->Name(), "far");
  EXPECT_EQ(all[3].gameObject->Name(), "ball");
  // The ball is met at its surface, not its centre: 20 - 2 = 18.
  EXPECT_FLOAT_EQ(all[3].distance, 18.0f);

  // Beyond maxDistance, behind the ray, or switched off: not hit.
  EXPECT_FALSE(Physics::Raycast(Forward(), 4.4f));
  // The ball reaches furthest along z, to 22, so a start at 30 has everything behind it.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 30}, {0, 0, 1}}));
  // One box goes with its whole object, the next with just its collider; both must drop out, which
  // leaves "far" as the nearest.
  GameObject::Find("near")->SetActive(false);
  GameObject::Find("middle")->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Physics::Raycast(Forward())->gameObject->Name(), "far");
}

TEST_F(RaycastTest, LayerMaskAndTriggers) {
  // The three boxes stand one behind the other, so the name that is hit shows which of them the
  // filters let through.
  Box("trigger", {0, 0, 2})->isTrigger = true;
  Box("onLayer8", {0, 0, 4}, glm::vec3(1.0f), 8);
  Box("wall", {0, 0, 6});

  // The mask holds one bit per layer. With 1 << 8 the trigger in front is skipped because it is on
  // layer 0; with 1 << 0 and triggers ignored, both front boxes drop out and the wall is hit. A
  // null expected name means that no hit may come back.
  struct Case {
    const char* what;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalTriggers;
    const char* expected;
  } cases[] = {
      {"everything", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "trigger"},
      {"triggers ignored by the query", Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, "onLayer8"},
      {"triggers ignored globally", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, "onLayer8"},
      {"query overrides the global switch", Physics::kAllLayers, QueryTriggerInteraction::Collide, false, "trigger"},
      {"layer 8 only", 1 << 8, QueryTriggerInteraction::UseGlobal, true, "onLayer8"},
      {"default layer only", 1 << 0, QueryTriggerInteraction::Ignore, true, "wall"},
      {"nothing", 0, QueryTriggerInteraction::UseGlobal, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the query because UseGlobal depends on it; Collide and Ignore must win over it.
    Physics::queriesHitTriggers = c.globalTriggers;
    auto hit = Physics::Raycast(Forward(), Physics::kInfinity, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->Name(), c.expected);
  }
}

TEST_F(RaycastTest, RotatedAndScaledBoxesAreHitAsOrientedBoxes) {
  // A unit box turned 45 degrees about y is a diamond seen from above: a ray 0.6 off its
  // centre meets it 0.107 before the centre, where its axis-aligned bounds would be 0.707.
  auto* turned = Box("turned", {0, 0, 10});
  turned->transform()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  auto hit = Physics::Raycast(Forward({0.6f, 0, 0}));
  ASSERT_TRUE(hit);
  // Half the diagonal of the unit box is 0.7071, so at 0.6 to the side the face lies 0.1071 before
  // the centre and the distance is about 9.893.
  EXPECT_NEAR(hit->distance, 10.0f - (std::sqrt(0.5f) - 0.6f), 1e-4f);
  EXPECT_NEAR(hit->normal.x, std::sqrt(0.5f), 1e-4f);  // the front-right face
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4f);
  // The corner is at x 0.7071, so 0.72 just misses it.
  EXPECT_FALSE(Physics::Raycast(Forward({0.72f, 0, 0})));

  // Scale and centre: a unit box at local centre (0, 0, 1) on an object scaled by 2.
  auto* scaled = Box("scaled", {5, 0, 10});
  scaled->center = {0, 0, 1};
  scaled->transform()->SetLocalScale(glm::vec3(2.0f));
  // A height of 0.9 hits only if the scale counts: the half height is 1.0 scaled and 0.5 unscaled.
  hit = Physics::Raycast(Forward({5, 0.9f, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, scaled->gameObject());
  // The local centre is scaled too, which puts the box at z 10 + 2 * 1 = 12, with its front face 1
  // before that.
  EXPECT_NEAR(hit->distance, 11.0f, 1e-4f);

  // Bounds are the world box around the turned one.
  Bounds b = turned->bounds();
  EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
  // This box spans -2 to 2 around the ray's start, and its far side at z 2 must not be reported
  // either.
  Box("around", {0, 0, 0}, glm::vec3(4.0f));
  Box("ahead", {0, 0, 8});
  auto hit = Physics::Raycast(Forward());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->Name(), "ahead");
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}));  // no direction, no hit
}


// Colliders keep the volume they last built while nothing it rests on changed: every kind
// of change below must show in the next query, each after the volume was read once.
TEST_F(RaycastTest, AKeptVolumeFollowsEveryChangeOfTransformsAndSettings) {
  // The box and the ball share a parent and a grandparent, so a change at either level has to
  // reach both colliders.
  auto* root = GameObject::Create("root");
  auto* middle = GameObject::Create("middle", root->transform());
  auto* go = GameObject::Create("box", middle->transform());
  auto* box = go->AddComponent<BoxCollider>();
  auto* ballObject = GameObject::Create("ball", middle->transform());
  auto* ball = ballObject->AddComponent<SphereCollider>();
  ballObject->transform()->SetLocalPosition({0, 0, 10});
  // Each call also reads the volume again, so the next change always meets a freshly kept one.
  // Making two changes without a call between them would hide a missed update.
  auto expectBox = [&](glm::vec3 min, glm::vec3 max, const char* after) {
    const Bounds b = box->bounds();
    EXPECT_NEAR(glm::distance(b.min(), min), 0.0f, 1e-4f) << after;
    EXPECT_NEAR(glm::distance(b.max(), max), 0.0f, 1e-4f) << after;
  };
  expectBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "the start");
  expectBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "a second read");
  go->transform()->SetLocalPosition({1, 0, 0});
  expectBox({0.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}, "its own move");
  root->transform()->SetLocalPosition({0, 2, 0});
  expectBox({0.5f, 1.5f, -0.5f}, {1.5f, 2.5f, 0.5f}, "the root's move");
  middle->transform()->SetLocalScale({2, 2, 2});
  // The parent's scale doubles the box's offset as well as its size: the centre moves from x 1 to
  // 2 and the half width becomes 1, giving 1 to 3.
  expectBox({1.0f, 1.0f, -1.0f}, {3.0f, 3.0f, 1.0f}, "the parent's scale");
  root->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // The quarter turn about z happens around the root at y 2, so the offset of 2 along x becomes 2
  // along y and the centre lands at (0, 4, 0).
  expectBox({-1.0f, 3.0f, -1.0f}, {1.0f, 5.0f, 1.0f}, "the root's turn");
  box->size = {2, 1, 1};
  // The local x axis now points along world y: a size of 2 scaled by 2 is 4 long, so y runs from 2
  // to 6.
  expectBox({-1.0f, 2.0f, -1.0f}, {1.0f, 6.0f, 1.0f}, "a new size");
  box->center = {0, 0, 1};
  expectBox({-1.0f, 2.0f, 1.0f}, {1.0f, 6.0f, 3.0f}, "a new centre");
  go->transform()->SetParent(nullptr);  // keeps its world place
  expectBox({-1.0f, 2.0f, 1.0f}, {1.0f, 6.0f, 3.0f}, "a new parent");
  // The box has left this hierarchy, so the move must no longer reach it.
  root->transform()->SetLocalPosition({50, 50, 50});
  expectBox({-1.0f, 2.0f, 1.0f}, {1.0f, 6.0f, 3.0f}, "its old root's move");

  // Spheres too: the radius and the largest scale of the parent.
  EXPECT_NEAR(ball->bounds().extents.x, 1.0f, 1e-4f);
  ball->radius = 2.0f;
  EXPECT_NEAR(ball->bounds().extents.x, 4.0f, 1e-4f);
  // With unequal scales the sphere stays round and takes the largest: 2 * 3 = 6, even along y
  // where the scale is 1.
  middle->transform()->SetLocalScale({3, 1, 1});
  EXPECT_NEAR(ball->bounds().extents.y, 6.0f, 1e-4f);
}

}  // namespace
