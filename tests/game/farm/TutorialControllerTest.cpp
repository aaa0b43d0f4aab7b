// The first-run tutorial in the launched game: its steps driven by stubbed cues (and the
// real ones where they come on their own), the analytics of each step, and the hint loop's
// timing and limits after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/DogController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/TouchCamera.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/farm/TutorialController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/PrestigeController.h"
#include "game/ui/ClickerTutorialViewController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

using State = TutorialState;

// LaunchTutorial has to run before anything that touches the overlay. Tests that call LaunchGame
// themselves set the tutorial pointer but leave overlay null, so PressBubble is not for them.
class TutorialControllerTest : public GameSceneFixture {
 protected:
  void LaunchTutorial() {
    // Written before the launch, because the launch decides from this flag whether the tutorial
    // starts.
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", false);
    ASSERT_TRUE(LaunchGame());
    tutorial = Game().tutorialController.Get();
    ASSERT_NE(tutorial, nullptr);
    overlay = tutorial->Overlay();
    ASSERT_NE(overlay, nullptr);
  }
  // Runs frames until the tutorial is in `state`, for at most `seconds`.
  bool RunUntil(State state, double seconds) {
    // The limit is in game seconds, not wall time. The state is tested before the clock, so a
    // state already reached costs no frame.
    const double end = engine::Time::GameTime() + seconds;
    while (tutorial->currentState != state && engine::Time::GameTime() < end) Frames().RunFrame(1.0 / 30.0);
    // Compared afresh, so a state reached on the very last frame still counts as success.
    return tutorial->currentState == state;
  }
  // Gives every sheep a frame of its own, so a call with 3 takes 0.1 s of game time.
  void Clone(int n) {
    for (int i = 0; i < n; ++i) {
      Game().SpawnSheep(false);
      Frames().RunFrame(1.0 / 30.0);
    }
  }
  // The bubble's button, pressed as a tap would.
  void PressBubble() {
    engine::GameObject* button = overlay->bubbleButtonObject.Get();
    ASSERT_NE(button, nullptr);
    // The press goes straight to the button component, so this check stands in for the button
    // being on screen. Callers must first run enough frames for the bubble to come up.
    ASSERT_TRUE(button->activeInHierarchy());
    button->GetComponent<engine::ui::Button>()->Press();
  }
  // True when camera and world touches are both on, so a false result tells that at least one is
  // off, not that both are.
  bool TouchesOn() const {
    return GameController::SharedInstance().IsCameraTouchEnabled() && GameController::SharedInstance().IsISOTouchEnabled();
  }
  // Keeps the calls that begin with the prefix, in the order recorded. Comparing the whole list
  // therefore catches a missing, repeated or misplaced step as well as a wrong one.
  static std::vector<std::string> TutorialAnalytics() {
    std::vector<std::string> seen;
    for (const auto& call : AnalyticsController::RecordedCalls())
      if (call.rfind("SendTutorial", 0) == 0) seen.push_back(call);
    return seen;
  }

  TutorialController* tutorial = nullptr;
  ClickerTutorialViewController* overlay = nullptr;
};

// Walks one run through Intro, Clicker, DragonDen, ShearingCenter, MineCart, ShippingDepot and
// LastStep. Between the moves it fires cues that belong elsewhere and checks that the state stays
// put, so the order of the blocks matters: each starts from the state the last one left.
TEST_F(TutorialControllerTest, StepsFollowTheirCuesAndIgnoreCuesOutOfOrder) {
  LaunchTutorial();
  EXPECT_EQ(tutorial->currentState, State::Intro);
  EXPECT_FALSE(overlay->IsHUDShown());
  EXPECT_FALSE(TouchesOn());

  // Cues of later steps change nothing, nor does a bubble tap while cloning.
  auto early = [&](State expected) {
    tutorial->OnCartComplete();
    tutorial->OnVehicleAppearanceComplete();
    tutorial->OnSheepShepherdComplete();
    EXPECT_EQ(tutorial->currentState, expected);
  };
  early(State::Intro);
  RunSeconds(2.5);
  PressBubble();
  ASSERT_TRUE(RunUntil(State::Clicker, 0.1));
  early(State::Clicker);
  tutorial->SpeechBubbleClicked();
  EXPECT_EQ(tutorial->currentState, State::Clicker);

  // Exactly the fourth sheep ends the clone step (1 s, then 5 s on the flock).
  RunSeconds(3.0);
  Clone(3);
  // Longer than the 6 s that the fourth sheep sets off, so a step ended too early by the third
  // would show here.
  RunSeconds(8.0);
  EXPECT_EQ(tutorial->currentState, State::Clicker);
  EXPECT_TRUE(TutorialAnalytics().empty());
  Clone(1);
  // 1 s and 5 s make 6 s; the rest is slack for frame steps.
  ASSERT_TRUE(RunUntil(State::DragonDen, 6.5));
  EXPECT_EQ(TutorialAnalytics(), std::vector<std::string>{"SendTutorialCloneSheepAnalytics"});
  // The shepherd cue is left out here because it is the one this step waits for; the flock gives
  // it below.
  tutorial->OnCartComplete();
  tutorial->OnVehicleAppearanceComplete();
  EXPECT_EQ(tutorial->currentState, State::DragonDen);

  // The dog herds the flock home: the den step ends when the last sheep is in.
  RunSeconds(2.5);
  PressBubble();
  // A generous ceiling, since the dog and the sheep really have to travel. The wait ends on the
  // frame the state changes.
  ASSERT_TRUE(RunUntil(State::ShearingCenter, 120.0));
  EXPECT_TRUE(tutorial->dogCameUp);  // the real dog's chase sent them
  // The three sheep and the one after them, all housed.
  EXPECT_DOUBLE_EQ(Game().isoController->houseIsoController->GetTotalUtilization(), 4.0);

  // An early cart arrival (before the fast-forward bubble) is ignored.
  RunSeconds(2.5);
  PressBubble();
  tutorial->OnCartComplete();
  EXPECT_EQ(tutorial->currentState, State::ShearingCenter);
  // The press does not change the state at once: it is still ShearingCenter just above, and
  // MineCart follows about a second later.
  ASSERT_TRUE(RunUntil(State::MineCart, 1.1));
  tutorial->OnVehicleAppearanceComplete();
  EXPECT_EQ(tutorial->currentState, State::MineCart);
  RunSeconds(2.5);
  PressBubble();  // the cart twice as fast
  // No cue is called by hand here, so the cart's own arrival has to end the step.
  ASSERT_TRUE(RunUntil(State::ShippingDepot, 60.0));
  tutorial->OnSheepShepherdComplete();
  EXPECT_EQ(tutorial->currentState, State::ShippingDepot);

  RunSeconds(4.0);
  PressBubble();
  ASSERT_TRUE(RunUntil(State::LastStep, 0.1));

  // Tutorial mode ends 3 s into the last step; the HUD and touches wait for the sixth sheep.
  RunSeconds(3.5);
  EXPECT_FALSE(Game().IsTutorialMode);
  EXPECT_TRUE(DatabaseManager::GetBool("ClickerTutorialCompletedKey", false));
  // Four sheep were cloned before this step, so five more make nine in all and still do not finish
  // it: the six are counted from the last step on.
  Clone(5);
  RunSeconds(1.0);
  EXPECT_FALSE(tutorial->tutorialCompleted);
  EXPECT_FALSE(overlay->IsHUDShown());
  EXPECT_FALSE(TouchesOn());
  Clone(1);
  RunSeconds(0.2);
  EXPECT_TRUE(tutorial->tutorialCompleted);
  EXPECT_TRUE(overlay->IsHUDShown());
  EXPECT_TRUE(TouchesOn());
  EXPECT_TRUE(tutorial->hintLoopRunning);
  const std::vector<std::string> order = {
      "SendTutorialCloneSheepAnalytics",           "SendTutorialShepherdSheepAnalytics",
      "SendTutorialShearingCenterAnalytics",       "SendTutorialForklifterFastForwardAnalytics",
      "SendTutorialShippingDepotAnalytics",        "SendTutorialCompleteAnalytics"};
  // Equality over the full list also proves that none of the ignored cues sent a record of its
  // own.
  EXPECT_EQ(TutorialAnalytics(), order);
}

TEST_F(TutorialControllerTest, ASecondTapOnABubbleOnItsWayOutIsNoSecondClick) {
  LaunchTutorial();
  RunSeconds(2.5);
  // A step whose click leaves the state as it is: the cart's fast-forward.
  tutorial->currentState = State::MineCart;
  // With a click that moved to another state, the state change alone could hide a second click.
  // Here the state stays, so a second click would add a second record.
  PressBubble();
  // The bubble already counts as not shown, yet the next press still finds its button active. That
  // gap is what the test is about.
  EXPECT_FALSE(overlay->IsBubbleShown());
  PressBubble();
  RunSeconds(0.1);
  EXPECT_EQ(TutorialAnalytics(), std::vector<std::string>{"SendTutorialForklifterFastForwardAnalytics"});
}

TEST_F(TutorialControllerTest, StopTutorialEndsTheRunningRoutines) {
  LaunchTutorial();
  RunSeconds(2.5);
  PressBubble();
  // Long enough for the click to start the next step's routine, and short enough to stop it during
  // its first wait.
  RunSeconds(0.1);
  tutorial->StopTutorial();
  RunSeconds(5.0);
  // The first-run routine never reached its first wait's end.
  EXPECT_EQ(tutorial->currentState, State::Clicker);
  EXPECT_FALSE(overlay->bigHand->gameObject()->activeSelf());
}

TEST_F(TutorialControllerTest, StopTutorialEndsTheHintLoop) {
  ASSERT_TRUE(LaunchGame());
  tutorial = Game().tutorialController.Get();
  ASSERT_TRUE(tutorial->hintLoopRunning);
  int hints = 0;
  EventManager::HatcheryFillNotification.Subscribe([&hints] { ++hints; });
  tutorial->StopTutorial();
  // The flag drops within the call itself, with no frame run in between.
  EXPECT_FALSE(tutorial->hintLoopRunning);
  RunSeconds(70.0);  // past the first hint of an idle farm (60 s)
  EXPECT_EQ(hints, 0);
}

TEST_F(TutorialControllerTest, TheOfferedDogLandingFollowsTheHerdingDogAndStopsTheRoaming7sLater) {
  LaunchTutorial();
  TutorialFlockingController& flock = *Game().isoController->isoRef->tutorialFlockingController;
  tutorial->DogOnTheGround();
  DogController* dog = Game().dogHouseController->GetDogObject();
  ASSERT_NE(dog, nullptr);
  TouchCamera* camera = GameController::WorldTouchCamera();
  ASSERT_NE(camera, nullptr);
  // Checked before any frame runs, so the camera must be handed the dog inside DogOnTheGround.
  EXPECT_EQ(camera->followObject.Get(), dog->transform());
  EXPECT_FLOAT_EQ(camera->followObjectFOV, 20.0f);
  // 6.8 s and then 7.2 s bracket the 7 s delay from both sides.
  RunSeconds(6.8);
  EXPECT_TRUE(flock.doRoaming);
  RunSeconds(0.4);
  EXPECT_FALSE(flock.doRoaming);
}

TEST_F(TutorialControllerTest, ALaunchOutsideTheTutorialStartsTheHintLoopWithTouchesOn) {
  ASSERT_TRUE(LaunchGame());
  tutorial = Game().tutorialController.Get();
  EXPECT_FALSE(tutorial->tutorialStarted);
  EXPECT_TRUE(tutorial->hintLoopRunning);
  EXPECT_TRUE(TouchesOn());
  EXPECT_TRUE(tutorial->Overlay()->IsHUDShown());
}

// The hint loop's steps, one per second of a fake clock from an idle start.
class HintLoopTest : public TutorialControllerTest {
 protected:
  void SetUp() override {
    TutorialControllerTest::SetUp();
    ASSERT_TRUE(LaunchGame());
    tutorial = Game().tutorialController.Get();
    tutorial->StopTutorial();  // the fake clock drives the steps instead
    // The handlers store the fake clock, so the lists hold the step at which a hint fired, not
    // game time.
    EventManager::HatcheryFillNotification.Subscribe([this] { hints.push_back(clock); });
    EventManager::ResearchNotification.Subscribe([this] { research.push_back(clock); });
  }
  // Both ends are included. The loop counts in the member clock because the handlers read it while
  // HintStep runs.
  void Idle(float from, float to) {
    for (clock = from; clock <= to; clock += 1.0f) tutorial->HintStep(clock);
  }
  std::vector<float> hints, research;
  float clock = 0.0f;
};

TEST_F(HintLoopTest, TheFirstHintComesAfterTheThresholdAndAMinuteAtMost) {
  struct Case {
    const char* name;
    bool houseFull;  // a house-full warning was heard
    bool sheepAfter;  // then a sheep was cloned
    float first;
    float spacing;
  };
  const std::vector<Case> cases = {
      {"fresh", false, false, 60, 30},
      {"after a house-full warning", true, false, 120, 60},
      {"after the next sheep", true, true, 240, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hints.clear();
    // All rows share one tutorial object, so the threshold and count that the previous row moved
    // are put back first.
    tutorial->keepMakingChickenNotificationTime = TutorialController::keepMakingChickenNotificationTime1;
    tutorial->keepMakingChickenNotificationCount = 1;
    if (c.houseFull) EventManager::DoFireHouseWarningNotification(true, 100.0f, true);
    if (c.sheepAfter) tutorial->SheepCount();
    // With every timer at zero, the clock value passed to HintStep equals the idle time.
    tutorial->lastTapTime = tutorial->lastMakeSheepNotificationTime = tutorial->lastResearchWarningTime = 0.0f;
    // Ends exactly where the second hint is due: a fresh start gives 60 and 90 and stops at 90,
    // before a third at 120. A first hint at 61 would push the second to 91, out of the run, and
    // fail the size check.
    Idle(1, c.first + c.spacing);
    ASSERT_EQ(hints.size(), 2u);
    // Within the loop's one-second step.
    EXPECT_NEAR(hints[0], c.first, 1.0f);
    EXPECT_FLOAT_EQ(hints[1] - hints[0], c.spacing);
  }
}

TEST_F(HintLoopTest, PastTheFirstThresholdAtMostFiveHintsComeAndTheGatesHold) {
  struct Case {
    const char* name;
    float threshold;
    int woolLevel;
    int prestiges;
    bool housesFull;
    bool many;  // more than five hints in 20 minutes
    bool none;
  };
  const std::vector<Case> cases = {
      {"first threshold: no limit", 30, 1, 0, false, true, false},
      {"first threshold ignores the gates", 30, 2, 1, false, true, false},
      {"later threshold: five in all", 60, 1, 0, false, false, false},
      {"wool level 2", 60, 2, 0, false, false, true},
      {"after a prestige", 60, 1, 1, false, false, true},
      {"houses full", 180, 1, 0, true, false, true},
  };
  HouseIsoController& houses = *Game().isoController->houseIsoController;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hints.clear();
    tutorial->keepMakingChickenNotificationTime = c.threshold;
    // The limit of five runs on this count, so each row must start it again.
    tutorial->keepMakingChickenNotificationCount = 1;
    tutorial->lastTapTime = tutorial->lastMakeSheepNotificationTime = 0.0f;
    // Level 1 and no prestige are the values that let hints through at a later threshold; the gate
    // rows change one of them at a time.
    Game().levelProgressionController->woolLevel = c.woolLevel;
    Game().prestigeController->prestigeCount = c.prestiges;
    // Full houses (the last case).
    for (int guard = 0; c.housesFull && houses.GetEmptySheepSlots() > 0 && guard < 10000; ++guard)
      houses.AddSheepToHouseAtIndex(1);
    if (c.housesFull) {
      // The filling loop gives up after 10000 sheep, so this makes sure the houses really are full
      // before the row relies on it.
      ASSERT_EQ(houses.GetEmptySheepSlots(), 0.0);
    }
    // 1200 one-second steps are the 20 minutes. Even one hint a minute would pass five by far, so
    // a count of exactly five shows the limit at work.
    Idle(1, 1200);
    if (c.many) EXPECT_GT(hints.size(), 5u);
    else if (c.none) EXPECT_TRUE(hints.empty());
    else EXPECT_EQ(hints.size(), 5u);
  }
  Game().levelProgressionController->woolLevel = 1;
  Game().prestigeController->prestigeCount = 0;
}

TEST_F(HintLoopTest, TheResearchHintWaitsForAHouseUpgradeAndStopsOnceResearched) {
  struct Case {
    bool houseDone, researchDone;
    bool hinted;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    research.clear();
    // The flags change between rows without a new launch, so the hint step has to see their
    // current values.
    DatabaseManager::SetBool("HouseTutorialCompletedKey", c.houseDone);
    DatabaseManager::SetBool("ResearchTutorialCompletedKey", c.researchDone);
    tutorial->keepMakingChickenNotificationTime = TutorialController::keepMakingChickenNotificationTime1;
    tutorial->lastResearchWarningTime = 0.0f;
    Idle(1, 130);
    // The two flags are printed on failure to tell which row it was.
    EXPECT_EQ(research.size(), c.hinted ? 2u : 0u) << c.houseDone << c.researchDone;
  }
}

TEST_F(HintLoopTest, ASheepRemovesTheListedHintAndTheViewClosesKeepTheirCounts) {
  // Fired by hand, so the hint is listed without idling up to it.
  EventManager::DoFireHatcheryFillNotificationEvent();
  ASSERT_TRUE(Game().notificationController->IsNotificationAdded(NotificationType::HatcheryFillNotification));
  tutorial->SheepCount();
  EXPECT_FALSE(Game().notificationController->IsNotificationAdded(NotificationType::HatcheryFillNotification));

  for (int i = 0; i < 4; ++i) tutorial->ShippingWarningClosed();
  // Four closes take the count from 3 through 0 to -1; it is not held at zero.
  EXPECT_EQ(DatabaseManager::ReadInt("ShippingTutorialCountKey", 3), -1);
  FactoryController& factory = *Game().isoController->factoryController;
  // Half drained first, so that the zero checked below must come from the close.
  factory.continousProduction = 0.5f * factory.continousProductionCap;
  tutorial->HatcheryEmptyWarningClosed();
  // The default is false, so true can come only from a stored value.
  EXPECT_TRUE(DatabaseManager::ReadBool("CloningPodEmptyTutorialCompletedKey", false));
  EXPECT_FLOAT_EQ(factory.continousProduction, 0.0f);  // the bar is full again
  EXPECT_FLOAT_EQ(factory.barValue, 1.0f);
}

}  // namespace
