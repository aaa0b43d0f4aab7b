// The silos and time away in the launched game scene, over an injected wall clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ResearchModels.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/objects/GameObject.h"
#include "game/core/DatabaseManager.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/SiloApplicationController.h"
#include "game/farm/SiloIsoController.h"
#include "game/farm/SiloIsoRef.h"
#include "game/ui/GenericIsoEventHandler.h"
#include "game/progression/ResearchController.h"
#include "game/ui/ViewController.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Runs the launched scene against a fake clock and checks what a pause followed by a resume does
// to the stored minutes, the pause stamp, the reminders and the welcome back view. Most tests seed
// the database, call Launch and then Away, which pauses, moves the clock and resumes. The seeds
// have to be in place before Launch so that the scene starts from them. The last two tests leave
// time away aside and check the silo count, building and the silo level set by research.
class SilosTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  }
  // The clock and the culture are process-wide, so both are put back here or they would reach the
  // next test. The scene closes first, while the fake clock is still installed.
  void TearDown() override {
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
    engine::Culture::SetCurrent(nullptr);
  }

  // Houses that hold sheep, so time away makes cash.
  void SeedFullHouse() { DatabaseManager::SetDouble("HouseUtilizationKey1", 20.0); }

  // A failed assertion in here leaves this helper but not the test that called it.
  void Launch() {
    ASSERT_TRUE(LaunchGame());
    RunSeconds(1.0);  // the launch's resume step
  }

  SiloIsoController& Silos() { return *Game().isoController->siloIsoController; }

  // The application goes away for a span and comes back.
  void Away(TimeSpan span) {
    // The clock has to move between the two calls: the pause stamps the current time and the
    // resume measures from that stamp.
    Frames().SetApplicationPaused(true);
    clock->Advance(span);
    Frames().SetApplicationPaused(false);
    RunSeconds(1.0);
  }

  bool WelcomeBackShown() { return Game().viewController->ViewShown(View::SiloWelcomeBackView); }
  // A key that was never written reads as 0, the same as a stored zero.
  float StoredMinutes() { return DatabaseManager::ReadFloat("ApplicationPauseInterval", 0.0f); }

  // Shared with DateTime, so advancing it here moves the time the game reads.
  std::shared_ptr<engine::FakeClockSource> clock;
};

TEST_F(SilosTest, TimeAwayIsCountedWithinTheCapAndPaidThroughTheWelcomeBackView) {
  struct Case {
    const char* name;
    TimeSpan away;
    bool paid;
  } cases[] = {
      {"first launch only", TimeSpan::Zero(), false},
      {"1 min 50 s", TimeSpan::FromSeconds(110), false},
      {"3 days", TimeSpan::FromDays(3), true},
  };
  // The framework has already run SetUp once, so each case first closes the open scene and then
  // starts its own with a new clock. The framework's TearDown closes the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SeedFullHouse();
    Launch();
    // The zero case skips the pause altogether and shows that the launch's own resume step pays
    // nothing.
    if (c.away != TimeSpan::Zero()) Away(c.away);
    EXPECT_EQ(WelcomeBackShown(), c.paid);
    // Three days are 4320 minutes, with nothing in the hours or minutes part of the span, so
    // reading those parts alone would store 0. The 110 seconds are under two minutes and leave the
    // stored value at 0.
    if (c.paid)
      EXPECT_FLOAT_EQ(StoredMinutes(), Silos().GetAwayTimeCap());  // days count in full, then the cap
    else
      EXPECT_EQ(StoredMinutes(), 0.0f);
  }
}

TEST_F(SilosTest, ASecondResumeOrARelaunchNeverCountsTheSameSpanTwice) {
  SeedFullHouse();
  Launch();
  Away(TimeSpan::FromMinutes(30));
  ASSERT_TRUE(WelcomeBackShown());
  const float counted = StoredMinutes();
  EXPECT_NEAR(counted, 30.0f, 0.1f);
  // An unpaired resume: the span was restamped when it was counted.
  Frames().SetApplicationPaused(false);
  // The clock has not moved since the first resume, so the total stays near 30. Counting the span
  // again would give 60.
  EXPECT_NEAR(Silos().GetUserAwayTime(), counted, 0.1f);
}

TEST_F(SilosTest, AZeroCashPayoutStoresTheMinutesButShowsNothing) {
  Launch();  // empty houses: nothing is made while away
  Away(TimeSpan::FromMinutes(20));
  EXPECT_FALSE(WelcomeBackShown());
  EXPECT_NEAR(StoredMinutes(), 20.0f, 0.1f);
}

TEST_F(SilosTest, ABackwardClockAddsItsNegativeSpanToTheStoredMinutes) {
  SeedFullHouse();
  DatabaseManager::SetFloat("ApplicationPauseInterval", 1.0f);
  Launch();
  Away(TimeSpan::FromMinutes(-30));
  EXPECT_FALSE(WelcomeBackShown());
  // The total is not held at zero: 1 stored minute and a span of -30 give -29.
  EXPECT_NEAR(Silos().GetUserAwayTime(), 1.0f - 30.0f, 0.1f);
}

TEST_F(SilosTest, OnlyTheFirstOfTwoPausesStampsAndSaves) {
  Launch();
  // Taken after the launch, so cancels made while launching do not count.
  const int cancels = notifications->CancelCount();
  Frames().SetApplicationPaused(true);
  const std::string first = DatabaseManager::GetString("ApplicationPauseTime", "");
  const auto set = notifications->Scheduled();
  auto* handler = Game().isoController->siloApplicationController.Get();
  ASSERT_NE(handler, nullptr);
  // Five minutes later a second stamp would read 00:05 instead of 00:00, so an overwrite would
  // show.
  clock->Advance(TimeSpan::FromMinutes(5));
  handler->OnApplicationPause(true);
  EXPECT_EQ(DatabaseManager::GetString("ApplicationPauseTime", ""), first);
  // One set, scheduled by the first pause.
  EXPECT_EQ(notifications->CancelCount(), cancels + 1);
  EXPECT_FALSE(set.empty());
  EXPECT_EQ(notifications->Scheduled(), set);
}

TEST_F(SilosTest, TheStampIsAUtcInstantThatCulturesAndZonesReadAlike) {
  SeedFullHouse();
  Launch();
  Frames().SetApplicationPaused(true);
  const std::string stamp = DatabaseManager::GetString("ApplicationPauseTime", "");
  EXPECT_EQ(stamp, "2030-01-01T00:00:00.0000000Z");
  // The player changes language and zone while away: 10 minutes are still 10 minutes.
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  clock->SetLocalOffset(TimeSpan::FromHours(5));
  clock->Advance(TimeSpan::FromMinutes(10));
  // If either end of the span were read as local time, the five-hour offset would put the result
  // 300 minutes off.
  EXPECT_NEAR(Silos().GetUserAwayTime(), 10.0f, 0.02f);

  struct Case {
    const char* text;
    bool reads;
  } cases[] = {{"2030-01-01T00:00:01.0000000Z", true}, {"01/01/2030 00:00:01", true}, {"yesterday", false}};
  // The German culture is still current here, so the slashed form has to parse whatever the
  // language.
  for (const Case& c : cases) EXPECT_EQ(SiloIsoController::ParsePauseStamp(c.text).has_value(), c.reads) << c.text;
  // Unreadable: counted from the earliest date, so the cap applies.
  DatabaseManager::SetString("ApplicationPauseTime", "yesterday");
  // GetUserAwayTime returns the uncapped total, which is why it can exceed the cap.
  EXPECT_GT(Silos().GetUserAwayTime(), Silos().GetAwayTimeCap());
}

TEST_F(SilosTest, ATutorialResumePaysNothingAndKeepsTheReminders) {
  // Overrides the completed tutorial that SetUp stores.
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", false);
  SeedFullHouse();
  Launch();
  Game().IsTutorialMode = true;
  Away(TimeSpan::FromHours(1));
  EXPECT_FALSE(WelcomeBackShown());
  // The pause's set is still there after the resume (the silos' reminder fell due while away).
  std::vector<int> ids;
  for (const auto& n : notifications->Scheduled()) ids.push_back(n.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 5}));
}

TEST_F(SilosTest, BuildingResetAndTheStoredCountStayWithinTheTable) {
  DatabaseManager::SetInt("SiloCountKey", 99);  // a bad cloud value
  DatabaseManager::SetInt("SiloPermitPurchased", 1);
  Launch();
  // The stored 99 is brought down to the largest count the game allows.
  EXPECT_EQ(Silos().GetSiloInstalledCount(), Silos().GetMaxSiloInstalledCount());
  // A reset goes back to one silo and removes the stored count, but the purchased permit survives
  // it.
  Silos().ResetState();
  EXPECT_EQ(Silos().GetSiloInstalledCount(), 1);
  EXPECT_FALSE(DatabaseManager::HasKey("SiloCountKey"));
  EXPECT_EQ(DatabaseManager::ReadInt("SiloPermitPurchased", 0), 1);

  const double cost = Silos().GetNextSiloBuildCost();
  EXPECT_GT(cost, 0.0);
  Silos().BuildNextSilo();
  EXPECT_EQ(Silos().GetSiloInstalledCount(), 2);
  EXPECT_EQ(DatabaseManager::ReadInt("SiloCountKey", 0), 2);
  // Two silos stay below two hours of time away.
  EXPECT_LT(Silos().GetAwayTimeCap(), 120.0f);
  SiloIsoRef& refs = *Game().isoController->isoRef->siloIsoRef;
  // The index matches the silo's number: with two built, 2 is shown and 3 is still hidden.
  EXPECT_TRUE(refs.GetSiloAtIndex(2)->activeSelf());
  EXPECT_FALSE(refs.GetSiloAtIndex(3)->activeSelf());
  EXPECT_NE(refs.GetSiloAtIndex(2)->GetComponent<GenericIsoEventHandler>(), nullptr);
}

TEST_F(SilosTest, ResearchSetsTheSiloLevelFromOneToFive) {
  Launch();
  ResearchController& research = *Game().isoController->researchController;
  auto row = [](RESEARCH_TYPE type, float steps) {
    auto data = std::make_shared<ResearchData>();
    data->researchType = int(type);
    data->totalUpgrades = steps;
    data->factor = 10.0f;
    return data;
  };
  auto quality = std::make_shared<ResearchModel>(row(RESEARCH_TYPE::SiloQualityMult, 4.0f), 0);
  auto capacity = std::make_shared<ResearchModel>(row(RESEARCH_TYPE::SiloCapacity, 4.0f), 0);
  test_support::SetResearch(research.epicResearchesDict, {quality, capacity});
  ResearchController::SiloQualityMultEvent.Raise();
  // Both researches stand at 0 of 4 steps, which gives the lowest level. The level is checked
  // after an event is raised, once through each of the two events.
  EXPECT_EQ(Silos().currentSilosLevel, 1);
  quality->currentUpgradeLevel = 4;
  capacity->currentUpgradeLevel = 4;
  ResearchController::SiloCapacityEvent.Raise();
  // Both researches are now at 4 of 4, the top level, and the first silo swaps its level 1 object
  // for the level 5 one.
  EXPECT_EQ(Silos().currentSilosLevel, 5);
  SiloIsoRef& refs = *Game().isoController->isoRef->siloIsoRef;
  EXPECT_TRUE(refs.siloLevel5[0]->activeSelf());
  EXPECT_FALSE(refs.siloLevel1[0]->activeSelf());
}

}  // namespace
