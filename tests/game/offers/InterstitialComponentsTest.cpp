// The two interstitial components no object of the game carries, attached to a bare object:
// the periodic show request and the older settings holder.

#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Configs.h"
#include "game/offers/InterstitialAdsController.h"
#include "game/offers/ShowInterstitial.h"
#include "support/EngineFixture.h"

namespace {

// Drives two interstitial components by the frame clock alone, without launching the game. Each
// test gets a new in-memory preferences store and reset Configs statics, so settings stored by one
// test do not reach the next. A test adds its component to a bare object, then advances time with
// Run and reads the public fields.
class InterstitialComponentsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    Configs::ResetStatics();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  void Run(double seconds) { Frames().Advance(seconds, 30); }
};

TEST_F(InterstitialComponentsTest, ShowInterstitialAsksOneSecondAfterStartThenEvery20Seconds) {
  auto* shows = engine::GameObject::Create("Shows")->AddComponent<ShowInterstitial>();
  // The attempts fall due at 1, 21 and 41 s. Samples stand 0.1 s off those moments, which leaves
  // room for frame rounding.
  const struct {
    double until;
    int attempts;
  } steps[] = {{0.9, 0}, {1.1, 1}, {20.9, 1}, {21.1, 2}, {41.1, 3}};
  double now = 0.0;
  for (const auto& step : steps) {
    // The table holds absolute times but Run takes a length: the second step runs 1.1 - 0.9 = 0.2
    // s.
    Run(step.until - now);
    now = step.until;
    EXPECT_EQ(shows->attempts, step.attempts) << "at " << step.until << " s";
  }
}

TEST_F(InterstitialComponentsTest, TheSettingsHolderCopiesTheStoredSettingsAndWaitsTheDisplayTime) {
  // Its own defaults stand until it starts.
  InterstitialAdsController defaults;
  EXPECT_FLOAT_EQ(defaults.displayTime, 30.0f);
  EXPECT_TRUE(defaults.isInterstitialEnabled);
  EXPECT_EQ(defaults.sessionCount, 3);

  // Must be stored before the holder starts, because that is when it copies them.
  Configs::InterstitialData("Enabled=0;Time_Mins=0.5;SpendingsLimit=7;SessionCount=4");
  auto* holder = engine::GameObject::Create("Holder")->AddComponent<InterstitialAdsController>();
  Run(0.1);
  EXPECT_FLOAT_EQ(holder->displayTime, 30.0f);  // minutes, as seconds
  EXPECT_FALSE(holder->isInterstitialEnabled);
  EXPECT_EQ(holder->spendingsLimit, 7);
  EXPECT_EQ(holder->sessionCount, 4);
  // 0.1 + 29.7 = 29.8 s is short of the 30 s wait; the next 0.4 s passes it.
  Run(29.7);
  EXPECT_FALSE(holder->waitEnded);
  Run(0.4);
  EXPECT_TRUE(holder->waitEnded);
}

}  // namespace
