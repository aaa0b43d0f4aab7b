#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Writes every physics message it gets as "<own object>:<message>:<other object>".
class Listener : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<Collision> collisions;

 protected:
  void OnTriggerEnter(Collider* other) override { Note("enter", other); }
  void OnTriggerStay(Collider* other) override { Note("stay", other); }
  void OnTriggerExit(Collider* other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("collision", c.collider);
  }

 private:
  void Note(const char* what, Collider* other) {
    if (log) log->push_back(gameObject()->Name() + ":" + what + ":" + other->gameObject()->Name());
  }
};

class PhysicsStepTest : public EngineFixture {
 protected:
  GameObject* Object(const std::string& name, glm::vec3 at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<Listener>()->log = &log;
    return go;
  }
  BoxCollider* Box(GameObject* go, glm::vec3 size, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  // One frame of exactly one fixed step.
  void Step() { Frames().RunFrame(Time::kFixedDeltaTime); }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsStepTest, TriggerEnterStayExitReachBothSidesWithTheOtherCollider) {
  Box(Object("zone", {0, 0, 0}), glm::vec3(2.0f), true);
  auto* mover = Object("cart", {5, 0, 0});
  Box(mover, glm::vec3(1.0f));
  auto* body = mover->AddComponent<Rigidbody>();
  body->isKinematic = true;

  Step();
  EXPECT_EQ(Take(), Lines{});
  body->MovePosition({0.5f, 0, 0});
  EXPECT_EQ(mover->transform()->position().x, 5.0f);  // applied in the physics step
  Step();
  EXPECT_EQ(mover->transform()->position().x, 0.5f);
  EXPECT_EQ(Take(), (Lines{"zone:enter:cart", "cart:enter:zone"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:stay:cart", "cart:stay:zone"}));
  body->MovePosition({3, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:exit:cart", "cart:exit:zone"}));
  Step();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsStepTest, TriggerExitWhenAColliderIsDisabledOrDestroyed) {
  struct Case {
    const char* what;
    void (*end)(GameObject* zone, GameObject* cart);
    Lines expected;
  } cases[] = {
      {"trigger collider disabled", [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->SetEnabled(false); },
       {"zone:exit:cart", "cart:exit:zone"}},
      // The switched-off object's own components are no longer live; the other side hears it.
      {"cart deactivated", [](GameObject*, GameObject* c) { c->SetActive(false); }, {"zone:exit:cart"}},
      {"cart destroyed", [](GameObject*, GameObject* c) { Destroy(c); }, {"zone:exit:cart"}},
      {"zone's collider destroyed", [](GameObject* z, GameObject*) { Destroy(z->GetComponent<BoxCollider>()); },
       {"zone:exit:cart", "cart:exit:zone"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Reset();
    auto* zone = Object("zone", {0, 0, 0});
    Box(zone, glm::vec3(2.0f), true);
    auto* cart = Object("cart", {0, 0, 0});
    Box(cart, glm::vec3(1.0f));
    cart->AddComponent<Rigidbody>()->useGravity = false;
    Step();
    ASSERT_EQ(Take(), (Lines{"zone:enter:cart", "cart:enter:zone"}));
    c.end(zone, cart);
    if (std::string(c.what).find("destroyed") != std::string::npos) Step();  // destroys wait for the frame's end
    auto got = Take();
    // The destroy case runs one more step first, which reports the usual stay.
    std::erase_if(got, [](const std::string& s) { return s.find(":stay:") != std::string::npos; });
    EXPECT_EQ(got, c.expected);
    Step();
    got = Take();
    EXPECT_EQ(got, Lines{});
  }
}

// Nothing moves here: the step must still see a volume change its settings, and a body
// turn up on an object, although every transform keeps its placement.
TEST_F(PhysicsStepTest, ResizedVolumesAndNewBodiesCountWhileEverythingStandsStill) {
  auto* zone = Box(Object("zone", {0, 0, 0}), glm::vec3(1.0f), true);
  auto* cart = Object("cart", {2, 0, 0});
  auto* ball = cart->AddComponent<SphereCollider>();
  ball->radius = 0.5f;
  cart->AddComponent<Rigidbody>()->isKinematic = true;

  Step();
  EXPECT_EQ(Take(), Lines{});
  zone->size = glm::vec3(4.0f);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:enter:cart", "cart:enter:zone"}));
  zone->center = {-2, 0, 0};
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:exit:cart", "cart:exit:zone"}));
  ball->radius = 2.5f;
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:enter:cart", "cart:enter:zone"}));

  // A trigger with no body on either side pairs with nothing, until one side gets a body.
  auto* post = Object("post", {0, 0, 5});
  Box(post, glm::vec3(1.0f));
  Box(Object("flag", {0, 0, 5}), glm::vec3(1.0f), true);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:stay:cart", "cart:stay:zone"}));
  post->AddComponent<Rigidbody>()->isKinematic = true;
  Step();
  EXPECT_EQ(Take(), (Lines{"post:enter:flag", "flag:enter:post", "zone:stay:cart", "cart:stay:zone"}));
}

TEST_F(PhysicsStepTest, TriggersNeedABodyOnOneSideAndChildCollidersBelongToTheBody) {
  // Two static colliders overlapping say nothing.
  Box(Object("zone", {0, 0, 0}), glm::vec3(2.0f), true);
  Box(Object("rock", {0, 0, 0}), glm::vec3(1.0f));
  Step();
  EXPECT_EQ(Take(), Lines{});

  // A detector on a vehicle's child: the vehicle's body carries it; both the child and
  // the vehicle hear of the zone, and its own body's colliders do not pair with it.
  auto* vehicle = Object("vehicle", {10, 0, 0});
  Box(vehicle, glm::vec3(1.0f));
  vehicle->AddComponent<Rigidbody>()->isKinematic = true;
  auto* detector = GameObject::Create("detector", vehicle->transform());
  detector->AddComponent<Listener>()->log = &log;
  Box(detector, glm::vec3(6.0f), true);
  Step();
  EXPECT_EQ(Take(), Lines{});
  vehicle->GetComponent<Rigidbody>()->MovePosition({0, 0, 3});  // only the detector reaches them
  Step();
  EXPECT_EQ(Take(), (Lines{"zone:enter:detector", "detector:enter:zone", "vehicle:enter:zone",
                           "rock:enter:detector", "detector:enter:rock", "vehicle:enter:rock"}));
}

struct Landing {
  const char* what;
  bool sphere;
  float dropHeight;
  float groundThickness;  // 0: a flat plate
};

class BodyLandingTest : public PhysicsStepTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(BodyLandingTest, FallsUnderGravityAndLandsOnceWithoutBounce) {
  const Landing& p = GetParam();
  auto* ground = Object("ground", {0, -p.groundThickness / 2, 0});
  Box(ground, {20, p.groundThickness, 20});
  auto* box = Object("box", {0, p.dropHeight, 0});
  if (p.sphere)
    box->AddComponent<SphereCollider>()->radius = 0.5f;
  else
    Box(box, glm::vec3(1.0f));
  auto* body = box->AddComponent<Rigidbody>();

  // Free fall: 25 steps of 0.02 s give v = -9.81 * 0.5.
  for (int i = 0; i < 25; ++i) Step();
  EXPECT_NEAR(body->velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_NEAR(box->transform()->position().y, p.dropHeight - 0.5f * 9.81f * 0.25f, 0.06f);

  float highestAfterContact = -1.0f;
  for (int i = 0; i < 200; ++i) {
    Step();
    if (!box->GetComponent<Listener>()->collisions.empty())
      highestAfterContact = std::max(highestAfterContact, box->transform()->position().y);
  }
  auto& mine = box->GetComponent<Listener>()->collisions;
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].gameObject, ground);
  EXPECT_EQ(mine[0].rigidbody, nullptr);
  EXPECT_NEAR(mine[0].normal.y, 1.0f, 1e-4f);
  EXPECT_LT(mine[0].relativeVelocity.y, -1.0f);
  auto& theirs = ground->GetComponent<Listener>()->collisions;
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(theirs[0].gameObject, box);
  EXPECT_EQ(theirs[0].rigidbody, body);

  EXPECT_NEAR(box->transform()->position().y, 0.5f, 1e-3f);  // resting on top
  EXPECT_LE(highestAfterContact, 0.5f + 1e-3f);                // never bounced up
  EXPECT_NEAR(glm::length(body->velocity), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BodyLandingTest,
                         ::testing::Values(Landing{"box on a slab", false, 5.0f, 1.0f},
                                           Landing{"sphere on a slab", true, 5.0f, 1.0f},
                                           Landing{"fast box on a flat plate", false, 30.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.sphere ? "Sphere" : "Box") +
                                                       std::to_string(int(info.param.dropHeight)); });

TEST_F(PhysicsStepTest, AFastSmallBodyStillMeetsAThinTrigger) {
  // At about 12 u/s a 0.1-wide pellet moves 0.23 per step, more than it and the plate
  // together: only the sub-steps see it inside.
  Box(Object("plate", {0, 3, 0}), {4, 0.02f, 4}, true);
  Box(Object("ground", {0, -0.5f, 0}), {10, 1, 10});
  auto* pellet = Object("pellet", {0, 10.3f, 0});  // no step ends inside the plate
  pellet->AddComponent<SphereCollider>()->radius = 0.05f;
  pellet->AddComponent<Rigidbody>();
  for (int i = 0; i < 100; ++i) Step();
  std::erase_if(log, [](const std::string& s) { return s.find(":stay:") != std::string::npos; });
  EXPECT_EQ(log, (Lines{"plate:enter:pellet", "pellet:enter:plate", "plate:exit:pellet", "pellet:exit:plate",
                        "pellet:collision:ground", "ground:collision:pellet"}));
  EXPECT_NEAR(pellet->transform()->position().y, 0.05f, 1e-3f);
}

TEST_F(PhysicsStepTest, ImpulseSlidesABodyOverAFloorSeamUntilAWallBlocksIt) {
  // Two floor boxes meet at x = 2; the body slides over the seam without catching on it.
  Box(Object("floorA", {-9, -0.5f, 0}), {22, 1, 40});
  Box(Object("floorB", {11, -0.5f, 0}), {18, 1, 40});
  auto* wall = Object("wall", {6, 1, 0});
  Box(wall, {1, 4, 10});
  auto* box = Object("box", {0, 0.5f, 0});
  Box(box, glm::vec3(1.0f));
  auto* body = box->AddComponent<Rigidbody>();
  body->mass = 2.0f;
  body->freezeRotation = true;
  Step();
  body->AddForce({24, 0, 0}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(body->velocity.x, 12.0f);  // an impulse changes the speed at once
  for (int i = 0; i < 150; ++i) Step();
  glm::vec3 p = box->transform()->position();
  EXPECT_NEAR(p.x, 5.0f, 1e-3f);  // against the wall's face at x 5.5
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
  EXPECT_NEAR(glm::length(body->velocity), 0.0f, 1e-3f);
  auto& hits = box->GetComponent<Listener>()->collisions;
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->Name(), "floorA");
  EXPECT_EQ(hits[1].gameObject->Name(), "floorB");
  EXPECT_EQ(hits[2].gameObject->Name(), "wall");
  EXPECT_NEAR(hits[2].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(box->transform()->rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PhysicsStepTest, ForcesAccelerateOverTheNextStep) {
  auto* go = GameObject::Create("probe");
  auto* body = go->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 2.0f;
  body->AddForce({10, 0, 0});                              // 5 m/s² for one step
  body->AddForce({0, 3, 0}, ForceMode::Acceleration);      // 3 m/s², mass ignored
  body->AddForce({0, 0, 1}, ForceMode::VelocityChange);    // at once
  EXPECT_EQ(body->velocity, glm::vec3(0, 0, 1));
  Step();
  EXPECT_NEAR(body->velocity.x, 0.1f, 1e-6f);
  EXPECT_NEAR(body->velocity.y, 0.06f, 1e-6f);
  Step();  // forces last one step only
  EXPECT_NEAR(body->velocity.x, 0.1f, 1e-6f);
  EXPECT_NEAR(go->transform()->position().z, 0.04f, 1e-6f);
}

TEST_F(PhysicsStepTest, KinematicBodiesIgnoreGravityAndMoveThroughSolids) {
  auto* wall = Object("wall", {0, 0, 2});
  Box(wall, {10, 10, 1});
  auto* cart = Object("cart", {0, 0, 0});
  Box(cart, glm::vec3(1.0f));
  auto* body = cart->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->AddForce({0, 100, 0}, ForceMode::Impulse);  // no effect on a kinematic body
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(cart->transform()->position(), glm::vec3(0.0f));

  body->MovePosition({0, 0, 2});
  body->MoveRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Step();
  EXPECT_EQ(cart->transform()->position(), glm::vec3(0, 0, 2));
  EXPECT_NEAR(cart->transform()->forward().x, 1.0f, 1e-5f);
  EXPECT_TRUE(log.empty());  // kinematic against static: no collision
}

TEST_F(PhysicsStepTest, DynamicBodyIsPushedOutOfAKinematicOneAndBothHearOfIt) {
  auto* crate = Object("crate", {0, 0, 0});
  Box(crate, glm::vec3(1.0f));
  crate->AddComponent<Rigidbody>()->useGravity = false;
  auto* pusher = Object("pusher", {-3, 0, 0});
  Box(pusher, glm::vec3(1.0f));
  auto* body = pusher->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->MovePosition({-0.7f, 0, 0});
  Step();
  EXPECT_NEAR(crate->transform()->position().x, 0.3f, 1e-4f);
  EXPECT_EQ(Take(), (Lines{"crate:collision:pusher", "pusher:collision:crate"}));
}

TEST_F(PhysicsStepTest, StepIsInstalledAgainAfterAnEngineReset) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Engine::Reset();
    auto* go = GameObject::Create("ball");
    go->AddComponent<SphereCollider>();
    go->AddComponent<Rigidbody>();
    Step();
    EXPECT_LT(go->transform()->position().y, 0.0f);
  }
}

}  // namespace
