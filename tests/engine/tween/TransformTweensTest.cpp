/*
 * Starts transform tweens on live game objects, steps the engine through simulated frames and
 * compares the resulting position, rotation or scale with values worked out by hand. A tween
 * changes nothing until frames run, so a test sets the starting pose, makes the tween, calls Run
 * and only then reads the transform. Linear ease is chosen where a value part-way has to be
 * predictable. Resting values are often compared exactly, because a finished tween must write its
 * end value and not a rounded neighbour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class TransformTweensTest : public TweenFixture {
 protected:
  Transform* t = nullptr;
  void SetUp() override {
    TweenFixture::SetUp();
    t = GameObject::Create("mover")->transform();
  }
  // The tolerance applies to each axis separately, not to the distance between the points.
  static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
};

TEST_F(TransformTweensTest, OneAxisMovesLeaveTheOthersAndSnappingRounds) {
  t->SetLocalPosition({1, 2, 3});
  TransformTweens::MoveX(t, 11.0f, 1.0f).SetEase(Ease::Linear);
  TransformTweens::LocalMoveZ(t, 4.0f, 1.0f).SetEase(Ease::Linear);
  // At 0.45 s, x is 1 + 10 * 0.45 = 5.5 and z is 3 + 1 * 0.45 = 3.45. Both tweens share one
  // transform, so each may write just its own axis; writing a whole vector would undo the other's
  // work or disturb y.
  Run(0.45);
  ExpectNear(t->localPosition(), {5.5f, 2.0f, 3.45f});

  Transform* snapped = GameObject::Create("snapped")->transform();
  TransformTweens::LocalMove(snapped, {530.0f, 0, 0}, 0.3f, true);
  // Twenty frames of 1/60 s last 0.33 s, a little longer than the tween, so the loop also covers
  // the frames after its end.
  for (int i = 0; i < 20; ++i) {
    Frames().RunFrame(1.0 / 60);
    EXPECT_EQ(snapped->localPosition().x, std::round(snapped->localPosition().x));
  }
  EXPECT_EQ(snapped->localPosition(), glm::vec3(530.0f, 0, 0));
}

TEST_F(TransformTweensTest, RotationModes) {
  struct Case {
    RotateMode mode;
    glm::vec3 to;
    // A turn of a degrees about y points +z at (sin a, 0, cos a), so 135° gives (0.707, 0,
    // -0.707).
    glm::vec3 forwardHalfway;  // where +z points half-way through (linear ease)
  } cases[] = {
      // The short way: 270° on y is -90°, so half-way faces -45°.
      {RotateMode::Fast, {0, 270, 0}, {-0.70711f, 0, 0.70711f}},
      {RotateMode::Shortest, {0, 270, 0}, {-0.70711f, 0, 0.70711f}},
      // As given: 0 to 270 half-way is 135°.
      {RotateMode::Beyond360, {0, 270, 0}, {0.70711f, 0, -0.70711f}},
      // Two full turns: half-way is one turn, facing forward again, having spun.
      {RotateMode::Beyond360, {0, 720, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // The reset discards the previous case's object, so t has to be assigned again before it is
    // used.
    Engine::Reset();
    t = GameObject::Create("turner")->transform();
    bool turnedRound = false;
    // Half-way through 720° the object faces forward, just as if it had never turned. Seeing it
    // face backwards, near 180°, is what proves the spin. Frames are 7.2° apart there and the
    // -0.99 limit accepts about 8° either side, so one is sure to land inside.
    TransformTweens::LocalRotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear).OnUpdate([&] {
      if (t->forward().z < -0.99f) turnedRound = true;
    });
    Run(0.5);
    ExpectNear(t->forward(), c.forwardHalfway);
    if (c.to.y == 720) {
      EXPECT_TRUE(turnedRound);
    }
    Run(0.5);
    // Compares orientations and not Euler numbers, since 270° and -90° are the same pose.
    EXPECT_LT(Rotation::Angle(t->localRotation(), Rotation::Euler(c.to)), 0.01f);
  }
}

TEST_F(TransformTweensTest, PunchEndsExactlyAtTheStart) {
  t->SetLocalScale(glm::vec3(1.0f));
  t->SetLocalPosition({3, 4, 5});
  // Both start outside the expected range, so the first update replaces them.
  float highest = 0.0f, lowest = 2.0f;
  TransformTweens::PunchScale(t, glm::vec3(0.2f), 0.2f, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, t->localScale().x);
    lowest = std::min(lowest, t->localScale().x);
  });
  TransformTweens::PunchPosition(t, {0, -0.7f, 0}, 0.25f, 10, 1);
  Run(0.05);
  // Checked mid-punch, because a tween that did nothing would also pass the end checks.
  EXPECT_NE(t->localScale(), glm::vec3(1.0f));
  Run(0.25);
  // Exact equality means repeated punches can't let the scale drift.
  EXPECT_EQ(t->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(t->localPosition(), glm::vec3(3, 4, 5));
  EXPECT_NEAR(highest, 1.2f, 0.01f);  // the first swing reaches the full punch
  EXPECT_LT(lowest, 1.0f);            // and the elastic swing goes back past the start
  EXPECT_GT(lowest, 0.85f);
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
  // A fixed seed makes the shake take the same course in each run.
  Random::Seed(7);
  t->SetLocalPosition({10, 0, 0});
  float farthest = 0.0f;
  TransformTweens::ShakePosition(t, 0.3f, glm::vec3(15.0f), 90, 90).OnUpdate([&] {
    farthest = std::max(farthest, glm::length(t->localPosition() - glm::vec3(10, 0, 0)));
  });
  Run(0.4);
  EXPECT_EQ(t->localPosition(), glm::vec3(10, 0, 0));
  EXPECT_GT(farthest, 1.0f);
  // Up to 15 on each of three axes puts the farthest corner at 15 * sqrt(3), about 25.98.
  EXPECT_LE(farthest, 15.0f * std::sqrt(3.0f) + 1e-3f);
}

TEST_F(TransformTweensTest, JumpHopsAndLandsOnTheEnd) {
  t->SetLocalPosition({0, 0, 0});
  // Two hops share 0.8 s, so each takes 0.4 s and peaks 0.2 s after it begins.
  TransformTweens::LocalJump(t, {0, 0, 0}, 8.0f, 2, 0.8f).SetEase(Ease::Linear);
  Run(0.2);  // the top of the first hop
  EXPECT_NEAR(t->localPosition().y, 8.0f, 0.05f);
  Run(0.2);  // between the hops
  EXPECT_NEAR(t->localPosition().y, 0.0f, 0.05f);
  Run(0.4);
  EXPECT_EQ(t->localPosition(), glm::vec3(0.0f));

  TransformTweens::Jump(t, {10, 0, 0}, 10.0f, 1, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  ExpectNear(t->position(), {5, 10, 0});
  Run(0.5);
  EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
}

TEST_F(TransformTweensTest, PathEndsOnItsLastPointAndLooksAhead) {
  // The eagle's S-curve: from the start through two side points to the end.
  glm::vec3 start{-20, 10, 0}, end{20, 10, 0};
  glm::vec3 side{0, 0, 1};
  t->SetPosition(start);
  // The side points are (-6.4, 10, 5.5) and (6.4, 10, -5.5), bending the path first to +z and then
  // to -z.
  std::vector<glm::vec3> points = {start, start + 0.34f * (end - start) + 5.5f * side,
                                   start + 0.66f * (end - start) - 5.5f * side, end};
  PathOptions options;
  options.lookAhead = 0.01f;
  float roll = 0.0f;
  TransformTweens::Path(t, points, 2.0f, options).SetEase(Ease::InSine).OnUpdate([&] {
    // Set after the look-ahead turn each update, as the bird's roll is.
    glm::vec3 e = Rotation::ToEuler(t->localRotation());
    roll = 10.0f;
    t->SetLocalRotation(Rotation::Euler(e.x, e.y, roll));
  });
  // InSine has covered only 1 - cos(45°), about 0.29 of the way, at half time, so the checks below
  // allow a range.
  Run(1.0);
  glm::vec3 mid = t->position();
  EXPECT_GT(mid.x, -20.0f);
  EXPECT_LT(mid.x, 20.0f);
  EXPECT_GT(t->forward().x, 0.5f);  // faces along the path, which heads +x overall
  EXPECT_NEAR(Rotation::ToEuler(t->localRotation()).z, 10.0f, 0.01f);
  Run(1.0);
  EXPECT_EQ(t->position(), end);
  EXPECT_GT(t->forward().x, 0.8f);  // arriving along the curve's last stretch
}

TEST_F(TransformTweensTest, PathMovesAtConstantSpeed) {
  t->SetPosition({0, 0, 0});
  // The path starts from the current position, making 4 units in 4 s. The segments are 1 and 3
  // units long; giving each the same time would put x at 0.5 after 1 s instead of 1.
  TransformTweens::Path(t, {{1, 0, 0}, {4, 0, 0}}, 4.0f).SetEase(Ease::Linear);
  Run(1.0);
  EXPECT_NEAR(t->position().x, 1.0f, 0.02f);
  Run(2.0);
  EXPECT_NEAR(t->position().x, 3.0f, 0.02f);
}

TEST_F(TransformTweensTest, AMissingTransformIsRefused) {
  Tween none = TransformTweens::Move(nullptr, {1, 1, 1}, 1.0f);
  EXPECT_FALSE(none.IsActive());
  // Stops the test here if nothing was logged, since back() on an empty container is undefined.
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Error);
}

}  // namespace
