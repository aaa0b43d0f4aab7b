/*
 * Tests the keyframe curve and the path through points. The curve tests check values between and
 * beyond keys, the effect of tangents, and the ordering of keys as they are added and removed. The
 * path test checks that the curve meets its control points, that equal fractions cover nearly
 * equal distances, and how repeated or single points are handled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/CatmullRom.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysHeldOutside) {
  // With flat ends the curve is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625. The line
  // rises 4 over 2 seconds from 2, so t = 0.5 gives 3.
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
  struct Case {
    const AnimationCurve* curve;
    float t, expected;
  } cases[] = {
      {&smooth, 0.5f, 0.5f}, {&smooth, 0.25f, 0.15625f}, {&smooth, -1.0f, 0.0f}, {&smooth, 3.0f, 1.0f},
      {&line, 0.5f, 3.0f},   {&line, 1.5f, 5.0f},        {&line, 2.0f, 6.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;

  // Keyed tangents shape the curve: a steep start overshoots the straight line.
  AnimationCurve keyed{{0, 0, 0, 3}, {1, 1, 0, 0}};
  // The fourth number of a key is its outgoing slope. With slope 3 the value at 0.3 is 0.441 +
  // 0.216 = 0.657, where a straight line would give 0.3.
  EXPECT_GT(keyed.Evaluate(0.3f), 0.5f);
  // An infinite slope is a step.
  float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndATimeIsKeyedOnce) {
  AnimationCurve c;
  // AddKey returns the index where the key lands, or -1 when that time is already keyed, in which
  // case the old value stays.
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.AddKey(0.5f, 7.0f), 1);
  EXPECT_EQ(c.AddKey(0.5f, 9.0f), -1);
  ASSERT_EQ(c.Length(), 3);
  EXPECT_EQ(c.Keys()[1].value, 7.0f);
  c.RemoveKey(1);
  // An index out of range is ignored.
  c.RemoveKey(5);
  EXPECT_EQ(c.Length(), 2);
}

TEST(CatmullRomTest, PassesThroughItsPointsAtConstantSpeed) {
  std::vector<glm::vec3> points = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 2, 0}};
  for (int i = 1; i < 3; ++i) {
    // At fraction 0 the result is the second argument, whatever the outer points are, so repeating
    // the last one does no harm.
    glm::vec3 p = CatmullRomPath::Interpolate(points[std::size_t(i - 1)], points[std::size_t(i)],
                                              points[std::size_t(i + 1)], points[std::size_t(i + 1)], 0.0f);
    EXPECT_EQ(p, points[std::size_t(i)]);
  }
  CatmullRomPath path(points, 10);
  EXPECT_EQ(path.PointAt(0.0f), points.front());
  EXPECT_EQ(path.PointAt(1.0f), points.back());
  EXPECT_GT(path.Length(), 6.0f);
  // Equal steps of the fraction cover equal distances.
  float previous = -1.0f;
  for (int i = 1; i <= 10; ++i) {
    // This measures the straight chord, which is a little shorter than the arc where the path
    // bends, hence the 5% tolerance.
    float d = glm::length(path.PointAt(float(i) / 10.0f) - path.PointAt(float(i - 1) / 10.0f));
    if (previous > 0.0f) {
      EXPECT_NEAR(d, previous, previous * 0.05f);
    }
    previous = d;
  }

  CatmullRomPath straight({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}, 10, CatmullRomPath::Kind::Linear);
  EXPECT_EQ(straight.Points().size(), 2u);  // the repeated start is dropped
  EXPECT_NEAR(straight.PointAt(0.25f).x, 2.5f, 1e-4f);
  EXPECT_EQ(CatmullRomPath({{1, 2, 3}}).PointAt(0.5f), glm::vec3(1, 2, 3));
}

}  // namespace
