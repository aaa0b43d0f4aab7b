/*
 * Pins the curves of EaseValue at known points, at both ends, and where the back eases swing
 * outside the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

TEST(EaseTest, ValuesAtKeyPoints) {
  // The numbers follow from the curve formulas: InQuad at 0.5 is 0.5 * 0.5 = 0.25, and InOutQuad
  // at 0.25 is 2 * 0.25 * 0.25 = 0.125.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
      // Out-bounce meets the end value at each landing.
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
  // Counting up by integer relies on InOutBounce being the last ease and on the values having no
  // gaps; an ease added after it would not be reached.
  for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
    auto ease = Ease(i);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
  }
}

TEST(EaseTest, BackOvershootsByAboutATenth) {
  float highest = 0.0f, lowest = 1.0f;
  for (int i = 0; i <= 1000; ++i) {
    float t = float(i) / 1000.0f;
    highest = std::max(highest, EaseValue(Ease::OutBack, t));
    lowest = std::min(lowest, EaseValue(Ease::InBack, t));
  }
  // InBack mirrors OutBack, so a peak of 1.0998 on one side matches a dip of 1 - 1.0998 = -0.0998
  // on the other.
  EXPECT_NEAR(highest, 1.0998f, 1e-3f);
  EXPECT_NEAR(lowest, -0.0998f, 1e-3f);
  // A larger overshoot swings further.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.0f), EaseValue(Ease::OutBack, 0.7f));
}

}  // namespace
