/*
 * Tests the scalar and vector helpers, the quaternion helpers and the smoothed frame time. Angles
 * are in degrees throughout. Rotations are mostly judged by where they send a vector or by the
 * angle between two of them, because different Euler triples, and a quaternion and its negative,
 * can stand for the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  // A step larger than the gap lands exactly on the target, and a negative step moves away from
  // it: 0 towards 10 by -2 gives -2.
  struct Case {
    float current, target, step, expected;
  } cases[] = {{0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 4, 6}, {5, 5, 1, 5}, {0, 10, -2, -2}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.step), c.expected);
  // The vector form limits the distance, not each axis: the target is 5 away, so a step of 2.5
  // goes half way.
  ExpectNear(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f), {1.5f, 2.0f, 0.0f});
  ExpectNear(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 9.0f), {3, 4, 0});
}

TEST(MathfTest, LerpsAndAngles) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);  // clamped
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // Equal ends leave no range to divide by, and the result is 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
  struct Case {
    // The delta lies above -180 and up to 180: a half turn comes out as +180, and 540 reduces to
    // the same.
    float from, to, delta;
  } deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {-90, 90, 180}, {30, 30, 0}};
  for (const Case& c : deltas) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << "→" << c.to;
  // The result is not wrapped: half of the 20 degree delta added to 350 gives 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
  // The value climbs to 2 and comes back, so 3 reads as 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_NEAR(Mathf::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  EXPECT_EQ(Mathf::Angle({0, 0, 0}, {0, 1, 0}), 0.0f);
}

TEST(RotationTest, EulerAppliesZThenXThenY) {
  const glm::vec3 forward(0, 0, 1), up(0, 1, 0), right(1, 0, 0);
  ExpectNear(Rotation::Euler(0, 90, 0) * forward, right);
  ExpectNear(Rotation::Euler(90, 0, 0) * forward, -up);
  ExpectNear(Rotation::Euler(0, 0, 90) * right, up);
  // z first turns up to -x, then y turns -x to +z; the other order would give -x.
  ExpectNear(Rotation::Euler(0, 90, 90) * up, forward);
}

TEST(RotationTest, EulerAnglesRoundTrip) {
  glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {80, 190, 5}, {350, 15, 100}};
  for (const glm::vec3& e : cases) {
    glm::vec3 back = Rotation::ToEuler(Rotation::Euler(e));
    EXPECT_LT(Rotation::Angle(Rotation::Euler(back), Rotation::Euler(e)), 0.01f);
    // Comparing the angles themselves works only because every case keeps x within 90 degrees of
    // level; past that, ToEuler could return another triple for the same rotation.
    ExpectNear(back, e, 0.01f);
  }
  // Angles come back in the range from 0 to 360, so -30 reads as 330.
  ExpectNear(Rotation::ToEuler(Rotation::Euler(-30, -10, 0)), {330, 350, 0}, 0.01f);
  // At the pole only y + z is defined: all of it lands in y.
  glm::quat pole = Rotation::Euler(90, 30, 20);
  // Compares rotations, not angles, since many triples give the same rotation when x is 90.
  EXPECT_LT(Rotation::Angle(Rotation::Euler(Rotation::ToEuler(pole)), pole), 0.05f);
}

TEST(RotationTest, SlerpAndRotateTowards) {
  glm::quat a = Rotation::Identity(), b = Rotation::Euler(0, 90, 0);
  EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Rotation::Angle(a, Rotation::Slerp(a, b, 2.0f)), 90.0f, 1e-3f);  // clamped
  EXPECT_NEAR(Rotation::Angle(a, Rotation::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
  // The short way round: 270° about y is reached by turning 90° back.
  glm::quat far = Rotation::Euler(0, 270, 0);
  // Half of the 90 degrees back is -45 about y, which takes forward to (-0.70711, 0, 0.70711).
  ExpectNear(Rotation::Slerp(a, far, 0.5f) * glm::vec3(0, 0, 1), {-0.70711f, 0, 0.70711f});
  EXPECT_NEAR(Rotation::Angle(a, Rotation::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
  EXPECT_LT(Rotation::Angle(b, Rotation::RotateTowards(a, b, 500.0f)), 1e-3f);  // no overshoot
}

TEST(RotationTest, LookRotationFacesTheDirectionAndKeepsItForZero) {
  struct Case {
    // The last two directions are vertical or nearly so, where the usual up vector is almost
    // parallel to the view and cannot fix the roll. The check on up is skipped for them.
    glm::vec3 direction;
  } cases[] = {{{1, 0, 0}}, {{0, 0, -1}}, {{1, 1, 1}}, {{0, 1, 0}}, {{0, -3, 0.01f}}};
  for (const Case& c : cases) {
    glm::quat q = Rotation::LookRotation(c.direction);
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(c.direction));
    if (std::fabs(glm::normalize(c.direction).y) < 0.9f) {
      EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
    }
  }
  glm::quat current = Rotation::Euler(10, 20, 30);
  // A zero direction has nothing to face, so the third argument is returned.
  glm::quat kept = Rotation::LookRotation(glm::vec3(0), glm::vec3(0, 1, 0), current);
  EXPECT_LT(Rotation::Angle(kept, current), 1e-4f);
  ExpectNear(Rotation::FromToRotation({1, 0, 0}, {0, 1, 0}) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Opposite vectors have a zero cross product, so the turning axis has to come from elsewhere.
  ExpectNear(Rotation::FromToRotation({1, 0, 0}, {-1, 0, 0}) * glm::vec3(1, 0, 0), {-1, 0, 0});
}

TEST(TimeTest, SmoothDeltaTimeIsAnExponentialAverage) {
  // Time is static, so it is reset here and again at the end; the zero time scale set below would
  // otherwise carry over into later tests.
  Time::Reset();
  Time::BeginFrame(0.1);
  EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 0.1f);  // starts at the first frame's step
  Time::BeginFrame(0.2);
  // Each frame moves the average a fifth of the way to the new step: 0.1 + 0.2 * 0.1 = 0.12, then
  // 0.12 + 0.2 * 0.08 = 0.136. With the time scale at 0 the step is 0, which leaves 0.8 * 0.136 =
  // 0.1088.
  EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 0.12f);
  Time::BeginFrame(0.2);
  EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 0.136f);
  Time::SetTimeScale(0.0f);
  Time::BeginFrame(0.2);
  EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 0.1088f);  // it follows game time
  Time::Reset();
  EXPECT_EQ(Time::SmoothDeltaTime(), 0.0f);
}

}  // namespace
