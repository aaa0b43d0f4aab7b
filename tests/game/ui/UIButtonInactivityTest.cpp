/*
 * Checks when idle HUD buttons hop, using a simulated clock, forced random offsets and preferences
 * kept in memory. The fixture loads the shared game controller with one inactivity row, and each
 * test makes a button, steps frames and compares the hop times or the stored remaining time.
 * Offsets and stored times have to be in place before Make, because Make runs the frame in which
 * the button initialises. Later tests cover presses, pauses, hiding, a game that loads late and
 * the mission button's own condition for hopping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/ui/UIButtonBoostInactivity.h"
#include "game/ui/UIButtonMenuInactivity.h"
#include "game/ui/UIButtonMissionInactivity.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kRowMinutes = 0.5f;  // delayAfterClick 30 s
// The row holds minutes and the button counts seconds: 0.5 * 60 = 30.
constexpr float kAfterClick = kRowMinutes * 60.0f;
// A frame lasts 0.05 s, so the tolerance of 1.5 / kFps used below is 0.075 s, a frame and a half.
constexpr int kFps = 20;

class UIButtonInactivityTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fresh store for each set-up keeps a remaining time written by one test from shifting the
    // first hop of the next.
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    GameController& game = GameController::SharedInstance();
    game.gameMetaData = std::make_shared<GameMetaData>();
    auto row = std::make_shared<HUDInactivityData>();
    row->ButtonId = 1;
    row->buttonName = "HudButtons";
    row->time = kRowMinutes;
    game.gameMetaData->AddHUDInactivityData(row);
    game.gameLoaded = true;
  }
  void TearDown() override {
    // Forced offsets that a test didn't use up would otherwise be drawn by the next one.
    engine::Random::ClearForced();
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    // The store is dropped after the base has torn the engine down, so it is still current for
    // anything that goes down with the scene.
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  template <class Button>
  Button* Make(const std::string& name = "BoostButton") {
    // The object's name ends the preferences key, so the default BoostButton belongs with the
    // "RemainingTimeForKeyBoostButton" the tests read and write.
    auto* button = engine::GameObject::Create(name)->AddComponent<Button>();
    Step();  // starts and, the game being loaded, initialises
    return button;
  }
  void Step() { Frames().RunFrame(1.0 / kFps); }
  static double Now() { return engine::Time::GameTime(); }
  // Runs until the button has hopped `hops` times in all; the game time then, or -1.
  double RunUntilHops(const UIButtonInactivity& button, int hops, double limit = 200.0) {
    // The limit is in game seconds, not real ones. The result is the time of the first frame that
    // shows the hop, so it can be up to a frame late, and the -1 of a timeout fails the callers'
    // greater-than-zero checks.
    const double end = Now() + limit;
    while (Now() < end) {
      Step();
      if (button.HopCount() >= hops) return Now();
    }
    return -1.0;
  }
};

TEST_F(UIButtonInactivityTest, TheFirstHopComesTwiceTheAfterPressDelayLessTheStoredTimePlusTheOffset) {
  struct Case {
    float stored;
    int offset;
  };
  for (const Case c : {Case{0, 0}, Case{0, 4}, Case{10, 0}, Case{10, 3}}) {
    SCOPED_TRACE(std::to_string(c.stored) + " stored, offset " + std::to_string(c.offset));
    // Each case gets a world of its own. The first TearDown closes what the framework set up, and
    // the last SetUp is left for the framework to close.
    TearDown();
    SetUp();
    DatabaseManager::SetFloat("RemainingTimeForKeyBoostButton", c.stored);
    engine::Random::ForceInts({c.offset});
    auto* button = Make<UIButtonBoostInactivity>();
    const double start = Now();
    EXPECT_FLOAT_EQ(button->delayAfterClick, kAfterClick);
    EXPECT_FLOAT_EQ(button->offset, float(c.offset));
    const double hop = RunUntilHops(*button, 1);
    // With 10 s stored and an offset of 3 the hop is due after 2 * 30 - 10 + 3 = 53 s; with
    // neither it takes the full 60.
    EXPECT_NEAR(hop - start, 2 * kAfterClick - c.stored + c.offset, 1.5 / kFps);
  }
}

TEST_F(UIButtonInactivityTest, AfterAHopTheNextFollowsTheAnimationDelayPlusAFreshOffset) {
  // Each scheduling draws one offset: 0 for the first hop, 3 for the second and 1 for the third.
  engine::Random::ForceInts({0, 3, 1});
  auto* button = Make<UIButtonBoostInactivity>();
  const double first = RunUntilHops(*button, 1);
  ASSERT_GT(first, 0);
  EXPECT_FLOAT_EQ(button->delay, button->animationDelay);
  const double second = RunUntilHops(*button, 2);
  // The animation delay is 5 s, so the second hop follows after 8 s and the third after 6.
  EXPECT_NEAR(second - first, 5.0 + 3.0, 1.5 / kFps);
  const double third = RunUntilHops(*button, 3);
  EXPECT_NEAR(third - second, 5.0 + 1.0, 1.5 / kFps);
}

TEST_F(UIButtonInactivityTest, AMenuButtonNeverHopsButKeepsReschedulingItself) {
  engine::Random::ForceInts({2});
  auto* button = Make<UIButtonMenuInactivity>("MenuButton");
  const float firstReference = button->lastTimeButtonClicked;
  // By the boost button's rule the first hop would be due at 2 * 30 + 2 = 62 s, so 150 s is long
  // enough for it to come due and be passed over.
  Frames().Advance(150.0, kFps);
  EXPECT_EQ(button->HopCount(), 0);
  EXPECT_TRUE(button->HopPending());
  EXPECT_GT(button->lastTimeButtonClicked, firstReference) << "each due hop set a new reference point";
  EXPECT_FLOAT_EQ(button->delay, kAfterClick) << "no hop, so the delay stays the after-press one";
  EXPECT_FLOAT_EQ(button->transform()->localPosition().y, 0.0f);
}

TEST_F(UIButtonInactivityTest, APressStoresZeroAndWaitsTheAfterPressDelayFromThePress) {
  DatabaseManager::SetFloat("RemainingTimeForKeyBoostButton", 12.0f);
  engine::Random::ForceInts({1, 2});
  auto* button = Make<UIButtonBoostInactivity>();
  Frames().Advance(10.0, kFps);
  // Left alone, the button would hop 60 - 12 + 1 = 49 s after its start. The press at 10 s drops
  // that plan and draws the second offset, so the hop comes 30 + 2 = 32 s after the press.
  engine::ui::PointerEventData press;
  button->OnPointerDown(press);
  const double pressedAt = Now();
  EXPECT_EQ(button->clickCount, 1);
  // The default of -1 tells a stored zero from an entry that was never written.
  EXPECT_FLOAT_EQ(DatabaseManager::GetFloat("RemainingTimeForKeyBoostButton", -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(button->remainingTime, kAfterClick + 2.0f);
  const double hop = RunUntilHops(*button, 1);
  EXPECT_NEAR(hop - pressedAt, kAfterClick + 2.0, 1.5 / kFps);
}

TEST_F(UIButtonInactivityTest, APauseStoresTheTimeToTheReferencePointPlusTheOffset) {
  engine::Random::ForceInts({4});
  auto* button = Make<UIButtonBoostInactivity>();
  // The reference lies about 30 s after the start, so 7 s later the stored value is close to 30 -
  // 7 + 4 = 27.
  Frames().Advance(7.0, kFps);
  Frames().SetApplicationPaused(true);
  // As written: reference - now + offset, which grows with the time spent before the pause
  // only through the reference point set at start (now + delay).
  const float expected = button->lastTimeButtonClicked - float(Now()) + 4.0f;
  EXPECT_NEAR(DatabaseManager::GetFloat("RemainingTimeForKeyBoostButton", -1.0f), expected, 1e-3);
  EXPECT_FLOAT_EQ(button->remainingTime, DatabaseManager::GetFloat("RemainingTimeForKeyBoostButton", -1.0f));
  Frames().SetApplicationPaused(false);
  EXPECT_NEAR(DatabaseManager::GetFloat("RemainingTimeForKeyBoostButton", -1.0f), expected, 1e-3)
      << "nothing happens on resume";
}

TEST_F(UIButtonInactivityTest, AHopLandsBackOnTheButtonsPlace) {
  engine::Random::ForceInts({0, 0});
  auto* button = Make<UIButtonBoostInactivity>();
  // The button is moved after it has initialised, so the hop has to rise from and return to the
  // place it holds when it hops, not the one it was created at.
  button->transform()->SetLocalPosition({12.0f, -40.0f, 0.0f});
  RunUntilHops(*button, 1);
  Frames().Advance(0.2, kFps);
  EXPECT_GT(button->transform()->localPosition().y, -40.0f + 0.5f) << "in the air";
  Frames().Advance(1.0, kFps);
  EXPECT_FLOAT_EQ(button->transform()->localPosition().x, 12.0f);
  EXPECT_NEAR(button->transform()->localPosition().y, -40.0f, 1e-4);
}

TEST_F(UIButtonInactivityTest, AButtonHiddenAndShownAgainKeepsHopping) {
  engine::Random::ForceInts({0, 0, 0});
  GameController::SharedInstance().gameLoaded = false;
  auto* button = Make<UIButtonBoostInactivity>();
  // Loading ends while the button is inactive, so it must notice this when it is shown again
  // instead of missing it for good.
  button->gameObject()->SetActive(false);  // the HUD hidden before the launch
  GameController::SharedInstance().gameLoaded = true;
  Frames().Advance(1.0, kFps);
  button->gameObject()->SetActive(true);
  Frames().Advance(0.2, kFps);
  ASSERT_TRUE(button->HopPending()) << "initialised once shown again";
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(button->HopPending());
  // No frame runs between these calls: hiding drops the pending hop at once and showing sets a new
  // one at once.
  button->gameObject()->SetActive(true);
  EXPECT_TRUE(button->HopPending());
  EXPECT_GT(RunUntilHops(*button, 1), 0.0);
}

TEST_F(UIButtonInactivityTest, ScheduleWaitsForTheGameToLoadAndAMissingRowKeepsTheCompiledDelay) {
  GameController& game = GameController::SharedInstance();
  game.gameLoaded = false;
  game.gameMetaData = std::make_shared<GameMetaData>();  // no row 1
  auto* button = Make<UIButtonBoostInactivity>();
  Frames().Advance(1.0, kFps);
  EXPECT_FALSE(button->HopPending()) << "nothing before the game has loaded";
  game.gameLoaded = true;
  Frames().Advance(0.2, kFps);
  EXPECT_TRUE(button->HopPending());
  // 15 s is the button's own delay; the fixture's row would have made it 30.
  EXPECT_FLOAT_EQ(button->delayAfterClick, 15.0f);
  EXPECT_EQ(button->inactivityData, nullptr);
  bool logged = false;
  // The local flag hides the fixture's list of log entries of the same name, hence the explicit
  // this.
  for (const auto& entry : this->logged)
    if (entry.type == engine::LogType::Error && entry.message.find("inactivity row 1") != std::string::npos)
      logged = true;
  EXPECT_TRUE(logged);
}

// A missions button on a chain the test moves by hand.
class MissionButton : public UIButtonMissionInactivity {
 public:
  int current = 1;

 protected:
  int CurrentMissionId() const override { return current; }
};

TEST_F(UIButtonInactivityTest, AMissionButtonPressedStaysStillUntilTheChainMovesOn) {
  auto* button = Make<MissionButton>("MissionButton");
  engine::ui::PointerEventData press;
  // This local type hides the fixture's Step(), and no frame runs in the loop: the answer must
  // follow from the press and the current mission alone.
  struct Step {
    const char* what;
    int current;
    bool press;
    bool hops;
  } steps[] = {
      {"never pressed", 1, false, true},
      {"pressed on mission 1", 1, true, false},
      {"still mission 1", 1, false, false},
      {"the chain moved on", 2, false, true},
      {"it counts as never pressed", 2, false, true},
      {"pressed on mission 2", 2, true, false},
      {"the chain finished", 0, false, true},
  };
  // The steps share one button and depend on their order. The press on mission 1 blocks the hop
  // while current is 1, the move to 2 frees it, the press there blocks it again, and 0, a finished
  // chain, frees it once more.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The mission is set before the press, so the press is counted against this step's mission.
    button->current = step.current;
    if (step.press) button->OnPointerDown(press);
    EXPECT_EQ(button->CanPlayAnimation(), step.hops);
  }
}

}  // namespace
