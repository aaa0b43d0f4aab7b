// The touch adapter the world tap router reads: the mouse as one touch (quick clicks
// included) and the platform's touches in their slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "game/farm/GenericInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::TouchPhase;

// Feeds raw events to the adapter and reads its slots after each frame, with no router or scene
// around it. The engine's input is static state, hence the reset both before and after each test.
class IsoEventInputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Input::Reset();
    input = engine::GameObject::Create("Input")->AddComponent<GenericInput>();
  }
  void TearDown() override {
    engine::Input::Reset();
    EngineFixture::TearDown();
  }
  void Frame() { Frames().RunFrame(1.0 / 30.0); }

  GenericInput* input = nullptr;
};

// Each step injects its events, runs one frame and compares the whole slot. On release the pointer
// goes from (103, 104) to (106, 108), so delta is (3, 4) and the total since the press (6, 8). One
// frame later the count is 0, yet the slot keeps its last phase and total; readers must go by the
// count.
TEST_F(IsoEventInputTest, TheMouseIsOneTouchThatBeginsMovesAndEnds) {
  enum class Do { Press, Stay, MoveTo, Release, Nothing, Click };
  struct Step {
    Do action;
    glm::vec2 at;
    TouchPhase phase;
    int count;
    glm::vec2 delta, total;
  };
  const Step steps[] = {
      {Do::Press, {100, 100}, TouchPhase::Began, 1, {0, 0}, {0, 0}},
      {Do::Stay, {100, 100}, TouchPhase::Stationary, 1, {0, 0}, {0, 0}},
      {Do::MoveTo, {103, 104}, TouchPhase::Moved, 1, {3, 4}, {3, 4}},
      {Do::Release, {106, 108}, TouchPhase::Ended, 1, {3, 4}, {6, 8}},
      {Do::Nothing, {106, 108}, TouchPhase::Ended, 0, {0, 0}, {6, 8}},
      // A click within one frame is still a touch that began, then ended.
      {Do::Click, {200, 50}, TouchPhase::Began, 1, {0, 0}, {0, 0}},
      {Do::Nothing, {200, 50}, TouchPhase::Ended, 1, {0, 0}, {0, 0}},
      {Do::Nothing, {200, 50}, TouchPhase::Ended, 0, {0, 0}, {0, 0}},
  };
  int i = 0;
  for (const Step& step : steps) {
    switch (step.action) {
      case Do::Press: engine::Input::InjectMouseButton(0, true, step.at); break;
      case Do::MoveTo: engine::Input::InjectMouseMove(step.at); break;
      case Do::Release: engine::Input::InjectMouseButton(0, false, step.at); break;
      // Both events arrive before the frame runs. The adapter reports the press now and holds the
      // release back for the next frame, so the tap is not lost.
      case Do::Click:
        engine::Input::InjectMouseButton(0, true, step.at);
        engine::Input::InjectMouseButton(0, false, step.at);
        break;
      case Do::Stay:
      case Do::Nothing: break;
    }
    Frame();
    const MyInput& slot = input->touches[0];
    EXPECT_EQ(slot.phase, step.phase) << "step " << i;
    EXPECT_EQ(input->touchCount, step.count) << "step " << i;
    EXPECT_EQ(slot.deltaPosition, step.delta) << "step " << i;
    EXPECT_EQ(slot.totalMovement, step.total) << "step " << i;
    EXPECT_EQ(slot.position, step.at) << "step " << i;
    ++i;
  }
}

// The second click arrives while the first one's release is still waiting. Frame by frame: the
// first begins, the first ends, the second begins, the second ends, and the last frame repeats
// Ended with no touch left.
TEST_F(IsoEventInputTest, ClicksOnConsecutiveFramesAreEachSeen) {
  std::vector<TouchPhase> phases;
  for (int click = 0; click < 2; ++click) {
    engine::Input::InjectMouseButton(0, true, {10.0f, 10.0f});
    engine::Input::InjectMouseButton(0, false, {10.0f, 10.0f});
    Frame();
    phases.push_back(input->touches[0].phase);
  }
  // Three frames without input: two to work off the second click and one to show the idle slot.
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    phases.push_back(input->touches[0].phase);
  }
  const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                            TouchPhase::Ended, TouchPhase::Ended};
  EXPECT_EQ(phases, expected);
  EXPECT_EQ(input->touchCount, 0);
}

TEST_F(IsoEventInputTest, TouchesFillTheFirstFiveSlotsAndANewFingerStartsOver) {
  // Six fingers go down for five slots; the last, finger 5, gets none.
  for (int finger = 0; finger < 6; ++finger)
    engine::Input::InjectTouch(finger, engine::TouchAction::Down, {10.0f * float(finger), 100.0f});
  Frame();
  ASSERT_EQ(input->touchCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(input->touches[std::size_t(i)].fingerId, i);
    EXPECT_EQ(input->touches[std::size_t(i)].phase, TouchPhase::Began);
  }
  engine::Input::InjectTouch(1, engine::TouchAction::Move, {10.0f, 130.0f});
  Frame();
  EXPECT_EQ(input->touches[1].phase, TouchPhase::Moved);
  EXPECT_EQ(input->touches[1].totalMovement, glm::vec2(0.0f, 30.0f));
  // Where the finger was a frame earlier, so 130 - 100 gives the 30 pixels of movement.
  EXPECT_EQ(input->touches[1].lastPosition, glm::vec2(10.0f, 100.0f));

  // Finger 0 lifts: the others move up a slot, and slot 1 now holds finger 2, counted afresh.
  engine::Input::InjectTouch(0, engine::TouchAction::Up, {0.0f, 100.0f});
  Frame();
  Frame();
  EXPECT_EQ(input->touches[1].fingerId, 2);
  // Slot 1 had gathered (0, 30) for finger 1. The total belongs to the finger, so it must not pass
  // to finger 2, which has not moved.
  EXPECT_EQ(input->touches[1].totalMovement, glm::vec2(0.0f));
  EXPECT_EQ(input->touches[1].position, glm::vec2(20.0f, 100.0f));
}

}  // namespace
