#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NavMeshAgentTest : public EngineFixture {
 protected:
  NavMeshAgent* Agent(glm::vec3 at, float speed = 2.0f, float acceleration = 4.0f) {
    auto* go = GameObject::Create("agent");
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    agent->acceleration = acceleration;
    return agent;
  }
  void Frame() { Frames().RunFrame(kDt); }
  static constexpr double kDt = 1.0 / 30;
};

TEST_F(NavMeshAgentTest, RampsUpBrakesAndStopsInsideTheStoppingDistanceFacingItsMotion) {
  auto* agent = Agent({0, 0, 0});
  agent->stoppingDistance = 0.5f;
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);  // no path yet
  ASSERT_TRUE(agent->SetDestination({10, 3, 0}));     // the height of a destination is not used
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 10.0f);

  float previous = 0.0f, top = 0.0f, speedNearEnd = -1.0f;
  bool rampedUp = true;
  int frames = 0;
  for (; frames < 300 && !(agent->remainingDistance() <= agent->stoppingDistance); ++frames) {
    Frame();
    float v = glm::length(agent->velocity());
    if (top < agent->speed - 1e-4f && v < previous - 1e-5f && agent->remainingDistance() > 1.0f) rampedUp = false;
    if (speedNearEnd < 0.0f && v > 0.0f && agent->remainingDistance() < agent->stoppingDistance + 0.1f)
      speedNearEnd = v;
    if (frames == 0) {
      EXPECT_NEAR(v, 4.0f / 30, 1e-4f);  // one frame of acceleration
    }
    top = std::max(top, v);
    previous = v;
  }
  EXPECT_TRUE(rampedUp);
  // Braking at 4 u/s² enters the last tenth of a unit at about 1.1 u/s, not at full speed.
  EXPECT_GT(speedNearEnd, 0.0f);
  EXPECT_LT(speedNearEnd, 1.25f);
  EXPECT_NEAR(top, 2.0f, 1e-4f);
  // 10 units minus the stopping distance at 2 u/s with 0.5 s of ramp at each end: about 5 s.
  EXPECT_NEAR(frames * kDt, 5.25, 0.25);
  glm::vec3 p = agent->transform()->position();
  EXPECT_LE(agent->remainingDistance(), 0.5f);
  EXPECT_GT(agent->remainingDistance(), 0.49f);  // brakes into the stopping distance, not past it
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(agent->transform()->forward().x, 1.0f, 1e-4f);  // turned towards +x as it walked
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

  // It stays put; the path is kept.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(agent->transform()->position(), p);
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, APathMadeFromAnotherStartTakesTheAgentToItsEnd) {
  auto* first = Agent({0, 0, 0});
  NavPath path;
  ASSERT_TRUE(first->CalculatePath({5, 0, 5}, path));
  EXPECT_FALSE(first->hasPath());  // calculating does not walk
  EXPECT_EQ(path.status, NavPathStatus::PathComplete);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_EQ(path.corners.front(), glm::vec3(0, 0, 0));

  auto* second = Agent({-3, 0, 1}, 4.0f, 8.0f);
  NavPath copy = path;  // a value: a cache may hand the same path to many agents
  ASSERT_TRUE(second->SetPath(copy));
  EXPECT_NEAR(second->remainingDistance(), std::hypot(8.0f, 4.0f), 1e-4f);  // from where it stands
  for (int i = 0; i < 150; ++i) Frame();
  EXPECT_NEAR(glm::distance(second->transform()->position(), glm::vec3(5, 0, 5)), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(second->remainingDistance(), 0.0f);
  glm::vec3 f = second->transform()->forward();
  EXPECT_NEAR(f.x, 8.0f / std::hypot(8.0f, 4.0f), 1e-3f);
  EXPECT_NEAR(f.z, 4.0f / std::hypot(8.0f, 4.0f), 1e-3f);

  NavPath empty;
  EXPECT_FALSE(second->SetPath(empty));
  EXPECT_TRUE(second->hasPath());  // a refused path changes nothing
}

TEST_F(NavMeshAgentTest, ResetPathStopStateAndBaseOffset) {
  auto* agent = Agent({0, 0, 0});
  agent->SetDestination({0, 0, 20});
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_GT(glm::length(agent->velocity()), 1.0f);

  // Stopped: brakes at its acceleration and keeps the path; going on walks again.
  agent->isStopped = true;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent->hasPath());
  float heldAt = agent->transform()->position().z;
  agent->isStopped = false;
  Frame();
  EXPECT_GT(agent->transform()->position().z, heldAt);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  glm::vec3 p = agent->transform()->position();
  agent->baseOffset = 2.0f;  // lifts the agent over the same ground (a flying dog)
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(agent->transform()->position(), p + glm::vec3(0, 2, 0));

  // A switched-off agent refuses paths and loses the one it had.
  agent->SetDestination({5, 0, 0});
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  NavPath path;
  EXPECT_FALSE(agent->CalculatePath({5, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::PathInvalid);
}

// Along a leg an agent moves on the figures its last step left; whatever moved it meanwhile
// is taken at its next step, and it still ends at the path's end.
TEST_F(NavMeshAgentTest, WhatMovesAnAgentMidLegIsTakenAtItsNextStep) {
  struct Case {
    const char* what;
    void (*disturb)(NavMeshAgent&, Transform& parent);
    float lift;  // the height the agent ends at over the ground
  };
  const Case cases[] = {
      {"moved by hand", [](NavMeshAgent& a, Transform&) { a.transform()->SetPosition(a.transform()->position() + glm::vec3(0, 0, 3)); }, 0.0f},
      {"parent moved and turned",
       [](NavMeshAgent&, Transform& parent) {
         parent.SetPosition({1, 0, -2});
         parent.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
       },
       0.0f},
      {"offset raised", [](NavMeshAgent& a, Transform&) { a.baseOffset = 1.5f; }, 1.5f},
      {"given to another parent", [](NavMeshAgent& a, Transform&) { a.transform()->SetParent(nullptr, false); }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({4, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    NavMeshAgent* agent = Agent({4, 0, 0});
    agent->transform()->SetParent(parent);
    const glm::vec3 end(4, 0, 12);
    ASSERT_TRUE(agent->SetDestination(end));
    for (int i = 0; i < 60; ++i) Frame();  // up to speed along the leg
    c.disturb(*agent, *parent);
    const glm::vec3 from = agent->transform()->position() - glm::vec3(0, agent->baseOffset, 0);
    Frame();
    const float step = glm::length(agent->velocity()) * float(kDt);
    EXPECT_NEAR(agent->remainingDistance(), glm::distance(glm::vec2(from.x, from.z), glm::vec2(end.x, end.z)) - step, 1e-3f);
    for (int i = 0; i < 300; ++i) Frame();
    const glm::vec3 at = agent->transform()->position();
    EXPECT_NEAR(at.x, end.x, 1e-4f);
    EXPECT_NEAR(at.z, end.z, 1e-4f);
    EXPECT_NEAR(at.y, c.lift, 1e-5f);
    Destroy(agent->gameObject());
    Destroy(parent->gameObject());
    Frame();
  }
}


// The engine steps a run of agents in one loop of their own: the update list's order still
// holds around it, for agents among other components, switched off or destroyed meanwhile.
class PositionWatcher : public Component {
 public:
  std::vector<NavMeshAgent*> agents;
  std::vector<float> seen;  // the agents' x, as this one's Update finds it
 protected:
  void Update() override {
    for (NavMeshAgent* a : agents) seen.push_back(a->transform()->position().x);
  }
};

TEST_F(NavMeshAgentTest, AgentsStepInTheUpdateOrderAmongOtherComponents) {
  NavMeshAgent* first = Agent({0, 0, 0});
  NavMeshAgent* second = Agent({0, 0, 5});
  auto* watcher = GameObject::Create("watcher")->AddComponent<PositionWatcher>();
  NavMeshAgent* third = Agent({0, 0, 10});
  NavMeshAgent* fourth = Agent({0, 0, 15});
  watcher->agents = {first, second, third, fourth};
  for (NavMeshAgent* a : watcher->agents) ASSERT_TRUE(a->SetDestination(a->transform()->position() + glm::vec3(10, 0, 0)));
  Frame();
  // The two enabled before the watcher have stepped when it looks, the two after have not.
  ASSERT_EQ(watcher->seen.size(), 4u);
  EXPECT_GT(watcher->seen[0], 0.0f);
  EXPECT_GT(watcher->seen[1], 0.0f);
  EXPECT_EQ(watcher->seen[2], 0.0f);
  EXPECT_EQ(watcher->seen[3], 0.0f);
  EXPECT_GT(third->transform()->position().x, 0.0f);
  EXPECT_GT(fourth->transform()->position().x, 0.0f);

  // A switched-off agent in the middle of the run stands; a destroyed one is skipped.
  second->SetEnabled(false);
  const glm::vec3 secondAt = second->transform()->position();
  Destroy(third->gameObject());
  watcher->agents = {first, second, fourth};
  const float fourthBefore = fourth->transform()->position().x;
  Frame();
  Frame();
  EXPECT_EQ(second->transform()->position(), secondAt);
  EXPECT_GT(fourth->transform()->position().x, fourthBefore);
  EXPECT_GT(first->transform()->position().x, watcher->seen[0]);
}

}  // namespace
