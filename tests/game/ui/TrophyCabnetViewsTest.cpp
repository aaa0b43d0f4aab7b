// The trophy cabinet's views: the look of a table row from its figures, the panel awarding
// what is due when it opens, the reward view's claim by the back key and the unlock view
// leading to the cabinet's tab.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Text.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameMetaData.h"
#include "game/farm/IsoController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/ScrollRectSnapStaticTrophyCabnet.h"
#include "game/ui/TabViewController.h"
#include "game/ui/TrophyCabnetItemRefs.h"
#include "game/ui/TrophyCabnetRefs.h"
#include "game/ui/TrophyCabnetUnlockView.h"
#include "game/ui/TrophyCabnetViewController.h"
#include "game/ui/TrophyNotificationModel.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

using Cabinet = TrophyCabnetController;
using Views = TrophyCabnetViewController;

// --- The look of a row -------------------------------------------------------------------------

TEST(TrophyCabnetCellTest, ARowLooksAsItsFiguresSay) {
  TrophyCabnetData golden;
  golden.WoolID = 2;
  golden.Bronze = 5;
  golden.Silver = 10;
  golden.Gold = 20;
  golden.Platinum = 40;
  golden.Type = TrophyCabnetEnum::GoldenWool;
  TrophyCabnetData spirit = golden;
  spirit.Type = TrophyCabnetEnum::SpiritWool;
  const std::vector<int> goals{100, 1000, 10000, 100000};

  struct Case {
    const char* name;
    TrophyCabnetData row;
    TrophyCabnetCellFigures figures;
    TrophyCabnetCell want;
  };
  auto figures = [&](int level, int trophies, int current, int wool, double sheep, double goal, double prev,
                     double best, bool discovered) {
    TrophyCabnetCellFigures f;
    f.level = level;
    f.trophies = trophies;
    f.currentLevel = current;
    f.woolLevel = wool;
    f.currentSheep = sheep;
    f.currentGoal = goal;
    f.prevSheep = prev;
    f.bestSheep = best;
    f.goals = goals;
    f.discovered = discovered;
    return f;
  };
  auto look = [](bool current, float slider, float prev, bool completed, double count, double target, bool earnedShown,
                 bool silhouette, int earned, int next, bool spirit, bool bright, int tier, double reward,
                 engine::Color32 back) {
    TrophyCabnetCell c;
    c.current = current;
    c.slider = slider;
    c.prevSlider = prev;
    c.completed = completed;
    c.goalCount = count;
    c.goalTarget = target;
    c.sheepShown = !completed;
    c.earnedShown = earnedShown;
    c.earnedSilhouette = silhouette;
    c.earnedTrophy = earned;
    c.nextTrophy = next;
    c.spiritWool = spirit;
    c.bright = bright;
    c.rewardTier = tier;
    c.reward = reward;
    c.background = back;
    return c;
  };
  const engine::Color32 even = Views::kEvenRow, odd = Views::kOddRow;
  const Case cases[] = {
      // The current level: its own count over the current goal (silver), the frame shown.
      {"current level, bronze earned", golden, figures(2, 1, 2, 2, 500, 1000, 0, 0, true),
       look(true, 0.5f, 0.0f, false, 500, 1000, true, false, 0, 1, false, true, 1, 10, even)},
      // The best count of the previous run at this level shows as the second bar.
      {"current level, previous run", golden, figures(2, 0, 2, 2, 25, 100, 80, 0, true),
       look(true, 0.25f, 0.8f, false, 25, 100, true, true, 0, 0, false, true, 0, 5, even)},
      // Another level reached before: its stored best over its next goal, no frame.
      {"other level", spirit, figures(3, 2, 2, 3, 500, 1000, 300, 2500, false),
       look(false, 0.25f, 0.0f, false, 2500, 10000, true, false, 1, 2, true, true, 2, 20, odd)},
      // A level above the wool level in force, never reached: dark and undiscovered.
      {"undiscovered", golden, figures(5, 0, 2, 2, 500, 1000, 0, 0, false),
       look(false, 0.0f, 0.0f, false, 0, 100, true, true, 0, 0, false, false, 0, 5, odd)},
      // A level discovered but never played counts as bright.
      {"discovered, nothing held", golden, figures(4, 0, 2, 2, 500, 1000, 0, 0, true),
       look(false, 0.0f, 0.0f, false, 0, 100, true, true, 0, 0, false, true, 0, 5, even)},
      // All four: the last trophy earned and next, a full bar, the completed text.
      {"all four, current", golden, figures(2, 4, 2, 2, 200000, 100000, 0, 0, true),
       look(true, 1.0f, 0.0f, true, 200000, 100000, true, false, 3, 3, false, true, 3, 40, even)},
      {"all four, other", spirit, figures(1, 4, 2, 2, 0, 100000, 0, 0, false),
       look(false, 1.0f, 0.0f, true, 0, 100000, true, false, 3, 3, true, true, 3, 40, odd)},
      // A broken negative count hides the earned trophy and shows the first as next.
      {"negative count", golden, figures(6, -1, 2, 2, 0, 100, 0, 0, false),
       look(false, 0.0f, 0.0f, false, 0, 100, false, false, 0, 0, false, false, 0, 5, even)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TrophyCabnetCell got = Views::CellFor(c.row, c.figures);
    EXPECT_EQ(got.current, c.want.current);
    EXPECT_FLOAT_EQ(got.slider, c.want.slider);
    EXPECT_FLOAT_EQ(got.prevSlider, c.want.prevSlider);
    EXPECT_EQ(got.completed, c.want.completed);
    EXPECT_EQ(got.goalCount, c.want.goalCount);
    EXPECT_EQ(got.goalTarget, c.want.goalTarget);
    EXPECT_EQ(got.sheepShown, c.want.sheepShown);
    EXPECT_EQ(got.earnedShown, c.want.earnedShown);
    EXPECT_EQ(got.earnedSilhouette, c.want.earnedSilhouette);
    EXPECT_EQ(got.earnedTrophy, c.want.earnedTrophy);
    EXPECT_EQ(got.nextTrophy, c.want.nextTrophy);
    EXPECT_EQ(got.spiritWool, c.want.spiritWool);
    EXPECT_EQ(got.bright, c.want.bright);
    EXPECT_EQ(got.rewardTier, c.want.rewardTier);
    EXPECT_EQ(got.reward, c.want.reward);
    EXPECT_EQ(got.background, c.want.background);
  }
}

// --- The strip of wool pictures ------------------------------------------------------------------

TEST(TrophyCabnetStripTest, ItemsShrinkWithTheirDistanceAndTheMoveChoosesTheItem) {
  using Strip = ScrollRectSnapStaticTrophyCabnet;
  struct Scale {
    float d, want;
  };
  // 1 - 0.55 d / spacing, nothing under 0.3.
  for (const Scale& c : {Scale{0, 1.0f}, Scale{50, 0.725f}, Scale{100, 0.45f}, Scale{127, 0.3015f}, Scale{130, 0.0f}}) {
    SCOPED_TRACE(c.d);
    EXPECT_NEAR(Strip::ItemScale(c.d, 100.0f), c.want, 1e-5f);
  }
  // Items at 0, 100, 200, 300 from the left marker (320 wide), the centre at 150.
  const std::vector<float> fromLeft{0, 100, 200, 300}, fromRight{300, 200, 100, 0}, fromCenter{150, 50, 50, 150};
  struct Choice {
    float velocity;
    int want;
  };
  // At rest the nearest the centre, the later of equals; moving, one spacing past the edge's nearest.
  for (const Choice& c : {Choice{0.0f, 2}, Choice{5.0f, 1}, Choice{-5.0f, 2}}) {
    SCOPED_TRACE(c.velocity);
    EXPECT_EQ(Strip::ChooseItem(c.velocity, fromCenter, fromLeft, fromRight), c.want);
  }
}

// --- The views in the game -----------------------------------------------------------------------

class TrophyCabnetViewsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ASSERT_TRUE(LaunchGame());
    RunSeconds(1.0);
  }

  Cabinet& Live() { return *Game().isoController->trophyCabnet; }
  ViewController& ViewStack() { return *Game().viewController; }
  TabViewController& Tabs() { return *ViewStack().tabViewController; }
  int Goal(int tier) { return Game().gameMetaData->GetTrophyCabnetGoal().At(tier)->Goal; }
  bool Listed(int tier) {
    return Game().notificationController->GetNotificationModel(Cabinet::TierNotification(tier)) != nullptr;
  }

  // The chain is finished and the unlock view, shown 2 s later, is closed.
  void Unlock() {
    TrophyCabnetEvents::StartTrophyCabnet.Raise();
    RunSeconds(2.5);
  }

  std::shared_ptr<TrophyNotificationModel> ListedModel(int tier) {
    for (const auto& model : Game().notificationController->notificationList())
      if (model->type == Cabinet::TierNotification(tier)) return std::dynamic_pointer_cast<TrophyNotificationModel>(model);
    return nullptr;
  }
};

TEST_F(TrophyCabnetViewsTest, TheUnlockViewClosesOntoTheCabinetsTab) {
  Unlock();
  ASSERT_TRUE(ViewStack().ViewShown(View::TrophyCabnetUnlocked));
  engine::GameObject* button = engine::GameObject::Find("TrophyCabnetUnlockButton");
  ASSERT_NE(button, nullptr);
  auto* view = button->GetComponentInParent<TrophyCabnetUnlockView>();
  ASSERT_NE(view, nullptr);
  view->OnClose();
  RunSeconds(0.5);
  EXPECT_FALSE(ViewStack().ViewShown(View::TrophyCabnetUnlocked));
  EXPECT_TRUE(Tabs().IsTabPanelOpen());
  EXPECT_EQ(Tabs().currentTabIndex, TrophyCabnetUnlockView::kCabinetTabIndex);
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::TrophyCabnet);
  EXPECT_TRUE(Live().isTrophyCabnetOpen);
  // The cabinet's own close button stands in for the tab panel's.
  ASSERT_NE(Tabs().closeButton.Get(), nullptr);
  EXPECT_FALSE(Tabs().closeButton->activeSelf());
}

TEST_F(TrophyCabnetViewsTest, OpeningThePanelWithTwoTrophiesDueAwardsBoth) {
  Unlock();
  ViewStack().RemoveView();
  RunSeconds(0.5);
  // Held past the silver goal without a count heard since.
  Live().currentSheepCount = Goal(1);
  Tabs().OpenTab(static_cast<int>(HUDTabButtons::TrophyCabnet));
  RunSeconds(0.5);
  EXPECT_TRUE(Listed(0));
  EXPECT_TRUE(Listed(1));
  EXPECT_FALSE(Listed(2));
  EXPECT_EQ(Live().LevelTrophy(1), 2);

  // The table's rows: one per wool level, the current level's framed and named in capitals.
  auto* refs = dynamic_cast<TrophyCabnetRefs*>(Tabs().newHudViewsController->GetViewObjectFor(HudView::TrophyCabnet));
  ASSERT_NE(refs, nullptr);
  RunSeconds(1.1);  // the cabinet's refresh reloads the table
  engine::ui::TableView* table = refs->trophyCabnet_tableView.Get();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowCount(), int(Game().gameMetaData->GetTrophyCabnet().Size()));
  auto* first = dynamic_cast<TrophyCabnetItemRefs*>(table->CellForRow(0));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->border1->gameObject()->activeSelf());
  EXPECT_EQ(first->woolname->text(), engine::Text::ToUpper(Language::Instance()->GetText("WoolLevelName1")));
  EXPECT_EQ(first->reward->text(), "20");  // level 1's gold, the next trophy
}

TEST_F(TrophyCabnetViewsTest, TheBackKeyOnTheRewardViewPaysAsTheClaimDoes) {
  Unlock();
  ViewStack().RemoveView();
  RunSeconds(0.5);
  Live().UpdateTrophyCabnet(Goal(0));
  std::shared_ptr<TrophyNotificationModel> bronze = ListedModel(0);
  ASSERT_NE(bronze, nullptr);
  const double before = Game().currencyController->GoldenWool();
  const double reward = Live().TierReward(1, 0);
  ASSERT_NE(ViewStack().CreateNotificationView(ViewController::GetNotificationViewModel(
                NotificationViewType::TrophyCabnetView, std::shared_ptr<NotificationModel>(bronze), glm::vec3(0.0f),
                ViewTransition::NotificationView)),
            nullptr);
  RunSeconds(0.5);
  bronze.reset();
  ViewStack().HandleBackKey();
  RunSeconds(0.5);
  EXPECT_DOUBLE_EQ(Game().currencyController->GoldenWool(), before + reward);
  EXPECT_FALSE(Listed(0));
  EXPECT_TRUE(Live().PendingLevels(0).empty());
  EXPECT_FALSE(ViewStack().NotificationViewShown());
  ASSERT_EQ(Live().collected.size(), 1u);
  EXPECT_EQ(Live().collected[0].amount, reward);
}

}  // namespace
