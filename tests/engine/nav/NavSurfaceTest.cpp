#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NavSurfaceTest : public EngineFixture {
 protected:
  NavSurface* Surface(glm::vec3 at, glm::vec2 size, glm::quat rotation = Rotation::Identity(),
                      glm::vec3 scale = glm::vec3(1.0f)) {
    auto* go = GameObject::Create("ground");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(rotation);
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<NavSurface>(size);
  }
  NavMeshAgent* Agent(glm::vec3 at) {
    auto* go = GameObject::Create("agent");
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 4.0f;
    agent->acceleration = 8.0f;
    return agent;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) EngineFixture::Frames().RunFrame(1.0 / 30);
  }
};

TEST_F(NavSurfaceTest, ContainsPointsOfItsRectangleOnItsOwnPlane) {
  // 10 wide (local x) by 4 deep (local z), centred at (100, 0, 50), turned 90° about y and
  // scaled twice along local x: in the world it spans x 98..102 and z 40..60.
  NavSurface* s = Surface({100, 0, 50}, {10, 4}, Rotation::Euler(0, 90, 0), {2, 1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    glm::vec3 point;
    bool inside;
  } cases[] = {
      {{100, 0, 50}, true},   {{102, 0, 60}, true},     {{98, 0, 40}, true},     // corners count
      {{100, 25, 50}, true},  {{100, -3, 41}, true},                             // height is not used
      {{102.1f, 0, 50}, false}, {{100, 0, 60.1f}, false}, {{95, 0, 50}, false},  // just past the edges
      {{nan, 0, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    EXPECT_EQ(s->Contains(c.point), c.inside);
    EXPECT_EQ(NavSurface::IsOnSurface(c.point), c.inside);
  }
  // An offset centre moves the rectangle within its plane.
  s->center = {0, 5};  // local z 5 is world +x 5
  EXPECT_TRUE(s->Contains({106, 0, 50}));
  EXPECT_FALSE(s->Contains({100, 0, 50}));
}

TEST_F(NavSurfaceTest, OnlyLiveSurfacesCountAndWithNoneEverythingIsWalkable) {
  EXPECT_FALSE(NavSurface::AnySurface());
  EXPECT_TRUE(NavSurface::IsWalkable({1e6f, 0, -1e6f}));

  NavSurface* a = Surface({0, 0, 0}, {10, 10});
  NavSurface* b = Surface({50, 0, 0}, {10, 10});
  EXPECT_TRUE(NavSurface::IsWalkable({50, 0, 4}));
  EXPECT_FALSE(NavSurface::IsWalkable({25, 0, 0}));  // between the two

  b->SetEnabled(false);
  EXPECT_FALSE(NavSurface::IsWalkable({50, 0, 4}));
  EXPECT_TRUE(b->Contains({50, 0, 4}));  // its own rectangle still answers
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(NavSurface::AnySurface());
  EXPECT_TRUE(NavSurface::IsWalkable({25, 0, 0}));

  a->gameObject()->SetActive(true);
  Destroy(a->gameObject());
  Frames(1);
  EXPECT_FALSE(NavSurface::AnySurface());
}

TEST_F(NavSurfaceTest, AgentsRefuseDestinationsOffTheGround) {
  Surface({0, 0, 0}, {20, 20});
  NavMeshAgent* agent = Agent({0, 0, 0});
  NavPath path;
  EXPECT_FALSE(agent->CalculatePath({30, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(agent->SetDestination({30, 0, 0}));
  EXPECT_FALSE(agent->hasPath());

  ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
  NavPath offGround;
  offGround.corners = {{0, 0, 0}, {30, 0, 0}};
  offGround.status = NavPathStatus::PathComplete;
  EXPECT_FALSE(agent->SetPath(offGround));
  EXPECT_EQ(agent->destination(), glm::vec3(5, 0, 5));  // a refused path changes nothing

  // Ground laid under the point later makes it reachable.
  Surface({30, 0, 0}, {4, 4});
  EXPECT_TRUE(agent->SetPath(offGround));
  EXPECT_TRUE(agent->CalculatePath({30, 0, 1}, path));
}

TEST_F(NavSurfaceTest, ACachedPathFromAnotherStartLeadsAnyAgentToItsEnd) {
  Surface({0, 0, 0}, {40, 40});
  // Made by an agent that stood off the ground: only where a path ends is judged.
  NavMeshAgent* first = Agent({-30, 0, -10});
  NavPath cached;
  ASSERT_TRUE(first->CalculatePath({8, 0, 6}, cached));

  // Agents on every side of the start, one of them standing on the end already.
  const glm::vec3 starts[] = {{12, 0, -4}, {-15, 0, 15}, {8, 0, 6}};
  NavMeshAgent* others[3];
  for (int i = 0; i < 3; ++i) {
    others[i] = Agent(starts[i]);
    ASSERT_TRUE(others[i]->SetPath(cached));
    EXPECT_NEAR(others[i]->remainingDistance(), glm::distance(starts[i], glm::vec3(8, 0, 6)), 1e-4f);
  }
  Frames(300);
  for (NavMeshAgent* a : others) {
    EXPECT_NEAR(glm::distance(a->transform()->position(), glm::vec3(8, 0, 6)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
  }
}

}  // namespace
