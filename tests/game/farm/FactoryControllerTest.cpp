/*
 * Drives the factory through clone requests, boosts, research, live-ops offers and the passing of
 * time, then checks the production bar, rates, warnings, lamp and rate-us state that result.
 * Requests go in through SpawnSheep, while boosts, research and offers are set first and then
 * announced by static events that the factory listens to. Results are read from the factory's
 * fields, the flocks and the events it raises. Most table tests rebuild the fixture for each case
 * so that none inherits another's state; the test of offers in a row keeps one factory on purpose,
 * because there each step builds on the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameStateloader.h"
#include "game/offers/BoostModel.h"
#include "game/online/EventTypes.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/farm/TutorialSheepController.h"
#include "support/ResearchModels.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

using W = CloningBarWarning;

class FactoryControllerTest : public FarmFixture {
 protected:
  void SetUp() override {
    FarmFixture::SetUp();
    MakeFactory();
    // The bar does not drain until the game counts as loaded, so the tests start from a loaded
    // game and the one case about loading turns this off.
    Game().gameLoaded = true;
  }
  // The number is of requests, not of sheep: the factory may refuse any of them when houses or bar
  // are full. By default they are made as a player's own, which are the ones that bring warnings.
  void Clone(int n = 1, bool autoSpawning = false) {
    for (int i = 0; i < n; ++i) factory->SpawnSheep(autoSpawning);
  }
  // The event passed in decides which boost is switched. The type inside the model stays the same
  // even when the running bonus is boosted. The model is a named local because the event takes it
  // by a reference that can be changed.
  void Boost(engine::Event<BoostModel&>& event, bool active) {
    BoostModel model(BoostType::UnlimitedSheepForWool, active);
    event.Raise(model);
  }
  // Red alone is enough to tell the lamp's state: 0 is dark and 1 is lit.
  float Lamp() const { return factory->lightMaterial->GetColor("_EmisColor").r; }
};

TEST_F(FactoryControllerTest, CreateTakesTheGameStateTheLampAndBothFlocks) {
  EXPECT_FLOAT_EQ(factory->continousProductionCap, 30);
  EXPECT_FLOAT_EQ(factory->refillRate, 2.5f);
  EXPECT_FLOAT_EQ(factory->holdButtonProductionRate, 4);
  // The time between held clones is the inverse of the rate: 1 / 4 per second = 0.25 s.
  EXPECT_FLOAT_EQ(factory->holdButtonSpawnTime, 0.25f);
  EXPECT_FLOAT_EQ(factory->runingSheepBonusClamped, 1);
  EXPECT_FLOAT_EQ(factory->runingSheepBonusCap, 2);
  EXPECT_EQ(factory->flockingController.Get(), flock);
  EXPECT_EQ(factory->tutorialFlockingController.Get(), tutorialFlock);
  EXPECT_FLOAT_EQ(Lamp(), 0.0f);  // the lamp starts dark on its own copy of the material
  EXPECT_NE(factory->lightMaterial, lampMaterial);
  EXPECT_FLOAT_EQ(lampMaterial->GetColor("_EmisColor").r, 1.0f);
  EXPECT_EQ(factory->GetRandomActiveSheep(), nullptr);  // nobody runs yet
}

// The shipped tuning lets a player tap ten clones in quick succession before the bar is full.
TEST_F(FactoryControllerTest, TheShippedStateTakesTenQuickClones) {
  // Reads the real game state from the source assets, so a change of tuning there can fail this
  // test without any change of code.
  const auto text =
      engine::FolderResources(engine::Paths::SourceAssetsFolder()).LoadText(GameStateloader::kResourceName);
  ASSERT_TRUE(text);
  *Game().gameState = GameStateloader::ParseGameState(*text);
  // Create runs again because the factory took its figures from the fixture's state the first
  // time.
  factory->Create(true);
  Frame();  // the flock's reset, with nobody running yet
  for (int i = 0; i < 10; ++i) {
    // Marked anew before every tap, since a tapping player keeps the bar from draining and the ten
    // clones then count in full.
    factory->sheepSpawnedFromPressing = true;  // as the clone button marks its taps
    Clone();
    Frame();
  }
  EXPECT_EQ(flock->GetRuningSheepCount(), 10);
  EXPECT_TRUE(Warnings().empty());
  // Ten clones must leave room on the bar, so the eleventh would not be held back by it.
  EXPECT_TRUE(factory->CanSpawnSheep());
  EXPECT_GT(factory->holdButtonProductionRate, 0.0f);
  EXPECT_GT(factory->refillRate, 0.0f);
}

// Running sheep already claim their places: with 2 free places and 2 sheep on the way there is no
// room. Room is asked about first, so full houses hide a full bar and give only the house warning.
// The unlimited boost lifts the bar's limit but not the houses' one, and an automatic request
// fails without a word.
TEST_F(FactoryControllerTest, HousesComeFirstThenTheBar) {
  struct Case {
    const char* name;
    double freePlaces;
    int running;  // sheep already running
    bool barFull, unlimited, autoSpawning;
    int started;
    std::vector<W> warnings;
    bool houseFullNotice;
  } cases[] = {
      {"room and bar", 5, 0, false, false, false, 1, {}, false},
      {"bar full", 5, 0, true, false, false, 0, {W::WarningPodOutOfSpace}, false},
      {"houses full whatever the bar", 0, 0, true, false, false, 0, {W::WarningHouseOutOfSpace}, true},
      {"free places all taken by running sheep", 2, 2, false, false, false, 0, {W::WarningHouseOutOfSpace}, true},
      {"automatic request without room is silent", 0, 0, false, false, true, 0, {}, false},
      {"unlimited boost ignores a full bar", 5, 0, true, true, false, 1, {}, false},
      {"unlimited boost still needs room", 3, 3, false, true, true, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // These clones go first, while the fixture's houses still have room; the case's own places and
    // bar are set only afterwards.
    Clone(c.running);
    ASSERT_EQ(flock->GetRuningSheepCount(), c.running);
    houses.freePlaces = c.freePlaces;
    if (c.barFull) factory->continousProduction = factory->continousProductionCap;
    Boost(EventManager::UnlimitedSheepBoost, c.unlimited);
    // Taken after the set-up clones and the filled bar, so the later check sees only what the one
    // request adds.
    const float before = factory->continousProduction;
    std::vector<std::string> notices;
    EventManager::HouseWarningNotification.Subscribe([&](bool on, float percent, bool animate) {
      notices.push_back(std::to_string(on) + " " + std::to_string(percent) + " " + std::to_string(animate));
    });
    factory->rateUsTimePassed = 5;
    // The set-up clones have already started the lamp's time, so it is cleared to show whether
    // this request starts it again.
    factory->onTime = 0;

    Clone(1, c.autoSpawning);

    EXPECT_EQ(flock->GetRuningSheepCount(), c.running + c.started);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_EQ(notices, c.houseFullNotice ? std::vector<std::string>{"1 100.000000 1"} : std::vector<std::string>{});
    // A started sheep costs one unit of the bar, except under the unlimited boost, where it starts
    // for nothing.
    const bool counts = c.started && !c.unlimited;
    EXPECT_FLOAT_EQ(factory->continousProduction, before + (counts ? 1.0f : 0.0f));
    EXPECT_FLOAT_EQ(factory->onTime, c.started ? 0.6f : 0.0f);
    EXPECT_FLOAT_EQ(factory->rateUsTimePassed, 0.0f);  // every request restarts the rate-us wait
    // CanSpawnSheep answers for the bar alone: it is true in the automatic case even though the
    // houses have no place.
    EXPECT_EQ(factory->CanSpawnSheep(), c.unlimited || !c.barFull);
  }
}

TEST_F(FactoryControllerTest, TutorialClonesGoToTheTutorialFlock) {
  // The tutorial's flock roams three points with sheep of a bare template.
  engine::Templates::Register("Test/TutorialSheep", [](engine::GameObject& root) {
    root.AddComponent<engine::NavMeshAgent>();
    auto* sheep = root.AddComponent<TutorialSheepController>();
    sheep->body = engine::GameObject::Create("Body", root.transform())->transform();
  });
  auto* roaming = engine::GameObject::Create("Roaming", world->transform())->AddComponent<PathRef>();
  for (int i = 0; i < 3; ++i) roaming->PathRoaming.emplace_back(Point("Roam" + std::to_string(i), {-2.0f * i, 0, 4}));
  tutorialFlock->pathRef = roaming;
  tutorialFlock->sheepTemplate = "Test/TutorialSheep";
  tutorialFlock->houses = &houses;

  Game().IsTutorialMode = true;
  // Both clones use the same bar as normal ones, which rises to 2, but the sheep join the other
  // flock and the tutorial's own counter.
  Clone(2);
  EXPECT_EQ(flock->GetRuningSheepCount(), 0);
  EXPECT_EQ(tutorialFlock->GetRuningSheepCount(), 2);
  EXPECT_FLOAT_EQ(Game().tutorialController->sheepCounter, 2);
  EXPECT_FLOAT_EQ(factory->continousProduction, 2);

  // The counts and the dogs' sheep follow the mode.
  Game().IsTutorialMode = false;
  Clone(3);
  EXPECT_EQ(factory->GetActiveSheepCount(), 3);
  EXPECT_NE(factory->GetRandomActiveSheep(), nullptr);
  Game().IsTutorialMode = true;
  // The three new sheep ran in the normal flock. Switching the mode back brings up the tutorial's
  // two again, so each flock keeps its sheep while the other is in use.
  EXPECT_EQ(factory->GetActiveSheepCount(), 2);
  // In the tutorial the sheep handed out is the last in the list, not a random one, so the exact
  // body can be checked.
  EXPECT_EQ(factory->GetRandomActiveSheep(), tutorialFlock->ActiveSheepList().back()->body.Get());
}

// The bonus is (1 + percent / 100) to the power of the running sheep. At 10 % and ten sheep that
// is about 2.59, which a cap of 2 cuts to 2 and a cap raised by research lets through. The cap
// also wins over the base of 1, as 0.5 shows. The boost comes after the clamp, so 2 becomes 4 and
// may pass the cap.
TEST_F(FactoryControllerTest, RunningSheepBonusIsClampedBaseFirst) {
  struct Case {
    const char* name;
    float bonusPercent;  // RunningBonus research
    float cap;           // CapRuningSheepBonus
    float capResearch;   // MaxRunningBonus research (epic)
    int running;
    bool boost;
    float expected;
  } cases[] = {
      {"no research: the base for any crowd", 0, 2, 0, 10, false, 1.0f},
      {"10 % per sheep, ten sheep", 10, 5, 0, 10, false, std::pow(1.1f, 10.0f)},
      {"capped", 10, 2, 0, 10, false, 2.0f},
      {"cap raised by research", 10, 2, 1, 10, false, std::pow(1.1f, 10.0f)},
      {"cap below the base wins even with nobody running", 0, 0.5f, 0, 0, false, 0.5f},
      {"boost doubles the clamped value", 10, 2, 0, 10, true, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Game().gameState->CapRuningSheepBonus = c.cap;
    test_support::SetResearch(research->commonResearchesDict, {Entry(RESEARCH_TYPE::RunningBonus, c.bonusPercent)});
    test_support::SetResearch(research->epicResearchesDict, {Entry(RESEARCH_TYPE::MaxRunningBonus, c.capResearch)});
    // Changing the research tables is not enough; the factory takes the new values when these
    // events are raised.
    ResearchController::RunningBonusEvent.Raise();
    ResearchController::MaxRunningBonusEvent.Raise();
    if (c.boost) Boost(EventManager::RunningBonusBoost, true);
    std::vector<std::pair<int, float>> raised;
    EventManager::UpdateRunningSheepBonus.Subscribe([&](int n, float v) { raised.emplace_back(n, v); });

    Clone(c.running);  // each start recomputes the bonus
    // This call gives the case with nobody running an event to check, and accounts for the one
    // beyond the number of clones: ten clones make eleven events.
    factory->UpdateRuningChickenBonus();

    EXPECT_NEAR(factory->runingSheepBonusClamped, c.expected, 1e-4f);
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back().first, c.running);
    EXPECT_NEAR(raised.back().second, c.expected, 1e-4f);
    EXPECT_EQ(static_cast<int>(raised.size()), c.running + 1);
  }
}

// Tapping or holding stops the drain, but under the unlimited boost it goes on in spite of both. A
// refill offer of x2 takes 5 from the 10 in one second; if the multiplier were applied twice, the
// bar would be empty.
TEST_F(FactoryControllerTest, TheBarDrainsOnlyWhileNobodyClones) {
  struct Case {
    const char* name;
    bool pressing, holding, unlimited, loaded;
    float liveOpsRefill;
    float afterOneSecond;  // from 10 at 2.5 per second
  } cases[] = {
      {"idle", false, false, false, true, 1, 7.5f},
      {"tapping", true, false, false, true, 1, 10.0f},
      {"holding", false, true, false, true, 1, 10.0f},
      {"tapping under the unlimited boost", true, true, true, true, 1, 7.5f},
      {"before the game is loaded", false, false, false, false, 1, 10.0f},
      {"live-ops refill x2 doubles the drain once", false, false, false, true, 2, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Game().gameLoaded = c.loaded;
    // The multiplier must be in place before the event, which is what makes the factory read it.
    Game().liveOpsContoller->currentMultiplier = c.liveOpsRefill;
    LiveOpsContoller::FireLiveOpsEvent(EventTypes::Clone_Refill_Event);
    Boost(EventManager::UnlimitedSheepBoost, c.unlimited);
    factory->sheepSpawnedFromPressing = c.pressing;
    factory->sheepSpawnedFromHolding = c.holding;
    factory->continousProduction = 10;
    Run(1.0);
    EXPECT_NEAR(factory->continousProduction, c.afterOneSecond, 1e-3f);
  }

  // An empty bar stays at 0 and announces its fill once, not every frame.
  TearDown();
  SetUp();
  std::vector<float> fills;
  EventManager::UpdateFactoryBar.Subscribe([&](float v) { fills.push_back(v); });
  // At 2.5 per second this is gone within 0.04 s, so nearly the whole second is spent with nothing
  // left to drain.
  factory->continousProduction = 0.1f;
  Run(1.0);
  EXPECT_FLOAT_EQ(factory->continousProduction, 0.0f);
  ASSERT_EQ(fills.size(), 2u);
  // No production is announced as a fill of 1.0, so the figure sent out runs opposite to the
  // production count.
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);
  // Writing the field raises no event. The last fill announced is still 1.0 when the bar is filled
  // up, so the count stays at two.
  factory->continousProduction = 30;
  factory->FillUpFactoryBar();
  EXPECT_EQ(fills.size(), 2u);  // already full: nothing new to say
}

// Research adds 2 to the base of 4, giving 6. An offer multiplies that, so x3 after x2 gives 18
// and not 36, while the reward multiplies on top of the offer. The unlimited boost counts all five
// levels and drops the multipliers: 4 + 5 * 2 = 14. The offer is remembered meanwhile, for the
// rate is 18 again when the boost ends.
TEST_F(FactoryControllerTest, RateOffersInARowStartFromTheResearchedRate) {
  test_support::SetResearch(research->epicResearchesDict, {Entry(RESEARCH_TYPE::HoldButton, 2.0f, 1, 5)});
  ResearchController::HoldButtonEvent.Raise();
  auto offer = [&](EventTypes kind, float m) {
    // The inner function copies its values because it runs later, from the table, when the
    // parameters of the outer one are gone.
    return [=] {
      GameController::SharedInstance().liveOpsContoller->currentMultiplier = m;
      LiveOpsContoller::FireLiveOpsEvent(kind);
    };
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    float holdRate, refillRate;
  } steps[] = {
      {"researched", [] {}, 6, 2.5f},
      {"rate offer x2", offer(EventTypes::Clone_Rate_Event, 2), 12, 2.5f},
      {"rate offer x3 replaces it", offer(EventTypes::Clone_Rate_Event, 3), 18, 2.5f},
      {"rewarded clones x2 on top", [&] { EventManager::DoInterstitialReward(2); }, 36, 2.5f},
      {"rewarded clones end", [&] { EventManager::DoInterstitialReward(1); }, 18, 2.5f},
      {"unlimited boost: every upgrade, no multipliers", [&] { Boost(EventManager::UnlimitedSheepBoost, true); }, 14,
       2.5f},
      {"boost ends", [&] { Boost(EventManager::UnlimitedSheepBoost, false); }, 18, 2.5f},
      {"offer over: research kept", offer(EventTypes::Clone_Rate_Event, 1), 6, 2.5f},
      {"refill offer x2", offer(EventTypes::Clone_Refill_Event, 2), 6, 5.0f},
      {"refill offer x3 replaces it", offer(EventTypes::Clone_Refill_Event, 3), 6, 7.5f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_FLOAT_EQ(factory->holdButtonProductionRate, s.holdRate);
    EXPECT_FLOAT_EQ(factory->holdButtonSpawnTime, 1.0f / s.holdRate);
    EXPECT_FLOAT_EQ(factory->refillRate, s.refillRate);
  }
}

TEST_F(FactoryControllerTest, TheTenListenersComeAndGoWithTheComponent) {
  // The HUD panel hears two of the boosts as well; only the factory's listeners are counted.
  view->hudPanelViewController->SetEnabled(false);
  // Kept as functions so that the same ten channels can be counted again after each switch of the
  // component.
  const std::vector<std::function<std::size_t()>> channels = {
      [] { return ResearchController::CloningCapacityEvent.SubscriberCount(); },
      [] { return ResearchController::CloningRefillRateEvent.SubscriberCount(); },
      [] { return ResearchController::HoldButtonEvent.SubscriberCount(); },
      [] { return ResearchController::RunningBonusEvent.SubscriberCount(); },
      [] { return ResearchController::MaxRunningBonusEvent.SubscriberCount(); },
      [] { return EventManager::UnlimitedSheepBoost.SubscriberCount(); },
      [] { return EventManager::RunningBonusBoost.SubscriberCount(); },
      [] { return EventManager::InterstitialReward.SubscriberCount(); },
      [] { return LiveOpsContoller::SheepCloneRefillEvent.SubscriberCount(); },
      [] { return LiveOpsContoller::SheepCloneRateEvent.SubscriberCount(); },
  };
  auto counts = [&] {
    std::vector<std::size_t> out;
    for (auto& c : channels) out.push_back(c());
    return out;
  };
  const std::vector<std::size_t> one(10, 1), none(10, 0);
  EXPECT_EQ(counts(), one);
  factory->SetEnabled(false);
  EXPECT_EQ(counts(), none);
  test_support::SetResearch(research->commonResearchesDict, {Entry(RESEARCH_TYPE::CloningCapacity, 5)});
  ResearchController::CloningCapacityEvent.Raise();
  EXPECT_FLOAT_EQ(factory->continousProductionCap, 30);  // not heard while off
  // Switching back on restores the listeners, and the event is raised once more before the new cap
  // of 30 + 5 is expected.
  factory->SetEnabled(true);
  EXPECT_EQ(counts(), one);
  ResearchController::CloningCapacityEvent.Raise();
  EXPECT_FLOAT_EQ(factory->continousProductionCap, 35);
  test_support::SetResearch(research->epicResearchesDict, {Entry(RESEARCH_TYPE::CloningCapacity, 50)});
  ResearchController::CloningCapacityEvent.Raise();
  // The common research still gives its 5. Adding the epic 50 as well would make 85.
  EXPECT_FLOAT_EQ(factory->continousProductionCap, 35);  // epic capacity is not counted
}

TEST_F(FactoryControllerTest, TheLampBlinksForAWhileAfterEachClone) {
  // Lets any time left on the lamp run out first, so the light seen below comes from the clone.
  Run(1.0);
  EXPECT_FLOAT_EQ(Lamp(), 0.0f);
  Clone();
  std::string seen;
  for (int i = 0; i < 18; ++i) {
    Frame();
    // One letter for each frame, lit or dark. The text then shows both the change from lit to dark
    // and the six dark frames at the end.
    seen += Lamp() > 0.5f ? 'W' : 'B';
  }
  // Lit from the first frame (the cycle restarts), dark for its second half, dark after.
  EXPECT_EQ(seen.front(), 'W');
  EXPECT_NE(seen.find("WB"), std::string::npos);
  EXPECT_EQ(seen.substr(12), "BBBBBB");
  Run(0.5);
  EXPECT_FALSE(factory->lightOn);
  EXPECT_FLOAT_EQ(Lamp(), 0.0f);
}

// The first check falls one second after the seven quiet ones, the second ten seconds later. A
// refusal is stored for each wool level, so the key for level 1 silences the prompt at level 1 but
// not at level 2. The cloning case stores a rating on purpose: without the clones it would reach
// Shown, so NotShown proves that the wait never ended.
TEST_F(FactoryControllerTest, RateUsPromptWaitsForSevenQuietSeconds) {
  struct Case {
    const char* name;
    const char* storedKey;  // a stored true, or none
    int woolLevel;
    double held;
    bool cloneEveryFiveSeconds;
    RateUsStatus at8, at18;
  } cases[] = {
      {"too few sheep: asks again after 10 s", nullptr, 1, 10, false, RateUsStatus::WaitingToBeShown,
       RateUsStatus::NotShown},
      {"rated: never again", "isAppRated", 1, 10, false, RateUsStatus::Shown, RateUsStatus::Shown},
      {"declined at this level", "appRatedShown1", 1, 10, false, RateUsStatus::Shown, RateUsStatus::Shown},
      {"declined at an earlier level", "appRatedShown1", 2, 10, false, RateUsStatus::WaitingToBeShown,
       RateUsStatus::NotShown},
      {"enough sheep but the view is refused", nullptr, 2, 1500, false, RateUsStatus::NotShown,
       RateUsStatus::NotShown},
      {"cloning keeps it away", "isAppRated", 1, 10, true, RateUsStatus::NotShown, RateUsStatus::NotShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Stored answers must not outlast their case, because the later case without a key expects the
    // prompt to be tried.
    if (c.storedKey) DatabaseManager::SetBool(c.storedKey, true);
    // The view stack refuses the prompt while the spin wheel is the open tab.
    view->tabViewController->openedViewsStack = {HudView::SpinWheelView};
    Game().levelProgressionController->woolLevel = c.woolLevel;
    houses.held = c.held;
    auto advance = [&](double seconds) {
      // The small margin keeps rounding from adding a step after the last full second.
      for (double t = 0; t < seconds - 1e-9; t += 1.0) {
        Run(1.0);
        // Game time is a sum of frames and may fall just short of a whole second, so it is rounded
        // before the test for a multiple of five. Clones five seconds apart restart the wait
        // before it can reach seven.
        if (c.cloneEveryFiveSeconds && static_cast<int>(engine::Time::GameTime() + 0.5) % 5 == 0) Clone();
      }
    };
    advance(8);
    EXPECT_EQ(factory->rateUsStatus, c.at8);
    advance(10);
    EXPECT_EQ(factory->rateUsStatus, c.at18);
  }
}

}  // namespace
