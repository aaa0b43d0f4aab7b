/*
 * Drives the HUD's indicator column and its slide-in animation with a simulated frame clock and
 * checks where their transforms end up. Each fixture builds a bare component and a few child
 * transforms, so positions are plain local coordinates and no scene is needed. A test calls a
 * show, hide or slide method, lets some time run, then compares positions with fixed numbers.
 * Checks made before any time has run tell what a call does at once from what its tweens do later,
 * so the order of calls and runs matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/ui/HUDIndicatorsController.h"
#include "game/ui/UIAnimateHUD.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Compares axis by axis, so a failure names the coordinate that is off. The 1e-3 tolerance absorbs
// float rounding in the tweened positions.
void ExpectAt(const Transform* t, glm::vec3 p) {
  EXPECT_NEAR(t->localPosition().x, p.x, 1e-3f);
  EXPECT_NEAR(t->localPosition().y, p.y, 1e-3f);
  EXPECT_NEAR(t->localPosition().z, p.z, 1e-3f);
}

// Slot 0 is the start transform at (10, 100) and each later slot lies 50 lower, so three shown
// indicators rest at y 100, 50 and 0.
class HudIndicatorsTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    column = GameObject::Create("Column")->AddComponent<HUDIndicatorsController>();
    // The start marker and the indicators share the column as parent, so their local positions can
    // be compared directly.
    auto* start = GameObject::Create("Start", column->transform());
    start->transform()->SetLocalPosition({10.0f, 100.0f, 0.0f});
    column->leftIndicatorsStartPosition = start->transform();
    for (int i = 0; i < 3; ++i) {
      auto* object = GameObject::Create("Indicator", column->transform());
      object->transform()->SetLocalPosition({-255.0f, 0.0f, 0.0f});  // out of view, left of the slots
      indicators.push_back(object->transform());
    }
  }
  void Run(double seconds) { Frames().Advance(seconds, 60); }

  HUDIndicatorsController* column = nullptr;
  std::vector<Transform*> indicators;
};

TEST_F(HudIndicatorsTest, ShownIndicatorsTakeTheNextSlotsAndShowingTwiceChangesNothing) {
  EXPECT_EQ(column->ShowIndicator(indicators[0]), 0);
  EXPECT_EQ(column->ShowIndicator(indicators[1]), 1);
  ExpectAt(indicators[1], {-255.0f, 50.0f, 0.0f});  // at its slot's height at once, sliding in
  Run(0.15);
  // Taken mid-slide and checked further down: x above -255 proves that the slide had begun before
  // the second call.
  const glm::vec3 halfway = indicators[1]->localPosition();
  EXPECT_EQ(column->ShowIndicator(indicators[1]), 1);  // the running slide is not restarted
  // Makes 0.35 s since the first call but 0.2 s since the repeated one.
  Run(0.2);
  ExpectAt(indicators[0], {10.0f, 100.0f, 0.0f});
  ExpectAt(indicators[1], {10.0f, 50.0f, 0.0f});
  EXPECT_GT(halfway.x, -255.0f);
  EXPECT_TRUE(column->IsIndicatorVisible(indicators[1]));
  EXPECT_FALSE(column->IsIndicatorVisible(indicators[2]));
}

TEST_F(HudIndicatorsTest, HidingOneClosesTheGapWhileItSlidesOutLeftFromItsSlot) {
  for (Transform* t : indicators) column->ShowIndicator(t);
  Run(0.5);
  column->HideIndicator(indicators[1]);
  // Nothing has moved yet: hiding starts a slide from the slot, so the indicator is still at x 10
  // until frames run.
  ExpectAt(indicators[1], {10.0f, 50.0f, 0.0f});
  Run(0.12);
  ExpectAt(indicators[2], {10.0f, 50.0f, 0.0f});  // up to slot 1 in 0.1 s
  EXPECT_GT(indicators[1]->localPosition().x, 10.0f - 265.0f);  // still on its way out
  Run(1.0);
  // Ends 265 left of the slot, 10 - 265 = -255, and keeps slot 1's height although another
  // indicator has taken that slot.
  ExpectAt(indicators[1], {10.0f - 265.0f, 50.0f, 0.0f});
  EXPECT_EQ(column->indicators->size(), 2u);
  EXPECT_FALSE(column->IsIndicatorVisible(indicators[1]));
}

TEST_F(HudIndicatorsTest, AnIndicatorNeverShownSlidesOutFromSlotZeroAndNullIsIgnored) {
  column->HideIndicator(indicators[2]);
  column->HideIndicator(nullptr);
  Run(1.1);
  // It began at y 0, so the height of 100 shows that it was placed at slot 0 before sliding out.
  ExpectAt(indicators[2], {10.0f - 265.0f, 100.0f, 0.0f});
  EXPECT_TRUE(column->indicators->empty());
}

// Two moves meet here: the slide in towards x 10 and the climb of one slot. Both must finish, so x
// has to arrive and the old slot's height must not be written back at the end of the first slide.
TEST_F(HudIndicatorsTest, AGapClosingDuringASlideInEndsAtTheNewSlot) {
  column->ShowIndicator(indicators[0]);
  column->ShowIndicator(indicators[1]);
  column->ShowIndicator(indicators[2]);
  Run(0.05);  // the three are still sliding in
  column->HideIndicator(indicators[0]);
  Run(0.5);
  ExpectAt(indicators[1], {10.0f, 100.0f, 0.0f});
  ExpectAt(indicators[2], {10.0f, 50.0f, 0.0f});
}

TEST_F(HudIndicatorsTest, TheScreenWidthIsTheShorterSideMeasuredOnce) {
  engine::Screen::SetSize(1920, 1080);
  // The shorter of 1920 and 1080. The second size would give 400, so still reading 1080 shows that
  // the first result is kept.
  EXPECT_EQ(column->GetScreenWidth(), 1080);
  engine::Screen::SetSize(400, 800);
  EXPECT_EQ(column->GetScreenWidth(), 1080);
  // The screen size is static and would otherwise carry over into later tests.
  engine::Screen::Reset();
}

// --- The slide-in -------------------------------------------------------------------------

class HudSlideTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    hud = GameObject::Create("HUD")->AddComponent<UIAnimateHUD>();
    // Creates a child of the HUD at its rest position. The offsets expected after a hide are
    // measured from there.
    auto bar = [&](const char* name, glm::vec3 at) {
      Transform* t = GameObject::Create(name, hud->transform())->transform();
      t->SetLocalPosition(at);
      return t;
    };
    hud->topBar = top = bar("Top", {0.0f, 440.0f, 0.0f});
    hud->bottomBar = bottom = bar("Bottom", {0.0f, -430.0f, 0.0f});
    hud->clickerBar = clicker = bar("Clicker", {0.0f, -290.0f, 0.0f});
    hud->leftIcons = left = bar("Left", {-290.0f, 260.0f, 0.0f});
    hud->onSlideCompleted = [this] { ++completions; };
  }
  void TearDown() override {
    // Only the tutorial test asks for the game controller. Checking first keeps the teardown from
    // asking for one in the other tests, and it goes before the engine is torn down.
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
  }
  void Run(double seconds) { Frames().Advance(seconds, 60); }
  // clickerLow is how far below its rest the clicker bar is expected, 0 unless the tutorial holds
  // it down.
  void ExpectRest(float clickerLow = 0.0f) {
    ExpectAt(top, {0.0f, 440.0f, 0.0f});
    ExpectAt(bottom, {0.0f, -430.0f, 0.0f});
    ExpectAt(clicker, {0.0f, -290.0f - clickerLow, 0.0f});
    ExpectAt(left, {-290.0f, 260.0f, 0.0f});
  }

  UIAnimateHUD* hud = nullptr;
  Transform *top = nullptr, *bottom = nullptr, *clicker = nullptr, *left = nullptr;
  int completions = 0;
};

TEST_F(HudSlideTest, HidingPutsTheBarsOutOfViewAtOnceAndTheSlideBringsThemBack) {
  hud->HideHUD();
  ExpectAt(top, {0.0f, 440.0f + 106.0f, 0.0f});
  ExpectAt(bottom, {0.0f, -430.0f - 265.0f, 0.0f});
  ExpectAt(clicker, {0.0f, -290.0f - 371.0f, 0.0f});
  ExpectAt(left, {-290.0f - 200.0f, 260.0f, 0.0f});
  // Hiding sets the positions directly and leaves no tween that could pull the bars back.
  EXPECT_EQ(engine::Tweens::Count(), 0u);
  hud->SlideHUD();
  Run(0.95);
  EXPECT_EQ(completions, 0);  // the left icons end after their 0.5 s delay and 0.5 s move
  Run(0.1);
  EXPECT_EQ(completions, 1);
  ExpectRest();
  hud->SlideHUD();  // shown already: nothing, no second completion
  Run(1.1);
  EXPECT_EQ(completions, 1);
}

TEST_F(HudSlideTest, RepeatedIslandTripsEndExactlyAtTheRestPositions) {
  struct Trip {
    double beforeHide;  // seconds the slide runs before the next hide interrupts it
  };
  // The waits interrupt the slide before its first frame, early, while the left icons move after
  // their delay, after completion and almost at once. Offsets taken from a bar's current place
  // instead of its rest would add up over these trips.
  for (Trip trip : {Trip{0.0}, Trip{0.2}, Trip{0.6}, Trip{1.1}, Trip{0.05}}) {
    hud->HideHUD();
    hud->SlideHUD();
    Run(trip.beforeHide);
  }
  Run(1.1);
  ExpectRest();
  hud->HideHUD();
  hud->HideHUD();  // hidden already: nothing moves further
  // A second shift would put the top bar at 440 + 212 = 652 instead of 546.
  ExpectAt(top, {0.0f, 440.0f + 106.0f, 0.0f});
}

TEST_F(HudSlideTest, InTutorialModeTheClickerBarStaysDown) {
  GameController::SharedInstance().IsTutorialMode = true;
  hud->HideHUD();
  hud->SlideHUD();
  Run(1.1);
  // The clicker bar stays at -290 - 371 = -661 while the other bars return, and the completion is
  // still reported.
  ExpectRest(371.0f);
  EXPECT_EQ(completions, 1);
  // The tutorial brings it in when the player may clone.
  hud->SlideClickerBarIn();
  Run(0.6);
  ExpectRest();
  // Once the tutorial is over, the next trip brings it to its place, not 371 above it.
  GameController::SharedInstance().IsTutorialMode = false;
  hud->HideHUD();
  hud->SlideHUD();
  Run(1.1);
  ExpectRest();
}

TEST_F(HudSlideTest, WithoutBarsTheSlideEndsAtOnce) {
  auto* bare = GameObject::Create("Bare")->AddComponent<UIAnimateHUD>();
  int done = 0;
  bare->onSlideCompleted = [&] { ++done; };
  bare->HideHUD();
  bare->SlideHUD();
  // Checked without running a frame: with nothing to move, the callback is made inside SlideHUD
  // itself.
  EXPECT_EQ(done, 1);
}

}  // namespace
