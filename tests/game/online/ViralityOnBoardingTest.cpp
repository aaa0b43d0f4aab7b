// The pet story's offer in the whole game: the poll every ten seconds against the wool-level
// progress, the configured threshold, the last level counting as complete, and a farm reset
// allowing the offer again.

#include <gtest/gtest.h>

#include <string>

#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/online/ViralityController.h"
#include "game/ui/NotificationController.h"
#include "support/GameSceneFixture.h"

namespace {

class ViralityOnBoardingTest : public GameSceneFixture {
 protected:
  int Offers() {
    return Game().notificationController->NotificationAddedCount(NotificationType::ViralityOnBoardingNotification);
  }
  ViralityController& Virality() { return *Game().viralityController; }
};

TEST_F(ViralityOnBoardingTest, ThePollOffersTheStoryOnceProgressReachesTheThreshold) {
  struct Case {
    const char* configs;
    int woolLevel;
    bool offered;
  };
  const Case cases[] = {
      {"", 1, false},                                  // a new farm is far from 60 %
      {"FarmValuePercentageThreshold=0", 1, true},     // any progress will do
      {"FarmValuePercentageThreshold=75", 15, true},   // the last level counts as 100 %
      {"FarmValuePercentageThreshold=101", 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configs) + " at level " + std::to_string(c.woolLevel));
    TearDown();
    SetUp();
    Configs::SetViralityConfigs(c.configs);
    DatabaseManager::SetInt("WoolLevel", c.woolLevel);
    ASSERT_TRUE(LaunchGame());
    EXPECT_EQ(Offers(), 0);
    RunSeconds(21);
    EXPECT_EQ(Offers(), c.offered ? 1 : 0);
    EXPECT_EQ(Virality().IsPolling(), !c.offered) << "the poll goes on until it offers";
    EXPECT_EQ(DatabaseManager::GetBool(Constants::IsAlreadyNotifyForCurrentLevel, false), c.offered);
  }
}

TEST_F(ViralityOnBoardingTest, AFarmResetOffersTheUnseenStoryAgain) {
  Configs::SetViralityConfigs("FarmValuePercentageThreshold=0");
  ASSERT_TRUE(LaunchGame());
  RunSeconds(11);
  ASSERT_EQ(Offers(), 1);
  Game().notificationController->RemoveNotification(NotificationType::ViralityOnBoardingNotification);
  Virality().ResetState();
  // Offered before and not seen: every check offers it again, at once.
  EXPECT_EQ(Offers(), 1);
  EXPECT_FALSE(Virality().IsPolling());
}

}  // namespace
