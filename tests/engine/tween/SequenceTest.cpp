/*
 * Steps tween sequences through simulated frames and checks when their nested tweens, intervals
 * and callbacks take effect. Callbacks made with Note() leave names in events, and the tests
 * advance time with Run() or TimedEvents() before comparing values and event order. Once a tween
 * is in a sequence, the sequence alone runs, completes or kills it, and a sequence that has begun
 * takes no more tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/objects/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {
 protected:
  Box a{0.0f}, b{0.0f};
  // A: 0 → 1 over [0, 1]; B: 0 → 1 over [0.5, 1.5]; an interval to 2.0; callbacks at 0.25
  // (inserted), 1.0 (after A) and 2.0 (at the end).
  Sequence Timeline() {
    // Append and AppendInterval work from the current end. B, inserted at 0.5 with length 1, moves
    // that end to 1.5, so the interval of 0.5 reaches 2.0.
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("A done")))
        .AppendCallback(Note("after A"))
        .Insert(0.5f, Linear(b, 1.0f, 1.0f).OnComplete(Note("B done")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .InsertCallback(0.25f, Note("quarter"))
        .OnComplete(Note("sequence done"));
    return s;
  }
  // Runs in 50 ms frames, noting each event with the time it came.
  std::vector<std::string> TimedEvents(double seconds) {
    std::vector<std::string> out;
    // Rounding matters because a quotient such as 2.9 / 0.05 can land just below 58, and plain
    // truncation would drop a frame.
    for (int i = 0; i < int(std::lround(seconds / 0.05)); ++i) {
      std::size_t before = events.size();
      Frames().RunFrame(0.05);
      // Only events added by this frame are stamped, in hundredths of a second of game time. The
      // stamps do not restart with each call.
      for (std::size_t e = before; e < events.size(); ++e)
        out.push_back(events[e] + "@" + std::to_string(int(std::lround(Time::GameTime() * 100))));
    }
    return out;
  }
};

TEST_F(SequenceTest, TimelineAndCallbackOrder) {
  Sequence s = Timeline();
  EXPECT_DOUBLE_EQ(s.Duration(), 2.0);
  std::vector<std::string> expected = {"quarter@25", "A done@100", "after A@100", "B done@150", "end@200",
                                       "sequence done@200"};
  EXPECT_EQ(TimedEvents(2.5), expected);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensTakeTheirStartValuesWhenReached) {
  Sequence s = Timeline();
  Run(0.3);
  b.value = 0.4f;  // B has not been reached yet
  // B starts at 0.5 from the 0.4 it finds there, so at 1.0 it is at 0.4 + 0.6 / 2 = 0.7.
  Run(0.7);        // 1.0: B half-way from where it was
  EXPECT_NEAR(b.value, 0.7f, 1e-3f);
  EXPECT_EQ(a.value, 1.0f);
  s.Kill();
}

TEST_F(SequenceTest, CompleteRunsPendingCallbacksInTimeOrderThenKillDoesNothing) {
  Sequence s = Timeline();
  Run(0.6);
  events.clear();
  s.Complete();
  // "quarter" already ran before the list was cleared and must not come again.
  EXPECT_EQ(events, (std::vector<std::string>{"A done", "after A", "B done", "end", "sequence done"}));
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);

  Sequence killed = Tweens::NewSequence();
  killed.Append(Linear(a, 5.0f, 1.0f)).AppendCallback(Note("never"));
  Run(0.5);
  events.clear();
  killed.Kill();
  Run(1.0);
  EXPECT_TRUE(events.empty());
  // The value went from 1 towards 5 for half the time, and Kill leaves it at 3.
  EXPECT_NEAR(a.value, 3.0f, 1e-2f);
}

TEST_F(SequenceTest, StartDelayRunsOnceAndLoopsRepeatTheTimeline) {
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(Note("pass")).Append(Linear(a, 1.0f, 1.0f)).SetDelay(3.0f).SetLoops(3);
  EXPECT_TRUE(TimedEvents(2.9).empty());
  EXPECT_EQ(a.value, 0.0f);
  // A delay repeated for each loop would put the passes at 300, 700 and 1100.
  std::vector<std::string> expected = {"pass@300", "pass@400", "pass@500"};
  EXPECT_EQ(TimedEvents(3.5), expected);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBack) {
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
  Run(1.5);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-3f);
  Run(1.0);  // 2.5: half a second into the way back
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-3f);
  Run(1.0);  // 3.5
  EXPECT_NEAR(a.value, 0.5f, 1e-3f);
  EXPECT_EQ(b.value, 0.0f);
  // The way back ends at 4.0, so both values finish where they started.
  Run(1.0);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndJoins) {
  Sequence inner = Tweens::NewSequence();
  inner.AppendCallback(Note("inner start")).Append(Linear(b, 1.0f, 0.5f)).AppendCallback(Note("inner end"));
  Sequence outer = Tweens::NewSequence();
  outer.Append(Linear(a, 1.0f, 1.0f)).Join(inner).AppendCallback(Note("outer end"));
  // Join starts the inner sequence together with the tween before it; its 0.5 seconds fit inside
  // the 1.0. Its callback at time zero runs in the first frame, hence the stamp 5.
  EXPECT_DOUBLE_EQ(outer.Duration(), 1.0);
  std::vector<std::string> expected = {"inner start@5", "inner end@50", "outer end@100"};
  EXPECT_EQ(TimedEvents(1.2), expected);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, MadePausedItWaitsForPlay) {
  Sequence s = Tweens::NewSequence(true);
  s.Append(Linear(a, 1.0f, 1.0f));
  Run(1.0);
  EXPECT_EQ(a.value, 0.0f);
  a.value = 0.5f;
  s.Play();
  Run(0.5);
  // The start value is read when playing begins: 0.5 + 0.5 / 2 = 0.75.
  EXPECT_NEAR(a.value, 0.75f, 1e-3f);
}

TEST_F(SequenceTest, TargetsReachTheSequence) {
  GameObject* go = GameObject::Create("gift");
  Transform* gift = go->transform();
  Sequence fall = Tweens::NewSequence();
  fall.Append(TransformTweens::MoveY(gift, -1.0f, 1.0f)).AppendCallback(Note("landed"));
  EXPECT_TRUE(Tweens::IsTweening(gift));
  Run(0.3);
  // The sequence took the gift's lifetime with its first tween: it dies with it, silently.
  Destroy(go);
  Run(1.0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(fall.IsActive());

  Sequence two = Tweens::NewSequence();
  two.Append(Linear(a, 1.0f, 1.0f)).Join(Linear(b, 1.0f, 1.0f));
  EXPECT_TRUE(Tweens::IsTweening(&b));
  EXPECT_EQ(Tweens::Complete(&b), 1);  // completes the whole sequence animating it
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_FALSE(two.IsActive());
}

TEST_F(SequenceTest, ANestedTweenIsRunByItsSequenceOnly) {
  Tween inside = Linear(a, 1.0f, 1.0f);
  Sequence s = Tweens::NewSequence();
  s.Append(inside);
  inside.Kill();  // refused, with a warning
  EXPECT_TRUE(inside.IsActive());
  s.Append(inside);  // and it cannot go in twice
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
  Run(0.5);
  s.Append(Linear(b, 1.0f, 1.0f));  // a sequence that has begun does not change
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
  // Three calls were refused, the Kill, the second Append and the late Append, and each should
  // leave at least one log entry.
  EXPECT_GE(logged.size(), 3u);
  s.Kill();
  EXPECT_FALSE(inside.IsActive());
}

}  // namespace
