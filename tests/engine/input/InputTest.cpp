/*
 * Drives the input system by injecting events and running frames, then reads back what a game
 * would see in each frame. Injected events wait in a queue until a frame takes them, and some are
 * held for a later frame so that no phase is skipped. The tests cover touch phases, mouse and key
 * edges, the wheel, the two-finger pinch made from wheel notches, the finger limit and recovery
 * after an engine reset.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

// Input keeps its state statically, so it is reset on both sides of a test; otherwise held keys or
// queued events would leak into the next one. The reset runs after the base set-up and before the
// base tear-down.
class InputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    EngineFixture::TearDown();
  }
  void Frame() { Frames().RunFrame(1.0 / 30); }
};

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  struct Step {
    TouchAction action;
    glm::vec2 position;
    TouchPhase expected;
    glm::vec2 delta;
  };
  // Each delta is measured from the position one step earlier. The repeated move to {110, 95}
  // changes nothing and so reads Stationary, and the lift at {120, 95} still reports its last 10
  // units of travel together with Ended.
  const Step steps[] = {
      {TouchAction::Down, {100, 100}, TouchPhase::Began, {0, 0}},
      {TouchAction::Move, {110, 95}, TouchPhase::Moved, {10, -5}},
      {TouchAction::Move, {110, 95}, TouchPhase::Stationary, {0, 0}},
      {TouchAction::Up, {120, 95}, TouchPhase::Ended, {10, 0}},
  };
  for (const Step& s : steps) {
    Input::InjectTouch(7, s.action, s.position);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch& t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, s.expected);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
    EXPECT_FLOAT_EQ(t.deltaTime, 1.0f / 30);
    EXPECT_FALSE(t.synthetic);
  }
  // The Ended touch is reported for one frame only and is gone in the next.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // out of range: an empty touch
}

TEST_F(InputTest, ATapOnOneFrameIsSeenDownThenUp) {
  // A finger down and up between two frames begins on one frame and ends on the next.
  Input::InjectTouch(1, TouchAction::Down, {5, 5});
  Input::InjectTouch(1, TouchAction::Up, {5, 5});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // The mouse reports both on the one frame; a second press waits for the next.
  Input::InjectMouseButton(0, true, {20, 30});
  Input::InjectMouseButton(0, false, {20, 30});
  Input::InjectMouseButton(0, true, {40, 30});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The held state is the one after all events of the frame: pressed and released again reads as
  // not held, although both edges are reported.
  EXPECT_FALSE(Input::GetMouseButton(0));
  // One sample each for the press and the release; the second press is not among them, as it is
  // taken in the next frame.
  EXPECT_EQ(Input::MouseSamples().size(), 2u);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 30));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysAndTheWheelLastOneFrame) {
  // kBackKey and Key::Escape act as the same key here: the press goes in under one name, and is
  // read and released under the other.
  Input::InjectKey(kBackKey, true);
  Input::InjectKey(kBackKey, true);  // auto-repeat: no second press
  Input::InjectWheel(1.5f, {10, 10});
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 1.5f));
  Input::InjectKey(Key::Escape, false);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::isEditor());
}

TEST_F(InputTest, TheWheelPinchIsTwoSyntheticTouchesOverOneFrame) {
  struct Case {
    float notches;
    float spanAfter;
  };
  // One notch changes the starting span of 200 by 20, outwards for +1 and inwards for -1, while
  // the midpoint stays at x = 300. The gesture takes three frames, Began, Moved and Ended, and a
  // fourth shows no touches, so the second case starts from a clean state.
  for (Case c : {Case{1, 220}, Case{-1, 180}}) {
    Input::InjectPinch(c.notches, {300, 400});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2) << c.notches;
    for (const Touch& t : Input::touches()) {
      EXPECT_TRUE(t.synthetic);
      EXPECT_EQ(t.phase, TouchPhase::Began);
    }
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 400);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, c.spanAfter, 1e-3) << c.notches;
    EXPECT_NEAR((Input::GetTouch(1).position.x + Input::GetTouch(0).position.x) / 2, 300, 1e-3);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
  EXPECT_EQ(Input::PendingEventCount(), 0u);
}

TEST_F(InputTest, TakesTenFingersAtMost) {
  // Ids 0 to 9 are taken and id 10 is turned away.
  for (int id = 0; id < 11; ++id) Input::InjectTouch(id, TouchAction::Down, {float(id), 0});
  Frame();
  EXPECT_EQ(Input::touchCount(), 10);
  Input::InjectTouch(10, TouchAction::Move, {50, 50});  // the ignored eleventh
  Input::InjectTouch(0, TouchAction::Up, {0, 0});
  Frame();
  // Finger 0 still counts while it reports its end. A move does not let finger 10 in, since its
  // press was never accepted.
  EXPECT_EQ(Input::touchCount(), 10);
  for (const Touch& t : Input::touches()) EXPECT_NE(t.fingerId, 10);
}

TEST_F(InputTest, TheInputStepComesBackAfterAnEngineReset) {
  Input::InjectKey(Key::Space, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  Engine::Reset();  // drops every frame hook
  // State from before the reset is gone, and the next frame runs the input step again.
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Input::InjectKey(Key::Return, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
  // Return is never released, so its press edge can only clear if the input step runs in this
  // frame as well.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
}
