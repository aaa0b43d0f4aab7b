// The simulated ads network: answers from its worker at a frame's start, load outcomes, the
// overlay's countdowns, buttons and back key, dropped ad objects and repeatable timing.

#include "engine/ads/SimulatedAdsNetwork.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ads/AdsFixture.h"

namespace {

using engine::ads::AdKind;
using engine::ads::AdOverlay;
using engine::ads::AdsMode;
using engine::ads::SimulatedAdsNetwork;

// Adds nothing to AdsFixture: the network, the device, the events log, the probe and the click
// count all live in the base, which is why PlaySession below can drive the same state through a
// plain AdsFixture reference.
class SimulatedAdsNetworkTest : public AdsFixture {};

// Splits the request from its answer at each step: Start, Load and Show are each followed by a
// check that nothing has been reported yet, and only then do frames run. Draining the main thread
// by hand is not enough, because the worker's answer is tied to the frame's time.
TEST_F(SimulatedAdsNetworkTest, AnswersComeAtAFramesStartNeverInsideTheCall) {
  MakeNetwork();
  bool started = false;
  network->Start([&] { started = true; });
  EXPECT_FALSE(started);
  EXPECT_FALSE(network->IsStarted());
  engine::MainThread::Drain();  // nothing is posted before the frame has caught up
  EXPECT_FALSE(started);
  Frame();
  EXPECT_TRUE(started);
  EXPECT_TRUE(network->IsStarted());

  auto ad = MakeAd(AdKind::Rewarded);
  const double asked = engine::Time::UnscaledTime();
  ad->Load();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(ad->IsLoading());
  double answeredAt = -1.0;
  // Subscribing after Load still catches the answer, since it cannot arrive inside the call. The
  // handler notes the time itself, because the checks below run only after further frames.
  ad->onLoaded.Subscribe([&] { answeredAt = engine::Time::UnscaledTime(); });
  // 1.4 s stops short of the load time and the next 0.2 s passes it, so the answer has to fall in
  // the second run.
  RunFor(1.4);
  EXPECT_FALSE(ad->IsLoaded());
  RunFor(0.2);
  ASSERT_TRUE(ad->IsLoaded());
  // The first frame at or past 1.5 s, before any Update of it.
  EXPECT_GE(answeredAt - asked, SimulatedAdsNetwork::kLoadSeconds - 1e-4);
  // The answer may be late by less than one frame of 1/30 s, so with 1.5 s to load it comes before
  // about 1.533 s. The small slack on the lower bound absorbs rounding in the summed frame times.
  EXPECT_LT(answeredAt - asked, SimulatedAdsNetwork::kLoadSeconds + 1.0 / 30);

  ASSERT_TRUE(ad->Show());
  EXPECT_EQ(Count("opened"), 0);
  Frame();
  EXPECT_EQ(Count("opened"), 1);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(lateAnswers.empty()) << lateAnswers.front();
}

TEST_F(SimulatedAdsNetworkTest, LoadOutcomes) {
  struct Case {
    const char* name;
    AdsMode mode;
    double failRate;
    bool online;
    bool start;
    const char* error;  // null: filled
  };
  const Case cases[] = {
      {"filled", AdsMode::Sim, 0.0, true, true, nullptr},
      {"forced failure", AdsMode::Sim, 1.0, true, true, SimulatedAdsNetwork::kFailedError},
      {"no fill", AdsMode::NoFill, 0.0, true, true, SimulatedAdsNetwork::kNoFillError},
      {"offline", AdsMode::Sim, 0.0, false, true, SimulatedAdsNetwork::kOfflineError},
      {"offline beats no fill", AdsMode::NoFill, 0.0, false, true, SimulatedAdsNetwork::kOfflineError},
      {"not started", AdsMode::Sim, 0.0, true, false, SimulatedAdsNetwork::kNotStartedError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // The seed is fixed at 1 and does not matter here: a rate of 0.0 or 1.0 leaves nothing to the
    // draw.
    MakeNetwork({c.mode, c.failRate, 1});
    // The network starts before the device goes offline, so the offline rows test the load and not
    // the start.
    if (c.start) StartNetwork();
    device->SetInternetReachable(c.online);
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::AppOpen}) {
      auto ad = MakeAd(kind);
      LoadNow(*ad);
      EXPECT_EQ(ad->IsLoaded(), c.error == nullptr);
      EXPECT_FALSE(ad->IsLoading());
    }
    // One answer from each of the three kinds. The fixture logs a failure as "failed " followed by
    // the error text, so a load refused for a different reason does not count.
    EXPECT_EQ(Count(c.error ? std::string("failed ") + c.error : "loaded"), 3);
    // The next row starts its network before setting its own reachability, so the device has to be
    // back online by then.
    device->SetInternetReachable(true);
  }
}

TEST_F(SimulatedAdsNetworkTest, FailureRateDrawsFromItsOwnSeededSource) {
  // Runs 120 loads on a new network with the given seed and returns one letter for each, so two
  // runs can be compared as plain strings.
  auto outcomes = [this](std::uint64_t seed) {
    MakeNetwork({AdsMode::Sim, 0.5, seed});
    StartNetwork();
    std::string seen;
    auto ad = MakeAd(AdKind::Interstitial);
    for (int i = 0; i < 120; ++i) {
      ad->Load();
      // The extra 0.05 s is longer than a frame of 1/30 s, so the answer is in before the letter
      // is written.
      RunFor(SimulatedAdsNetwork::kLoadSeconds + 0.05);
      seen += ad->IsLoaded() ? 'L' : 'F';
      if (ad->IsLoaded()) {
        // A filled slot has to be emptied before the next turn can load again. The first frame
        // brings the overlay up so that Showing() has something to return, and the second delivers
        // the close.
        ad->Show();
        Frame();
        AdOverlay::Showing()->Finish();
        Frame();
      }
    }
    return seen;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(outcomes(7), first);
  EXPECT_NE(outcomes(8), first);
  const auto fails = std::count(first.begin(), first.end(), 'F');
  // At a rate of 0.5 about 60 of the 120 loads should fail. The limits of 30 and 90 are wide, and
  // the fixed seed gives the same count on each run.
  EXPECT_GT(fails, 30);
  EXPECT_LT(fails, 90);
}

TEST_F(SimulatedAdsNetworkTest, EachKindShowsItsCountdownAndButtons) {
  struct Case {
    AdKind kind;
    const char* firstButton;  // null: none until the countdown ends
    double seconds;
    int rewards;
  };
  const Case cases[] = {
      {AdKind::Rewarded, AdOverlay::kSkipButtonName, 5.0, 1},
      {AdKind::Interstitial, nullptr, 3.0, 0},
      {AdKind::AppOpen, AdOverlay::kCloseButtonName, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::ads::KindName(c.kind)));
    // The checks for 0 and later 1 game clicks hold in each row only if the engine and the game
    // start afresh here.
    Restart();
    MakeGame();
    events.clear();
    MakeNetwork();
    StartNetwork();
    // The countdown runs in unscaled seconds: a paused game does not hold it.
    engine::Time::SetTimeScale(0.0f);
    auto ad = MakeAd(c.kind);
    LoadNow(*ad);
    ASSERT_TRUE(ad->Show());
    EXPECT_TRUE(network->IsShowing());
    EXPECT_FALSE(ad->Show());  // one advert at a time
    Frame();
    // Both comparisons are between addresses, not texts: the table takes its names from these same
    // constants, and null equals neither, so the interstitial row expects no button at all.
    EXPECT_EQ(Shown(AdOverlay::kSkipButtonName) != nullptr, c.firstButton == AdOverlay::kSkipButtonName);
    EXPECT_EQ(Shown(AdOverlay::kCloseButtonName) != nullptr, c.firstButton == AdOverlay::kCloseButtonName);
    // Every pointer is the overlay's: the game's full-screen button beneath gets none.
    Tap({20, 20});
    Tap({370, 480});
    EXPECT_EQ(gameClicks, 0);
    if (c.seconds > 0) {
      // The 0.2 s held back leaves room for the frames already run since the show. For the 5 s
      // countdown, 4.8 s must not bring the close button yet, and 0.3 s more must.
      RunFor(c.seconds - 0.2);
      EXPECT_EQ(Shown(AdOverlay::kCloseButtonName), nullptr);
      EXPECT_EQ(Count("rewarded"), 0);
      RunFor(0.3);
    }
    ASSERT_NE(Shown(AdOverlay::kCloseButtonName), nullptr);
    // One more frame lets an answer posted as the countdown ended arrive before the rewards are
    // counted.
    Frame();
    EXPECT_EQ(Shown(AdOverlay::kSkipButtonName), nullptr);
    EXPECT_EQ(Count("rewarded"), c.rewards);
    // The end of the countdown only offers the button; the advert stays up until it is pressed.
    EXPECT_EQ(Count("closed"), 0);
    TapWidget(AdOverlay::kCloseButtonName);
    EXPECT_FALSE(network->IsShowing());
    // IsShowing() is already false after the tap, but the closed event is an answer like the
    // others and is looked for only after a frame.
    Frame();
    EXPECT_EQ(Count("closed"), 1);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(Shown(AdOverlay::kCanvasName), nullptr);
    // The game takes pointers again.
    Tap({20, 20});
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(lateAnswers.empty());
    engine::Time::SetTimeScale(1.0f);
    // The slot loads the next advert after a close.
    LoadNow(*ad);
    EXPECT_TRUE(ad->IsLoaded());
  }
}

TEST_F(SimulatedAdsNetworkTest, ASkipEarnsNothing) {
  MakeNetwork();
  StartNetwork();
  auto ad = MakeAd(AdKind::Rewarded);
  LoadNow(*ad);
  ad->Show();
  RunFor(2.0);
  TapWidget(AdOverlay::kSkipButtonName);
  // The skip came at 2 s of a 5 s countdown. Running on to 8 s would expose a countdown that went
  // on after the skip and still paid out.
  RunFor(6.0);
  EXPECT_EQ(Count("opened"), 1);
  EXPECT_EQ(Count("closed"), 1);
  EXPECT_EQ(Count("rewarded"), 0);
}

TEST_F(SimulatedAdsNetworkTest, TheBackKeyPressesTheButtonShownAndNeverReachesTheGame) {
  struct Case {
    const char* name;
    AdKind kind;
    double wait;
    bool closes;
    int rewards;
  };
  const Case cases[] = {
      {"rewarded: skip", AdKind::Rewarded, 1.0, true, 0},
      {"rewarded: close after the reward", AdKind::Rewarded, 5.5, true, 1},
      {"interstitial: no button yet", AdKind::Interstitial, 1.0, false, 0},
      {"interstitial: close", AdKind::Interstitial, 3.5, true, 0},
      {"app-open: close", AdKind::AppOpen, 0.0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeGame();
    events.clear();
    MakeNetwork();
    StartNetwork();
    auto ad = MakeAd(c.kind);
    LoadNow(*ad);
    ad->Show();
    // The app-open row waits 0 s, so its close button has to take the back key straight after the
    // show.
    RunFor(c.wait);
    PressBack();
    Frame();
    EXPECT_EQ(network->IsShowing(), !c.closes);
    EXPECT_EQ(Count("closed"), c.closes ? 1 : 0);
    EXPECT_EQ(Count("rewarded"), c.rewards);
    // Holds for the interstitial at 1 s as well: with no button to press the key is swallowed, not
    // passed on to the game.
    EXPECT_EQ(probe->backKeys, 0);
    // The advert that ignored the key is ended directly, so the last press of each row finds no
    // overlay.
    if (!c.closes) AdOverlay::Showing()->Finish();
    Frame();
    PressBack();
    EXPECT_EQ(probe->backKeys, 1);  // with no advert up the game has its back key
  }
}

TEST_F(SimulatedAdsNetworkTest, ADroppedAdObjectGetsNoMoreEvents) {
  MakeNetwork();
  StartNetwork();
  int heard = 0;
  {
    // Created straight from the network and held by this one pointer, so the end of the block
    // drops the object while its load is still pending.
    auto ad = network->CreateAd(AdKind::Interstitial, "unit");
    ad->onLoaded.Subscribe([&] { ++heard; });
    ad->onFailedToLoad.Subscribe([&](std::string) { ++heard; });
    ad->Load();
  }
  RunFor(2.0);
  EXPECT_EQ(heard, 0);

  // Dropped while on screen: the overlay still closes, and nobody hears of it.
  auto rewarded = network->CreateAd(AdKind::Rewarded, "unit");
  rewarded->onClosed.Subscribe([&] { ++heard; });
  rewarded->onUserEarnedReward.Subscribe([&](engine::ads::Reward) { ++heard; });
  LoadNow(*rewarded);
  ASSERT_TRUE(rewarded->Show());
  rewarded.reset();
  // 5.5 s passes the 5 s countdown, so the reward falls due after its ad object has gone.
  RunFor(5.5);
  TapWidget(AdOverlay::kCloseButtonName);
  RunFor(0.5);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(network->IsShowing());
}

TEST_F(SimulatedAdsNetworkTest, ADestroyedNetworkPostsNothingMore) {
  MakeNetwork();
  StartNetwork();
  auto ad = MakeAd(AdKind::Rewarded);
  ad->Load();
  network.reset();
  RunFor(2.0);
  EXPECT_EQ(Count("loaded"), 0);
  // The ad object outlives its network here, and Show has to refuse instead of reaching for it.
  EXPECT_FALSE(ad->Show());
}

// A small session: adverts of every kind loading at a 40 % failure rate, retried on failure,
// shown when loaded and closed as soon as their button is up.
std::vector<std::string> PlaySession(AdsFixture& f) {
  f.MakeNetwork({AdsMode::Sim, 0.4, 42});
  f.StartNetwork();
  std::vector<std::shared_ptr<engine::ads::Ad>> slots;
  for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial, AdKind::AppOpen}) {
    auto ad = f.MakeAd(kind);
    // The handler is stored inside the ad, so a shared pointer captured here would make the ad own
    // itself and never be freed. The raw pointer is valid for as long as the handler exists.
    ad->onFailedToLoad.Subscribe([raw = ad.get()](std::string) { raw->Load(); });
    ad->Load();
    slots.push_back(ad);
  }
  // 1200 frames, which is 40 s at 30 frames a second.
  for (int frame = 0; frame < 30 * 40; ++frame) {
    f.Frame();
    if (AdOverlay* overlay = AdOverlay::Showing()) {
      // A skip button is left alone, so rewarded adverts run their full countdown and pay out.
      if (overlay->ShownButton() && overlay->ShownButton()->gameObject()->Name() == AdOverlay::kCloseButtonName)
        overlay->ShownButton()->Press();
      continue;
    }
    for (auto& ad : slots) {
      // One advert at a time: the first slot that manages to show ends the pass, which gives the
      // order rewarded, interstitial, app-open.
      if (ad->IsLoaded() && ad->Show()) break;
      // Refills a slot emptied by a close; a failed load has already been asked for again by its
      // own handler.
      if (!ad->IsLoaded() && !ad->IsLoading() && !ad->IsShowing()) ad->Load();
    }
  }
  return f.events;
}

TEST_F(SimulatedAdsNetworkTest, TwoIdenticalRunsGiveIdenticalEventTiming) {
  const auto first = PlaySession(*this);
  // The first run's log was returned by value, so clearing the fixture's copy does not touch it.
  // Without the clearing the second log would begin with the first one's events.
  ads.clear();
  events.clear();
  Restart();
  MakeGame();
  const auto second = PlaySession(*this);
  EXPECT_EQ(second, first);
  // Two logs with nothing in them would be equal too, so the session must also have closed adverts
  // and met failures.
  EXPECT_GT(Count("closed"), 5);
  EXPECT_GT(Count("failed " + std::string(SimulatedAdsNetwork::kFailedError)), 0);
  EXPECT_TRUE(lateAnswers.empty());
}

}  // namespace
