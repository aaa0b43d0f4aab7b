// The mission chain's views on the real templates: the mission-completed view's collection
// and closes, the Mission tab's panel, and the HUD's mission bar.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/Utility.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionMetaData.h"
#include "game/scenes/HudScene.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/MissionScene.h"
#include "game/scenes/RewardScene.h"
#include "game/ui/HudMissionBarController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/MissionCompletedView.h"
#include "game/ui/MissionNotificationModel.h"
#include "game/ui/MissionsViewController.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/UIIconsData.h"
#include "tests/game/ui/TabsFixture.h"

namespace {

using MT = MissionType;

// One mission of a test chain. Its id is left out because the chain numbers the rows by their
// order, and the reward defaults to 10 cash for tests that do not look at it.
struct Row {
  MT type;
  double target;
  RewardType reward = RewardType::Cash;
  double quantity = 10;
};

// Plays missions through the real views, with a currency controller, icons and a reward layer in
// place. A test builds a chain, raises mission events to move it along, and then opens either the
// bubble of a completed mission or the Mission tab's panel.
class MissionViewsTest : public TabsFixture {
 protected:
  void SetUp() override {
    TabsFixture::SetUp();
    mission_scene::RegisterMissionViews();
    // The event channels and the list of collected rewards are static and would carry over from
    // one test to the next, so both are emptied here and again in TearDown.
    MissionEvents::ResetAllChannels();
    MissionCompletedView::CollectedRewards().clear();
    // The component belongs to its game object; the fixture and the registry only refer to it, and
    // both must refer to the same one for the wallet checks to see what a collection pays.
    currencies = engine::GameObject::Create("World")->AddComponent<CurrencyController>();
    Game().currencyController = currencies;
    icons_scene::BuildIcons();
    controller->rewardViewController = reward_scene::BuildRewardLayer(hudRoot);
    Frame();
  }
  void TearDown() override {
    MissionEvents::ResetAllChannels();
    MissionCompletedView::CollectedRewards().clear();
    TabsFixture::TearDown();
  }

  // A chain of the rows (ids from 1), loaded from the store, in the registry.
  MissionController& Chain(const std::vector<Row>& rows) {
    auto meta = std::make_shared<MissionMetaData>();
    int id = 0;
    for (const Row& r : rows) {
      auto d = std::make_shared<MissionData>();
      d->Id = ++id;
      d->Type = r.type;
      d->TargetValue = r.target;
      d->RewardType = r.reward;
      d->RewardQuantity = r.quantity;
      meta->AddMissionData(d);
    }
    // The registry lets go of the old chain first, so it does not hold that one while the new
    // chain is being built.
    Game().missionController = nullptr;
    auto missions = std::make_shared<MissionController>(meta);
    // Registered before it is initialized, so that code which looks the chain up in the registry
    // during the next two calls finds this one.
    Game().missionController = missions;
    missions->Initialize();
    missions->RaiseHeldCompletions();
    return *missions;
  }
  NotificationController& Notes() { return *Game().notificationController; }
  std::vector<int> ListedMissions() {
    std::vector<int> ids;
    // The cast passes over other kinds of notification, and the ids come out in the order of the
    // list.
    for (const auto& m : Notes().notificationList())
      if (auto* mission = dynamic_cast<MissionNotificationModel*>(m.get())) ids.push_back(mission->mModel->Data.Id);
    return ids;
  }
  // The view of the first listed notification.
  std::shared_ptr<ViewModel> OpenFirst() {
    // Needs at least one listed notification, since front has no meaning on an empty list; tests
    // raise a completing event first.
    return OpenNote(NotificationViewType::MissionCompletedView, Notes().notificationList().front());
  }
  // The order of the fields matters, because the expected amounts are written as plain lists. An
  // empty pair of braces gives a wallet of zeros.
  struct Wallet {
    double cash, goldenWool, spiritWool, biscuits, orbs;
  };
  Wallet Now() const {
    return {currencies->TotalCash(), currencies->GoldenWool(), currencies->SpiritWool(), currencies->GoldenBiscuit(),
            currencies->BuilderOrbs()};
  }
  // The wallet to within what the economy's tick adds by itself (orbs trickle in with cash).
  void ExpectWallet(const Wallet& w) const {
    const Wallet now = Now();
    // Half a unit is far below the 7 that the collection test pays, so a missing payment (0) and a
    // double one (14) both fail in spite of the tolerance.
    EXPECT_NEAR(now.cash, w.cash, 0.5);
    EXPECT_NEAR(now.goldenWool, w.goldenWool, 0.5);
    EXPECT_NEAR(now.spiritWool, w.spiritWool, 0.5);
    EXPECT_NEAR(now.biscuits, w.biscuits, 0.5);
    EXPECT_NEAR(now.orbs, w.orbs, 0.5);
  }
  MissionsViewController* OpenPanel() {
    Tabs().OpenSubTab(HudView::MissionsNewView, HUDTabButtons::Mission);
    Settle();
    // Gives null if the tab's page is missing or of another type, so callers check the result
    // before using it.
    return dynamic_cast<MissionsViewController*>(Page(HudView::MissionsNewView));
  }

  CurrencyController* currencies = nullptr;
};

TEST_F(MissionViewsTest, CollectingPaysTheFourPayingKindsOnceAndClosesTheBubble) {
  struct Case {
    RewardType type;
    Wallet paid;  // from an empty wallet, for a quantity of 7
  };
  // Four kinds add their 7 to the wallet and the other four leave it at zero. That includes the
  // golden biscuit, although the wallet has a field for it.
  const std::vector<Case> cases = {
      {RewardType::Cash, {7, 0, 0, 0, 0}},         {RewardType::GoldenWool, {0, 7, 0, 0, 0}},
      {RewardType::SpiritWool, {0, 0, 7, 0, 0}},   {RewardType::Spin, {}},
      {RewardType::F2PGatcha, {}},                 {RewardType::GoldenBiscuit, {}},
      {RewardType::SiloPermit, {}},                {RewardType::builderOrbs, {0, 0, 0, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    Restart();
    // Only the first mission has a target of 1, so a single raise of 1 completes it and no other.
    // The later ones keep the chain from being finished.
    Chain({{MT::ProduceXSheep, 1, c.type, 7}, {MT::ProduceXSheep, 5}, {MT::ProduceXSheep, 5}});
    MissionEvents::ProduceXSheepEvent.Raise(1.0);
    ASSERT_EQ(ListedMissions(), std::vector<int>{1});
    ExpectWallet(Wallet{});  // nothing is paid before the collection
    // Sounds are compared with the count before the press, so earlier ones do not matter. Of all
    // the kinds, only cash is expected to play this one.
    const int collectSounds = Sounds("RewardCollection");

    auto model = OpenFirst();
    ASSERT_TRUE(model && Probe(model) == nullptr);
    Settle();
    engine::ui::Button* collect = ButtonOf(model, "MissionCollectButton");
    ASSERT_NE(collect, nullptr);
    collect->Press();
    collect->Press();  // a second press before the view has gone pays nothing more
    ExpectWallet(c.paid);
    EXPECT_EQ(Sounds("RewardCollection") - collectSounds, c.type == RewardType::Cash ? 1 : 0);
    // The bubble leaves the list with the press itself, while the view needs the wait below before
    // it is gone.
    EXPECT_TRUE(ListedMissions().empty());
    Settle();
    EXPECT_FALSE(controller->AnyViewShown());
    // One entry after two presses shows that the second was ignored. Kinds that pay nothing into
    // the wallet are recorded here as well.
    ASSERT_EQ(MissionCompletedView::CollectedRewards().size(), 1u);
    EXPECT_EQ(MissionCompletedView::CollectedRewards()[0].type, c.type);
  }
}

TEST_F(MissionViewsTest, TheConfettiOutlivesTheViewForFiveSeconds) {
  Chain({{MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 5}});
  MissionEvents::ProduceXSheepEvent.Raise(1.0);
  auto model = OpenFirst();
  Settle();
  auto* view = dynamic_cast<MissionCompletedView*>(model->viewObject.Get());
  ASSERT_NE(view, nullptr);
  ButtonOf(model, "MissionCollectButton")->Press();
  // Fetched after the press, because it is the collection that starts the burst.
  engine::GameObject* confetti = view->offerClaimedConfetti.Get();
  ASSERT_NE(confetti, nullptr);
  auto* burst = confetti->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  // The two steps bracket the five seconds: the confetti is still there after 4.8 and gone after
  // 5.2. The handle turns empty once its object is destroyed, which is how the end is noticed.
  Frames().Advance(4.8, 30);
  EXPECT_TRUE(view->offerClaimedConfetti.Get());
  Frames().Advance(0.4, 30);
  EXPECT_FALSE(view->offerClaimedConfetti.Get());
}

TEST_F(MissionViewsTest, BothClosesRemoveTheBubbleAndPayNothing) {
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "close button");
    Restart();
    Chain({{MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 5}});
    MissionEvents::ProduceXSheepEvent.Raise(1.0);
    auto model = OpenFirst();
    Settle();
    // The back key goes through the controller and never touches the button, so the two closes are
    // separate paths that must end in the same state.
    if (backKey) controller->RemoveViewByNativeBackButton();
    else ButtonOf(model, "MissionCompletedCloseButton")->Press();
    Settle();
    EXPECT_TRUE(ListedMissions().empty());
    EXPECT_FALSE(controller->AnyViewShown());
    ExpectWallet(Wallet{});
    // The empty list tells a close from a collection, where even a kind that pays nothing leaves
    // an entry.
    EXPECT_TRUE(MissionCompletedView::CollectedRewards().empty());
  }
}

TEST_F(MissionViewsTest, StoredMissionBubblesComeBackAndOnesWithoutAMissionAreDropped) {
  // The first raise completes mission 1 and the second completes mission 2, giving two bubbles in
  // order; mission 3 needs 50 and stays open.
  Chain({{MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 1}, {MT::ProduceXSheep, 50}});
  MissionEvents::ProduceXSheepEvent.Raise(1.0);
  MissionEvents::ProduceXSheepEvent.Raise(1.0);
  ASSERT_EQ(ListedMissions(), (std::vector<int>{1, 2}));
  Notes().SaveState();
  // Stored entries are numbered from zero, so entry 1 is the second bubble and holds mission 2.
  EXPECT_EQ(DatabaseManager::GetInt("MissionIDNotification1", 0), 2);

  // A third entry names a mission the table no longer has.
  DatabaseManager::SetInt("NotificationCount", 3);
  // With the count at 3, entry 2 is read as well. Its mission 99 is not among the ids 1 to 3.
  DatabaseManager::SetInt("NotificationType2", int(NotificationType::MissionCompletedNotification));
  DatabaseManager::SetInt("MissionIDNotification2", 99);
  // Emptied just before the reload, so the single error counted below can only come from the entry
  // that is dropped.
  logged.clear();
  // The new controller reads the stored entries while it is being constructed, as the list is
  // checked without a further call. The chain must therefore already be in the registry for the
  // ids to be matched.
  Game().notificationController = std::make_shared<NotificationController>(nullptr);
  EXPECT_EQ(ListedMissions(), (std::vector<int>{1, 2}));
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [](const Logged& l) { return l.type == engine::LogType::Error; }),
            1);
  // The restored record shares the chain's model.
  auto* first = dynamic_cast<MissionNotificationModel*>(Notes().notificationList().front().get());
  EXPECT_EQ(first->mModel, Game().missionController->GetMissionById(1));
}

TEST_F(MissionViewsTest, ThePanelShowsWhatTheGoalNeeds) {
  struct Case {
    MT type;
    RewardType reward;
    bool progress, upgrade, stats, info;
  };
  // The kind of goal decides what the panel offers: a progress bar for sheep and sack value, the
  // upgrade button for a wool level, and the stats button for lifetime earnings. In these rows the
  // reward information shows only for the last of these, whose reward is spirit wool.
  const std::vector<Case> cases = {
      {MT::ProduceXSheep, RewardType::Cash, true, false, false, false},
      {MT::ReachXWoolLevel, RewardType::GoldenWool, false, true, false, false},
      {MT::XLifetimeEarnings, RewardType::SpiritWool, false, false, true, true},
      {MT::XWoolSackValue, RewardType::builderOrbs, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    Restart();
    mission_scene::RegisterMissionViews();
    // The target is far out of reach, so mission 1 remains the current one while the panel opens.
    Chain({{c.type, 1e12, c.reward, 2500}, {MT::ProduceXSheep, 5}});
    MissionsViewController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->model);
    EXPECT_EQ(panel->model->Data.Id, 1);
    EXPECT_EQ(panel->missionProgress->gameObject()->activeSelf(), c.progress);
    EXPECT_EQ(panel->upgradeLevelBtn->activeSelf(), c.upgrade);
    EXPECT_EQ(panel->statsBtn->activeSelf(), c.stats);
    EXPECT_EQ(panel->rewardInfo->activeSelf(), c.info);
    EXPECT_EQ(panel->rewardValueText->text(), Utility::ConvertToUIString(2500, true));
    // Mission icons are stored from index 0 while the types begin at 1, hence the minus one. The
    // reward icons below are indexed by the type's value as it stands.
    EXPECT_EQ(panel->icon->sprite(), UIIconsData::Instance()->MissionIconSprites[std::size_t(c.type) - 1]);
    EXPECT_EQ(panel->rewardImage->sprite(), UIIconsData::Instance()->rewardIconSprites[std::size_t(c.reward)]);
  }
}

TEST_F(MissionViewsTest, TheOpenPanelFollowsProgressAndMovesOnWithinASecond) {
  Chain({{MT::ProduceXSheep, 10}, {MT::GetXDrones, 4}, {MT::ProduceXSheep, 5}});
  MissionsViewController* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  MissionEvents::ProduceXSheepEvent.Raise(5.0);
  // Just over one second, because the open panel catches up at intervals and may still show the
  // old value before that. By then 5 of 10 reads as 0.5.
  Frames().Advance(1.05, 30);
  EXPECT_FLOAT_EQ(panel->missionProgress->value(), 0.5f);
  EXPECT_EQ(panel->model->Data.Id, 1);

  MissionEvents::ProduceXSheepEvent.Raise(5.0);  // mission 1 done: mission 2 is current
  Frames().Advance(1.05, 30);
  ASSERT_TRUE(panel->model);
  EXPECT_EQ(panel->model->Data.Id, 2);
  // The bar must start again from zero for the new mission and not keep the full value of the one
  // just completed.
  EXPECT_FLOAT_EQ(panel->missionProgress->value(), 0.0f);
  // One drone of the four needed gives 0.25, which also shows that the panel now follows mission
  // 2.
  MissionEvents::GetXDronesEvent.Raise(1.0);
  Frames().Advance(1.05, 30);
  EXPECT_FLOAT_EQ(panel->missionProgress->value(), 0.25f);
}

TEST_F(MissionViewsTest, OpeningThePanelWithTheChainFinishedChangesNothing) {
  // Stored before the chain is built, since the chain loads its position from there. The number
  // counts from zero: with two rows 0 and 1 name a mission, and 2 lies past the last.
  DatabaseManager::SetInt("CurrentMissionIdKey", 2);  // of two rows: the chain is finished
  Chain({{MT::ProduceXSheep, 10}, {MT::ProduceXSheep, 10}});
  ASSERT_TRUE(Game().missionController->AllMissionCompleted());
  MissionsViewController* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // With no current mission the panel still opens, but it takes no model and its texts stay empty.
  EXPECT_FALSE(panel->model);
  EXPECT_EQ(panel->nameText->text(), "");
  EXPECT_EQ(panel->headerText->text(), "");
}

TEST_F(MissionViewsTest, TheSamePanelOpensAsAViewWithItsOwnClose) {
  Chain({{MT::GetXDrones, 4}, {MT::ProduceXSheep, 5}});
  // Opens the panel through the views controller instead of the Mission tab, so it has to find the
  // current mission and close itself without the tab's help.
  auto model = Open(View::MissionsView);
  ASSERT_TRUE(model);
  auto* panel = dynamic_cast<MissionsViewController*>(model->viewObject.Get());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->model);
  EXPECT_EQ(panel->model->Data.Id, 1);
  Settle();
  ButtonOf(model, "MissionsCloseButton")->Press();
  Settle();
  EXPECT_FALSE(controller->ViewShown(View::MissionsView));
}

// --- The mission bar -----------------------------------------------------------------------

class MissionBarTest : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    // The HUD is built but not initialized here. Tests that need the bar's timing start it
    // themselves, and the layout test sees the bar as it was built.
    hud = hud_scene::BuildHud();
    controller->hudPanelViewController = hud;
    bar = hud->MissionBar();
    Frame();
  }
  void Run(double seconds) { Frames().Advance(seconds, 30); }
  float TextX() const { return bar->missionText->transform()->localPosition().x; }
  float CompletionX() const { return bar->completionText->transform()->localPosition().x; }

  HudPanelViewController* hud = nullptr;
  HudMissionBarController* bar = nullptr;
};

TEST_F(MissionBarTest, TheBarSitsUnderTheTopBarAndLeftOfTheBubbles) {
  ASSERT_NE(bar, nullptr);
  // It hangs from the top bar, so it slides with it.
  ASSERT_EQ(bar->transform()->parent()->gameObject()->Name(), "TopBar");
  auto* rect = static_cast<engine::ui::RectTransform*>(bar->transform());
  auto* top = static_cast<engine::ui::RectTransform*>(bar->transform()->parent());
  // The bar's position is relative to the top bar, so the two are added to compare it with the
  // canvas. Half the size on either side of the result then gives its edges.
  const glm::vec2 at = top->anchoredPosition() + rect->anchoredPosition(), size = rect->sizeDelta();
  EXPECT_LE(at.y + size.y / 2.0f, 400.0f);  // the top bar's bottom edge
  // The limit works out as 370 - 45 - 29 = 296, and the bar's right edge may reach it but not pass
  // it.
  EXPECT_LE(at.x + size.x / 2.0f, 370.0f - 45.0f - 58.0f / 2.0f);  // the bubble column's left edge
  EXPECT_GE(at.x - size.x / 2.0f, -370.0f);
}

TEST_F(MissionBarTest, HiddenAtInitAndShownFiveSecondsLater) {
  hud->Initialize();
  EXPECT_NEAR(bar->missionBg->color().a, HudMissionBarController::kDimAlpha, 1e-6);
  // Both lines wait at the same side, out of sight, until the bar is shown.
  EXPECT_FLOAT_EQ(TextX(), bar->OffScreenX());
  EXPECT_FLOAT_EQ(CompletionX(), bar->OffScreenX());
  bar->AnimateMission("first");  // not shown yet: at once, nothing moves
  EXPECT_EQ(bar->missionText->text(), "first");
  EXPECT_FALSE(bar->animating);
  // Brackets the moment of showing: the flag is still off 5.9 seconds after the start and on at
  // 6.1, with the background at its full alpha by then.
  Run(5.9);
  EXPECT_FALSE(bar->UIShown);
  Run(0.2);
  EXPECT_TRUE(bar->UIShown);
  EXPECT_NEAR(bar->missionBg->color().a, HudMissionBarController::kShownAlpha, 1e-6);
  // The text needs longer than the background and is at rest in the middle 7.0 seconds after the
  // start, which is why later tests run 7 seconds before they begin.
  Run(0.9);
  EXPECT_FLOAT_EQ(TextX(), 0.0f);
}

TEST_F(MissionBarTest, ChangesWithinOneAnimationEndOnTheLatestText) {
  hud->Initialize();
  Run(7.0);
  ASSERT_TRUE(bar->UIShown);
  bar->AnimateMission("second");
  EXPECT_TRUE(bar->animating);
  Run(0.4);  // sliding out
  // Arrives while the old text is still sliding out, so it replaces "second" before that was ever
  // brought in.
  bar->AnimateMission("third");
  Run(1.5);  // the completion line passes
  EXPECT_EQ(bar->missionText->text(), "third");
  // The completion line crosses from one side to the other. Not having reached the far side means
  // that the animation is still running when the next change comes.
  EXPECT_GT(CompletionX(), -bar->OffScreenX());
  bar->AnimateMission("fourth");
  // "third" is already on the label, so this text waits in newText until the bar can take it up.
  EXPECT_EQ(bar->newText, "fourth");
  Run(4.0);
  EXPECT_FALSE(bar->animating);
  EXPECT_EQ(bar->missionText->text(), "fourth");
  EXPECT_FLOAT_EQ(TextX(), 0.0f);
  EXPECT_FLOAT_EQ(CompletionX(), -bar->OffScreenX());
}

TEST_F(MissionBarTest, TheHudAnimatesOnlyWhenTheMissionChanges) {
  hud->Initialize();
  Run(7.0);
  // The first two share the id 1 and differ only in the second value, so they stand for one
  // mission that has moved on; the third has a new id.
  HudMission one{1, 0.5, 10.0}, oneLater{1, 0.8, 10.0}, two{2, 0.0, 4.0};
  hud->SetMissionLine(&one);  // the first line: at once
  EXPECT_FALSE(bar->animating);
  hud->SetMissionLine(&oneLater);  // the same mission: at once
  EXPECT_FALSE(bar->animating);
  // Without an animation the label must still take the new line at once, or progress within a
  // mission would not show.
  EXPECT_EQ(bar->missionText->text(), hud->missionLine);
  hud->SetMissionLine(&two);
  EXPECT_TRUE(bar->animating);
  // During the animation the label may still show the old line, so the awaited text is checked
  // instead.
  EXPECT_EQ(bar->newText, hud->missionLine);
  // Lets the animation finish, so that the flag checked after the next call can only have been set
  // by that call.
  Run(5.0);
  EXPECT_EQ(bar->missionText->text(), hud->missionLine);
  hud->SetMissionLine(nullptr);  // none: the bar animates to an empty line
  EXPECT_TRUE(bar->animating);
  EXPECT_EQ(bar->newText, "");
}

}  // namespace
