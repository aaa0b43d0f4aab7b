/*
 * Pins down the timing rules of tweens: when the start value is read, when the end is written, how
 * delays, loops, pauses and completion count time, and what callbacks may do. The usual subject is
 * a Box, whose address is the target that IsTweening, Kill and Complete look tweens up by, while
 * its accessor reads and writes the number. Time passes only when a test runs frames, so whatever
 * is set between making a tween and the next frame still takes effect. With linear ease and a
 * one-second pass from 0 to 1, the value equals the seconds elapsed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/objects/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  Box box{0.1f};
  Tweens::To(TweenTarget(&box), BoxValue(box), 0.7f, 1.0f);
  Run(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, which gives 0.1 + 0.6 * 0.75 = 0.55.
  EXPECT_NEAR(box.value, 0.1f + 0.6f * 0.75f, 1e-4f);
  Run(0.5);
  EXPECT_EQ(box.value, 0.7f);  // exactly, so callers may compare with the target
  EXPECT_FALSE(Tweens::IsTweening(&box));
}

TEST_F(TweenTest, StartValueIsTakenWhenTheStepFirstRunsIt) {
  Box box{0.0f};
  Linear(box, 10.0f, 1.0f);
  box.value = 5.0f;  // moved after the tween was made, before any step ran
  Run(0.5);
  // From 5 to 10, half-way is 7.5. Reading the start when the tween was made would have given 5.
  EXPECT_NEAR(box.value, 7.5f, 1e-3f);
}

// A tween made in Update begins at its start in that frame's step; its clock runs from then.
class StartsTween : public Component {
 public:
  // Must be set before the first frame, as Update dereferences it.
  Box* box = nullptr;
  bool made = false;
  void Update() override {
    // Without this latch each frame would add another tween to the same box.
    if (made) return;
    made = true;
    Tweens::To(TweenTarget(box), BoxValue(*box), 1.0f, 1.0f).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, ATweenMadeInUpdateBeginsThatFrameAtItsStart) {
  Box box{0.0f};
  GameObject::Create("maker")->AddComponent<StartsTween>()->box = &box;
  Frames().RunFrame(0.1);
  EXPECT_TRUE(Tweens::IsTweening(&box));
  // The 0.1 s of the frame that made the tween doesn't count towards it, or the value would be 0.1
  // here.
  EXPECT_EQ(box.value, 0.0f);
  // Ten frames of 0.1 s cover the whole duration, counted from the frame above.
  Frames().Advance(1.0, 10);
  EXPECT_EQ(box.value, 1.0f);
}

TEST_F(TweenTest, DurationZeroEndsInItsFirstStep) {
  Box box{0.0f};
  int completed = 0;
  Tween t = Tweens::To(TweenTarget(&box), BoxValue(box), 3.0f, 0.0f).OnComplete([&] { ++completed; });
  EXPECT_EQ(box.value, 0.0f);  // nothing happens before the step
  Frames().RunFrame(0.02);
  EXPECT_EQ(box.value, 3.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // Passes last one second, so the whole part of `at` says how many are finished and the fraction
  // how far the current one is. Yoyo runs each second pass backwards: at 9.75 nine are done and
  // the tenth is on its way back, at 1 - 0.75 = 0.25. For the same reason two yoyo passes end on 0
  // and three on 1. A count of -1 never ends.
  struct Case {
    int loops;
    LoopType type;
    double at;
    float value;
    bool running;
  } cases[] = {
      {3, LoopType::Restart, 0.25, 0.25f, true}, {3, LoopType::Restart, 1.25, 0.25f, true},
      {3, LoopType::Restart, 2.5, 0.5f, true},   {3, LoopType::Restart, 3.5, 1.0f, false},
      {2, LoopType::Yoyo, 1.25, 0.75f, true},    {2, LoopType::Yoyo, 2.5, 0.0f, false},
      {3, LoopType::Yoyo, 2.25, 0.25f, true},    {3, LoopType::Yoyo, 3.5, 1.0f, false},
      {-1, LoopType::Yoyo, 9.75, 0.25f, true},   {-1, LoopType::Restart, 9.75, 0.75f, true},
  };
  for (const Case& c : cases) {
    // Must come before any frame runs: an endless tween from the previous case still refers to a
    // Box that has gone out of scope.
    Engine::Reset();
    Box box{0.0f};
    int completed = 0;
    Linear(box, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    Run(c.at);
    EXPECT_NEAR(box.value, c.value, 1e-3f) << "loops " << c.loops << " at " << c.at;
    EXPECT_EQ(Tweens::IsTweening(&box), c.running) << "loops " << c.loops << " at " << c.at;
    // Completion is reported once after the last pass, not once per pass.
    EXPECT_EQ(completed, c.running ? 0 : 1);
  }
}

TEST_F(TweenTest, DelayRunsOnceBeforeTheFirstPass) {
  Box box{0.0f};
  Linear(box, 1.0f, 1.0f).SetDelay(0.5f).SetLoops(2);
  Run(0.4);
  box.value = 0.2f;  // still waiting: the start value is not taken yet
  Run(0.6);          // 1.0: half-way through the first pass
  // The start is 0.2, taken when the delay ended at 0.5 s, so half-way is 0.2 + 0.8 * 0.5 = 0.6.
  EXPECT_NEAR(box.value, 0.6f, 1e-3f);
  Run(0.6);  // 1.6: the second pass starts without a new delay
  // The second pass is 0.1 s old and restarts from 0.2, giving 0.2 + 0.8 * 0.1 = 0.28. A second
  // delay would have held it back until 2.0 s.
  EXPECT_NEAR(box.value, 0.28f, 1e-3f);
  Run(1.0);
  EXPECT_FALSE(Tweens::IsTweening(&box));
}

TEST_F(TweenTest, RelativeAndSpeedBased) {
  Box box{2.0f};
  // Relative makes 3 an offset from the start value, so the end is 2 + 3 = 5.
  Linear(box, 3.0f, 1.0f).SetRelative();
  Run(1.0);
  EXPECT_EQ(box.value, 5.0f);

  Box runner{0.0f};
  // Speed-based turns the duration argument into a speed, so this tween takes 10 / 5 = 2 s and not
  // 5 s.
  Tween t = Linear(runner, 10.0f, 5.0f).SetSpeedBased();  // 5 units a second over 10 units
  Run(1.9);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(runner.value, 9.5f, 1e-3f);
  Run(0.1);
  EXPECT_EQ(runner.value, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ScaledAndUnscaledTweensUnderTimeScaleZero) {
  Time::SetTimeScale(0.0f);
  Box scaled{0.0f}, unscaled{0.0f};
  bool called = false, realCalled = false;
  Linear(scaled, 1.0f, 1.0f);
  // Passing true makes the tween follow real time, which goes on while game time stands still. The
  // last argument of DelayedCall does the same.
  Linear(unscaled, 1.0f, 1.0f).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { called = true; });
  Tweens::DelayedCall(0.5f, [&] { realCalled = true; }, true);
  Run(0.5);
  EXPECT_EQ(scaled.value, 0.0f);
  EXPECT_NEAR(unscaled.value, 0.5f, 1e-3f);
  EXPECT_FALSE(called);
  EXPECT_TRUE(realCalled);
  Time::SetTimeScale(1.0f);
  Run(0.5);
  // Only the half second after the time scale was restored counts; the frozen time is not made up.
  EXPECT_NEAR(scaled.value, 0.5f, 1e-3f);
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, KillAndCompleteByHandleAndByTarget) {
  struct Case {
    bool complete, byTarget;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    Engine::Reset();
    Box box{0.0f}, other{0.0f};
    int completed = 0, updates = 0;
    Tween t = Linear(box, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween untouched = Linear(other, 1.0f, 1.0f);
    Run(0.5);
    // Attached after the run, so the counter sees only what ending the tween causes.
    t.OnUpdate([&] { ++updates; });
    // Kill by target returns how many tweens it ended; 1 shows that the tween on the other box was
    // left alone.
    if (c.byTarget)
      EXPECT_EQ(Tweens::Kill(&box, c.complete), 1);
    else
      t.Kill(c.complete);
    EXPECT_EQ(box.value, c.complete ? 1.0f : 0.5f) << c.complete << c.byTarget;
    EXPECT_EQ(completed, c.complete ? 1 : 0);
    EXPECT_EQ(updates, c.complete ? 1 : 0);  // the end values are one last update
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&box));
    EXPECT_TRUE(untouched.IsActive());
    Run(0.2);
    EXPECT_EQ(box.value, c.complete ? 1.0f : 0.5f);  // nothing moves it afterwards
    EXPECT_EQ(completed, c.complete ? 1 : 0);
  }
}

TEST_F(TweenTest, CompletingEndlessLoopsStopsAtTheEndOfTheirPass) {
  // Endless loops have no last pass, so Complete goes to the end of the one under way. At 2.5 that
  // is the third, running forwards to 1; at 3.5 a yoyo is in its fourth, running back to 0.
  struct Case {
    LoopType type;
    double at;
    float value;
  } cases[] = {{LoopType::Restart, 2.5, 1.0f}, {LoopType::Yoyo, 2.5, 1.0f}, {LoopType::Yoyo, 3.5, 0.0f}};
  for (const Case& c : cases) {
    Engine::Reset();
    Box box{0.0f};
    bool completed = false;
    Tween t = Linear(box, 1.0f, 1.0f).SetLoops(-1, c.type).OnComplete([&] { completed = true; });
    Run(c.at);
    t.Complete();
    EXPECT_EQ(box.value, c.value) << "at " << c.at;
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, CompletingAFadeThenFadingBackStartsFromTheEnd) {
  // The blocker's case: a fade-out whose completion hides it, completed at once by a new
  // fade-in, which then starts from the completed value.
  Box alpha{0.57f};
  bool shown = true;
  Linear(alpha, 0.0f, 0.25f).OnComplete([&] { shown = false; });
  Run(0.1);
  // Completion runs inside this call, so the end value and the callback's effect can be checked
  // without a frame.
  Tweens::Complete(&alpha);
  EXPECT_EQ(alpha.value, 0.0f);
  EXPECT_FALSE(shown);
  Linear(alpha, 0.57f, 0.25f).OnComplete([&] { shown = true; });
  // A frame of no length lets the new tween take its start value without moving on, which shows
  // that it starts from 0 and not from 0.57.
  Frames().RunFrame(0.0);
  EXPECT_EQ(alpha.value, 0.0f);
  Run(0.25);
  EXPECT_EQ(alpha.value, 0.57f);
  EXPECT_TRUE(shown);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsObject) {
  GameObject* go = GameObject::Create("mover");
  Transform* t = go->transform();
  bool completed = false;
  Tween move = TransformTweens::LocalMove(t, glm::vec3(5, 0, 0), 1.0f).OnComplete([&] { completed = true; });
  Run(0.2);
  Destroy(go);
  EXPECT_TRUE(Tweens::IsTweening(t));  // the destroy happens at the end of the frame
  Run(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(t));
  // The tween is removed altogether and not merely skipped, so it doesn't go on being counted.
  EXPECT_EQ(Tweens::Count(), 0u);
  EXPECT_EQ(Tweens::Complete(t), 0);
}

TEST_F(TweenTest, CallbacksMayChainKillAndCompleteTweens) {
  Box box{0.0f};
  // Declared outside the callback, which captures it by reference, so the test can follow the
  // tween made in there.
  Tween second;
  // The second tween is made in the first one's completion and begins in that same step from
  // where the first ended; a completion that kills its own target's tweens is harmless.
  Linear(box, 1.0f, 0.5f).OnComplete([&] {
    Tweens::Kill(&box, true);
    second = Linear(box, 3.0f, 0.5f).OnComplete(Note("second"));
  });
  Run(0.5);
  // Still exactly 1: the second tween has taken its start but none of the first one's time.
  EXPECT_EQ(box.value, 1.0f);
  EXPECT_TRUE(second.IsActive());
  Run(0.25);
  // Half of its 0.5 s has passed, so the value is 1 + 2 * 0.5 = 2.
  EXPECT_NEAR(box.value, 2.0f, 1e-3f);
  // An update that completes its own tween ends it once.
  Box other{0.0f};
  int completions = 0;
  Tween self = Linear(other, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  // Completing writes the end values as one more update, which would call this callback again. The
  // tween has to count as ending by then, or the calls would never stop.
  self.OnUpdate([&] { self.Complete(); });
  Run(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(other.value, 4.0f);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenEnds) {
  Box box{0.0f};
  Tween old = Linear(box, 1.0f, 0.1f);
  Run(0.2);
  EXPECT_FALSE(old.IsActive());
  // Later tweens reuse its slot; the old handle still finds nothing.
  for (int i = 0; i < 4; ++i) Linear(box, 2.0f, 1.0f);
  // Each call on the dead handle has to do nothing and still return a handle, so that the chain
  // holds. If the handle reached the tween now in its slot, Kill would leave 3 instead of 4.
  old.SetDelay(3.0f).SetEase(Ease::InQuad).Pause().Kill(true);
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(Tweens::Count(), 4u);
  EXPECT_EQ(Tweens::KillAll(), 4);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, PauseKeepsItsPlaceAndPlayGoesOn) {
  Box box{0.0f};
  Tween t = Linear(box, 1.0f, 1.0f);
  Run(0.3);
  t.Pause();
  Run(1.0);
  EXPECT_NEAR(box.value, 0.3f, 1e-3f);
  EXPECT_TRUE(Tweens::IsTweening(&box));
  // With true, only tweens that are playing count, so a paused one is not reported.
  EXPECT_FALSE(Tweens::IsTweening(&box, true));
  t.Play();
  Run(0.2);
  // The second spent paused is not counted: 0.3 + 0.2 = 0.5.
  EXPECT_NEAR(box.value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, AKeyedCurveEases) {
  Box box{0.0f};
  AnimationCurve spin{{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 0.9f, 0.2f, 0.2f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  Tweens::To(TweenTarget(&box), BoxValue(box), 10.0f, 1.0f).SetEase(spin);
  Run(0.5);
  // The curve's middle key has 0.9 at time 0.5, and 10 * 0.9 = 9; linear ease would give 5.
  EXPECT_NEAR(box.value, 9.0f, 1e-3f);
  Run(0.5);
  EXPECT_EQ(box.value, 10.0f);
}

TEST_F(TweenTest, AFreshEngineStillRunsTweens) {
  Box box{0.0f};
  Linear(box, 1.0f, 1.0f);
  Engine::Reset();  // the old world's tweens go with it
  EXPECT_FALSE(Tweens::IsTweening(&box));
  Run(1.0);
  EXPECT_EQ(box.value, 0.0f);
  // A new tween must still be stepped, so the reset may drop the tweens but not the stepping
  // itself.
  Linear(box, 2.0f, 1.0f);
  Run(1.0);
  EXPECT_EQ(box.value, 2.0f);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersRunOn) {
  Box a{0.0f}, b{0.0f};
  Linear(a, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("callback failed"); });
  // Ends 0.1 s after the other tween's callback throws, so it reaches 1 only if stepping survives
  // the exception.
  Linear(b, 1.0f, 0.2f);
  Run(0.3);
  EXPECT_EQ(b.value, 1.0f);
  // The tween whose callback threw is removed as well.
  EXPECT_EQ(Tweens::Count(), 0u);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().type, LogType::Exception);
}

TEST_F(TweenTest, FunctionGettersAndSettersTweenAnyValue) {
  Color color = Color::White();
  // The value type is spelled out because it can't be deduced from lambdas. Both capture the
  // colour by reference, so it has to outlive the tween.
  Tweens::To<Color>([&] { return color; }, [&](const Color& c) { color = c; }, Color::Clear(), 1.0f)
      .SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);
  Run(0.5);
  EXPECT_EQ(color, Color::Clear());
}

}  // namespace
