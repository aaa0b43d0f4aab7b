// Prestige on the launched game: the spirit wool the earnings convert into, the boost, the
// prestige's order and what it keeps, the backup after it, the screen's gates, the one-time
// notification and the development-only buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Device.h"
#include "game/progression/LevelUpgradeAnimation.h"
#include "game/core/UserStateRestore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/offers/F2PController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/online/ThirdPartyController.h"
#include "game/progression/PrestigeEventHandler.h"
#include "game/progression/PrestigeRefs.h"
#include "game/ui/InfoController.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "tests/game/progression/PrestigeFixture.h"
#include "support/FakeBackendSession.h"

namespace {

// Checks how earnings convert into spirit wool, then plays prestige on a launched game. There a
// test sets the spirit wool on offer, presses the handler or the screen's button to pay it out,
// and lets frames pass before it reads balances, stored keys, events, analytics and views. The
// preferences store keeps what a prestige has done, so tests edit its keys or ask a second
// controller to check restores. In the conversion, going from 1e6 to 1e9 only doubles the whole
// part, and earnings below 1e6, negative ones included, give 0.
TEST(PrestigeSpiritWool, EarningsConvertByAPowerLawIntoWholeSpiritWool) {
  struct Row {
    double earnings;
    double whole;
  };
  const Row rows[] = {{0, 0}, {999'999, 0}, {1e6, 1}, {1e9, 2}, {1e12, 6}, {1.4e13, 10}, {1.1e17, 35}, {-5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.earnings);
    // Starts outside the valid range, so a call that leaves it unwritten fails the check.
    double remainder = -1;
    EXPECT_EQ(PrestigeController::SpiritWoolFor(row.earnings, &remainder), row.whole);
    EXPECT_GE(remainder, 0.0);
    EXPECT_LT(remainder, 1.0);
  }
  // Just short of 1 the whole part is 0 and the rest goes into the remainder: the split rounds
  // down.
  double remainder = 0;
  PrestigeController::SpiritWoolFor(999'999, &remainder);
  EXPECT_NEAR(remainder, 0.9999999, 1e-7);
}

class PrestigeControllerTest : public PrestigeFixture {
 protected:
  void SetUp() override {
    PrestigeFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    RunSeconds(3.0);  // the HUD's slide-in
  }
  // The spirit wool one press pays for `toGain`.
  double Paid(double toGain) {
    // The balance grows from row to row, so the payment is a difference. spiritWool is written
    // directly to give the boost an exact number to scale.
    const double before = Currencies().SpiritWool();
    Prestige().spiritWool = toGain;
    Prestige().PrestigeBtnClicked();
    RunSeconds(0.1);
    return Currencies().SpiritWool() - before;
  }
};

TEST_F(PrestigeControllerTest, TheBoostScalesThePaymentAndWithoutABoostRowItIsPaidAsComputed) {
  struct Row {
    const char* name;
    std::vector<float> factors;  // PrestigeBoost rows, in table order
    double paid;
  };
  // A factor is a percentage on top: 7 x (1 + 50 / 100) = 10.5, paid as 10. Of the rows 50 and 100
  // the last applies, 7 x 2 = 14; adding them would give 17.5.
  const Row rows[] = {
      {"no row", {}, 7},
      {"factor 50: 10.5, the half to the even neighbour", {50}, 10},
      {"factor 0", {0}, 7},
      {"the last row counts", {50, 100}, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Boost rows left by the previous case would count here too.
    Game().isoController->researchController->epicResearchesDict.Clear();
    for (float factor : row.factors) AddPrestigeBoost(factor);
    EXPECT_EQ(Paid(7), row.paid);
  }
}

TEST_F(PrestigeControllerTest, APrestigePaysOnceResetsTheFarmAndKeepsGoldenWoolAndItsCount) {
  Currencies().goldenWool = 42;
  Currencies().totalCash = 5000;
  SetToGain(12);
  std::vector<int> countsAtScreenshot;
  std::vector<bool> flags;
  auto listen = [&](bool prestige) {
    flags.push_back(prestige);
    // The count is taken when the event arrives, since a look after the press could not tell which
    // came first.
    countsAtScreenshot.push_back(Prestige().prestigeCount);
  };
  MapScreenShotEvents::ScreenShotEvent.Subscribe(listen, Game().viewController->LifetimeToken());
  // The gacha armed: the prestige is one of its trigger points.
  Game().f2Pcontroller->triggerReadyToFire = true;
  int offers = 0;
  EventManager::F2PNotification.Subscribe([&] { ++offers; }, Game().viewController->LifetimeToken());
  AnalyticsController::ClearRecordedCalls();

  // This press pays 12 and sets spiritWool to 0, so the next one changes neither the balance nor
  // the count.
  Prestige().PrestigeBtnClicked();
  // The monument view's button in the same frame finds nothing left to pay.
  Prestige().PrestigeBtnClicked();
  RunSeconds(0.1);

  EXPECT_EQ(Currencies().SpiritWool(), 12);
  EXPECT_EQ(Prestige().spiritWool, 0);
  EXPECT_EQ(Prestige().remainder, 0);
  EXPECT_EQ(Prestige().prestigeCount, 1);
  EXPECT_EQ(DatabaseManager::GetInt("PrestigeCountKey", 0), 1);
  EXPECT_EQ(DatabaseManager::GetInt("PrestigeDone", 0), 1);
  EXPECT_TRUE(Prestige().PrestigeDone());
  EXPECT_EQ(Currencies().TotalCash(), 0);
  EXPECT_EQ(Currencies().PrestigeEarning(), 0);
  EXPECT_EQ(Currencies().GoldenWool(), 42);
  EXPECT_EQ(flags, std::vector<bool>{true});
  EXPECT_EQ(countsAtScreenshot, std::vector<int>{1}) << "the screenshot comes after the count";

  // The reset, with its celebration, then the gacha's prestige trigger, once (the cabinet's
  // part of the reset has its own tests).
  if (const LevelUpgradeAnimation* celebration = Game().viewController->levelUpgradeAnimation.Get()) {
    EXPECT_TRUE(celebration->IsShowing());
  }
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Game().f2Pcontroller->triggerPoint, F2PTriggerPoint::Prestige);
  EXPECT_FALSE(Game().f2Pcontroller->triggerReadyToFire);
  // The monument reports its new level before the prestige itself is reported.
  const auto& analytics = AnalyticsController::RecordedCalls();
  const auto levelUp = std::find(analytics.begin(), analytics.end(), "SendMonumentLevelUpAnalytics");
  const auto prestige = std::find(analytics.begin(), analytics.end(), "SendPrestigeAnalytics");
  // find gives end() for a call that was not made: a missing level-up fails this, but a missing
  // prestige report would pass, so the count below is needed too.
  EXPECT_LT(levelUp, prestige);
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "SendPrestigeAnalytics"), 1);
  EXPECT_EQ(Monument().CurrentLevel(), 1);
  EXPECT_TRUE(Monument().IsShown());

  const auto state = Prestige().GetUserState();
  EXPECT_EQ(state.at("PrestigeDone"), "1");
  EXPECT_EQ(state.at("PrestigeCountKey"), "1");
  // A gain of 12 is under the 35 that raises the notification, so the flag stays 0.
  EXPECT_EQ(state.at("prestigeNotificationShown"), "0");
}

TEST_F(PrestigeControllerTest, ItsBackupEntriesComeBackThroughARestoreAndASplitRestoreStillCountsAsDone) {
  DatabaseManager::SetBool("prestigeNotificationShown", true);
  SetToGain(2);
  Prestige().PrestigeBtnClicked();
  RunSeconds(0.1);
  const auto gathered = Prestige().GetUserState();
  EXPECT_EQ(gathered, (std::map<std::string, std::string>{
                          {"PrestigeCountKey", "1"}, {"PrestigeDone", "1"}, {"prestigeNotificationShown", "1"}}));
  // Cleared so that the entries checked next can only come from the restore.
  DatabaseManager::SetInt("PrestigeDone", 0);
  DatabaseManager::SetInt("PrestigeCountKey", 0);
  DatabaseManager::SetBool("prestigeNotificationShown", false);
  ASSERT_TRUE(UserStateRestore::Restore(gathered));
  // A new controller takes its answer from the restored store, not from what the running game's
  // controller holds in memory.
  EXPECT_EQ(PrestigeController(nullptr).GetUserState(), gathered);

  // A count without the flag (or the flag without a count) is a prestige done all the same.
  for (const auto& [count, done] : {std::pair{"2", "0"}, std::pair{"0", "1"}}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(UserStateRestore::Restore({{"PrestigeCountKey", count}, {"PrestigeDone", done}}));
    EXPECT_TRUE(PrestigeController(nullptr).PrestigeDone());
  }
}

TEST_F(PrestigeControllerTest, NothingToGainDoesNothing) {
  SetToGain(0);
  Game().f2Pcontroller->triggerReadyToFire = true;
  // The press ends before the count, the stored flag and the gacha trigger, which stays armed.
  Prestige().PrestigeBtnClicked();
  RunSeconds(0.1);
  EXPECT_EQ(Prestige().prestigeCount, 0);
  EXPECT_TRUE(Game().f2Pcontroller->triggerReadyToFire) << "the gacha is not triggered";
  EXPECT_FALSE(Prestige().PrestigeDone());
}

TEST_F(PrestigeControllerTest, TheBackupAfterAPrestigeHoldsTheFarmAsItStartsAgain) {
  FakeBackendSession backend;
  Game().thirdPartyController->readyForBackup = true;
  Game().timePassedBackup = 0;
  Currencies().totalCash = 5000;
  SetToGain(3);
  Prestige().PrestigeBtnClicked();
  // No frame has run since the press, so the backup must be left for a later one, after the reset.
  EXPECT_EQ(backend.Backups(), 0u) << "not with the old cash and earnings";
  // The entries the backup sent.
  std::map<std::string, std::string> backedUp;
  // Waits at most 90 frames of 1/30 s, 3 seconds of game time.
  for (int frame = 0; frame < 90 && backedUp.empty(); ++frame) {
    Frames().RunFrame(1.0 / 30.0);
    if (backend.Backups() == 0) continue;
    const auto& calls = backend.fake->Calls();
    const auto sent = std::find_if(calls.begin(), calls.end(),
                                   [](const auto& call) { return call.op == FakeBackendSession::Op::UpdateUserData; });
    // The state is one string of key=value pairs parted by semicolons. Cutting at the first equals
    // sign keeps a value that contains another one whole; a piece without one is skipped.
    std::istringstream pairs(sent->body.at("Data").at("UserState").get<std::string>());
    for (std::string pair; std::getline(pairs, pair, ';');)
      if (const auto equals = pair.find('='); equals != std::string::npos)
        backedUp[pair.substr(0, equals)] = pair.substr(equals + 1);
  }
  ASSERT_FALSE(backedUp.empty()) << "a backup follows the prestige";
  EXPECT_EQ(backedUp.at("Cash"), "0");
  EXPECT_EQ(backedUp.at("Prestige_Earning"), "0");
  EXPECT_EQ(backedUp.at("PrestigeCountKey"), "1");
}

TEST_F(PrestigeControllerTest, TheScreenShowsThePrestigeButtonPastTenBeforeTheFirstPrestigeAndFromOneAfter) {
  struct Row {
    bool done;
    double toGain;
    bool button;
    bool pressable;
  };
  // Before the first prestige 10 is too little and 11 enough; after it 1 is enough, and at 0 the
  // button shows but cannot be pressed. The first row's last column is not read, as that row has
  // no button.
  const Row rows[] = {
      {false, 10, false, true}, {false, 11, true, true}, {true, 1, true, true}, {true, 0, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "done " << row.done << ", to gain " << row.toGain);
    DatabaseManager::SetInt("PrestigeDone", row.done ? 1 : 0);
    Currencies().prestigeEarning = row.toGain > 0 ? EarningsFor(row.toGain) : 0;
    // Closing the tab first makes OpenSubTab open the page anew, which recomputes spiritWool from
    // the earnings just written.
    Tabs().HideTab(false);
    RunSeconds(0.5);
    Tabs().OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu);
    RunSeconds(0.5);
    ASSERT_TRUE(PageShown(HudView::PrestigeNewView));
    auto* refs = dynamic_cast<PrestigeRefs*>(Game().viewController->newHudViewsController->GetViewObjectFor(HudView::PrestigeNewView));
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(Prestige().spiritWool, row.toGain) << "opening recomputes";
    EXPECT_EQ(refs->prestigeBtnObject->activeSelf(), row.button);
    EXPECT_EQ(refs->prestigeNotAvailableObject->activeSelf(), !row.button);
    if (row.button) {
      EXPECT_EQ(refs->prestigeBtn->interactable(), row.pressable);
    } else {
      // The panel explains prestige in the message dialog.
      refs->prestigeNotAvailableObject->GetComponent<engine::ui::Button>()->Press();
      RunSeconds(0.5);
      EXPECT_EQ(TopViewName(), "DialogView");
      // Left open, the dialog would still lie over the screen in the next row.
      Game().infoController->RemoveCurrentFromQueue();
      RunSeconds(0.5);
    }
    EXPECT_EQ(refs->spiritWool->text(), row.toGain > 0 ? std::to_string(int(row.toGain)) : "0");
  }
}

TEST_F(PrestigeControllerTest, TheScreensButtonPrestigesAndClosesTheTabPanel) {
  // 11 is the smallest whole gain that shows the button before a first prestige.
  SetToGain(11);
  Tabs().OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu);
  RunSeconds(0.5);
  engine::GameObject* button = engine::GameObject::Find("PrestigeNowButton");
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  EXPECT_EQ(Prestige().prestigeCount, 1);
  EXPECT_EQ(Currencies().SpiritWool(), 11);
  EXPECT_FALSE(Tabs().IsTabPanelOpen());
}

TEST_F(PrestigeControllerTest, TheNotificationComesOnceAt35AcrossARelaunchAndNeverAfterAPrestige) {
  int raised = 0;
  auto count = [&] { ++raised; };
  EventManager::PrestigeNotification.Subscribe(count, Game().viewController->LifetimeToken());
  SetToGain(34);
  EXPECT_EQ(raised, 0);
  // 34 was one short; 35 raises the event and sets the stored flag, which keeps 40 from raising it
  // again.
  SetToGain(35);
  SetToGain(40);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Game().notificationController->IsNotificationAdded(NotificationType::PrestigeAvailableNotification));
  EXPECT_TRUE(DatabaseManager::GetBool("prestigeNotificationShown", false));

  // The flag is stored: the next launch does not raise it again.
  Game().Destroy();
  ASSERT_TRUE(LaunchGame());
  raised = 0;
  // The earlier subscription was tied to the lifetime of the destroyed game's view controller, so
  // the counter subscribes again.
  EventManager::PrestigeNotification.Subscribe(count, Game().viewController->LifetimeToken());
  SetToGain(50);
  EXPECT_EQ(raised, 0);

  // Nor after a first prestige, whatever the flag.
  DatabaseManager::SetBool("prestigeNotificationShown", false);
  Prestige().PrestigeBtnClicked();
  RunSeconds(0.1);
  SetToGain(50);
  EXPECT_EQ(raised, 0);
}

TEST_F(PrestigeControllerTest, TheNotificationViewLeadsToThePrestigeScreen) {
  // 36 is past the 35 needed, so the list has an entry by the time front() is called below.
  SetToGain(36);
  RunSeconds(1.0);
  auto model = Game().viewController->CreateNotificationView(ViewController::GetNotificationViewModel(
      NotificationViewType::PrestigeAvailableNotificationView,
      ViewObject(Game().notificationController->notificationList().front()), glm::vec3(0.0f),
      ViewTransition::NotificationView));
  ASSERT_NE(model, nullptr);
  RunSeconds(0.5);
  engine::GameObject* ok = engine::GameObject::Find("PrestigeNotificationOK");
  ASSERT_NE(ok, nullptr);
  ok->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  EXPECT_FALSE(Game().notificationController->IsNotificationAdded(NotificationType::PrestigeAvailableNotification));
  EXPECT_EQ(TopViewName(), "");
  EXPECT_TRUE(PageShown(HudView::PrestigeNewView));
}

// Built on PrestigeFixture directly, since PrestigeControllerTest launches the game in SetUp and
// the build flag must be set before the launch.
class PrestigeBuildTest : public PrestigeFixture {
 protected:
  void TearDown() override {
    // Puts the flag back to the value read when the fixture was constructed, so a later test finds
    // the build unchanged.
    engine::Device::Current().SetDevelopmentBuild(wasDevelopment);
    PrestigeFixture::TearDown();
  }
  bool wasDevelopment = engine::Device::Current().IsDevelopmentBuild();
};

TEST_F(PrestigeBuildTest, OnlyADevelopmentBuildHasTheSpiritWoolButtons) {
  for (bool development : {false, true}) {
    SCOPED_TRACE(development);
    // The framework has already run SetUp, so each round tears down first and sets up anew, and
    // the framework's own TearDown matches the last SetUp. The flag is set after both, because
    // TearDown restores the old value, and before LaunchGame, so that the game starts with it.
    TearDown();
    SetUp();
    engine::Device::Current().SetDevelopmentBuild(development);
    ASSERT_TRUE(LaunchGame());
    RunSeconds(3.0);
    Tabs().OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu);
    RunSeconds(0.5);
    for (const char* name : {"AddSpiritWool1", "AddSpiritWool10", "AddSpiritWool1000"})
      EXPECT_EQ(engine::GameObject::Find(name) != nullptr, development) << name;
    // The handlers themselves give nothing in a release build.
    auto* handler = engine::Engine::Instance().FindObjectOfType<PrestigeEventHandler>();
    ASSERT_NE(handler, nullptr);
    handler->AddBtnClicked();
    handler->Add10BtnClicked();
    handler->Add1000BtnClicked();
    // 1 + 10 + 1000 = 1011 if the handlers pay; in a release build calling them directly still
    // gives 0.
    EXPECT_EQ(Currencies().SpiritWool(), development ? 1011 : 0);
  }
}

}  // namespace
