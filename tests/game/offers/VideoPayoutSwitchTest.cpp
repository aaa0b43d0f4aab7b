// The time-away payout around a rewarded video: off before it, on again at the first of the
// ad's close and its reward with the pause stamp moved to now, whatever the order of close,
// reward and the application's resume.

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "game/farm/SiloIsoController.h"
#include "game/offers/VideoPayoutSwitch.h"
#include "tests/game/offers/SpinWheelFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

class VideoPayoutSwitchTest : public SpinWheelFixture {
 protected:
  std::string Stamp() { return DatabaseManager::GetString(SiloIsoController::kPauseTimeKey, ""); }
  std::string StampOfNow() { return SiloIsoController::PauseStampText(DateTime::UtcNow()); }
  bool WelcomeBackShown() { return Game().viewController->ViewShown(View::SiloWelcomeBackView); }

  void Close() { EventManager::DoFireAdClosedEvent(); }
  void Reward() { EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnSpin, RewardType::Spin, 1.0); }
};

TEST_F(VideoPayoutSwitchTest, TheFirstOfCloseAndRewardSwitchesBackOnAndRestamps) {
  DatabaseManager::SetDouble("HouseUtilizationKey1", 20.0);  // time away would pay
  struct Case {
    const char* name;
    bool closeFirst;
  };
  for (const Case c : {Case{"close, then reward", true}, Case{"reward, then close", false}}) {
    SCOPED_TRACE(c.name);
    Launch();
    VideoPayoutSwitch::SwitchOff();
    VideoPayoutSwitch::VideoShown();
    EXPECT_FALSE(SilosEnabled());
    clock->Advance(TimeSpan::FromMinutes(3));
    c.closeFirst ? Close() : Reward();
    EXPECT_TRUE(SilosEnabled());
    const std::string stamped = StampOfNow();
    EXPECT_EQ(Stamp(), stamped);

    // The second of the pair changes nothing.
    clock->Advance(TimeSpan::FromMinutes(3));
    Game().isoController->DisableSilos();
    c.closeFirst ? Reward() : Close();
    EXPECT_FALSE(SilosEnabled());
    EXPECT_EQ(Stamp(), stamped);
    Game().Destroy();
  }
}

TEST_F(VideoPayoutSwitchTest, AVideoIsNeverPaidAsTimeAwayWhateverTheOrderOfCloseAndResume) {
  DatabaseManager::SetDouble("HouseUtilizationKey1", 20.0);
  struct Case {
    const char* name;
    bool closeBeforeResume;
  };
  for (const Case c : {Case{"closed before the resume", true}, Case{"closed after the resume", false}}) {
    SCOPED_TRACE(c.name);
    Launch();
    ASSERT_FALSE(WelcomeBackShown());
    VideoPayoutSwitch::SwitchOff();
    VideoPayoutSwitch::VideoShown();
    // The video takes the player out of the game for an hour.
    Frames().SetApplicationPaused(true);
    clock->Advance(TimeSpan::FromHours(1));
    if (c.closeBeforeResume) Close();
    Frames().SetApplicationPaused(false);
    RunSeconds(1.0);
    if (!c.closeBeforeResume) Close();
    RunSeconds(1.0);
    EXPECT_TRUE(SilosEnabled());
    EXPECT_FALSE(WelcomeBackShown());

    // Nor is it paid at the next real absence, which is counted from the video's end.
    clock->Advance(TimeSpan::FromMinutes(1));
    Frames().SetApplicationPaused(true);
    clock->Advance(TimeSpan::FromMinutes(1));
    Frames().SetApplicationPaused(false);
    RunSeconds(1.0);
    EXPECT_FALSE(WelcomeBackShown()) << "two minutes pay nothing";
    Game().Destroy();
  }
}

TEST_F(VideoPayoutSwitchTest, NoVideoSwitchesBackOnAtOnceAndNoHandlerIsAddedEarly) {
  Launch();
  // The video offers hear every close for as long as they exist.
  const auto listening = EventManager::AdClosed.SubscriberCount();
  VideoPayoutSwitch::SwitchOff();
  EXPECT_FALSE(SilosEnabled());
  VideoPayoutSwitch::SwitchOn();
  EXPECT_TRUE(SilosEnabled());
  EXPECT_EQ(EventManager::AdClosed.SubscriberCount(), listening) << "nothing waits for a close";

  // Before the launch has added the payout's handler, nothing adds it.
  Game().isoController->siloApplicationController = nullptr;
  VideoPayoutSwitch::SwitchOn();
  EXPECT_FALSE(Game().isoController->siloApplicationController);
}

}  // namespace
