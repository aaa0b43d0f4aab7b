// The island's first-visit tour in the running game: its permissions and the pointing
// hand step by step, the guide's return after the camera's pan to the statue, and a
// relaunch before the purchase.

#include <gtest/gtest.h>

#include "engine/platform/PreferencesStore.h"
#include "tests/game/ui/IslandViewsFixture.h"

namespace {

class IslandTourTest : public IslandViewsFixture {
 protected:
  struct Flags {
    bool build, statue, buy, back;
    bool operator==(const Flags&) const = default;
  };
  Flags Now() {
    auto& t = Tour();
    return {t.allowedToClickOnBuild, t.allowedToClickOnStatue, t.allowedToClickOnBuy, t.allowedToClickOnBackToBase};
  }
  bool NextShown() { return Tour().nextButton->activeSelf(); }
  bool GuideUp() {
    engine::Transform* guide = Tour().tutorialContainer.Get();
    return guide->gameObject()->activeSelf() && std::abs(guide->localPosition().y - float(Tour().animOffset)) < 0.5f;
  }
  bool HandShown() { return Tour().handObjectContainer->activeSelf(); }

  // From the arrival to the statue's buy button.
  void TourToTheBuyStep() {
    ShowIsland();
    RunSeconds(3.0);
    Tour().NextClicked();
    RunSeconds(1.1);
    Hud().BuildClicked();
    RunSeconds(1.6);
    BuildView()->BuildButtonClicked(4);
  }
};

TEST_F(IslandTourTest, EachStepOpensTheNextOneASecondLaterAndTheHandFollows) {
  LaunchIsland({1, 0, 0, 0, 0}, 100);
  ShowIsland();
  EXPECT_FALSE(Game().IsCameraTouchEnabled());
  EXPECT_FALSE(Game().IsISOTouchEnabled());
  RunSeconds(3.0);
  EXPECT_TRUE(GuideUp());
  EXPECT_TRUE(NextShown());
  EXPECT_EQ(Tour().handToShow, 0);
  EXPECT_EQ(Now(), (Flags{false, false, false, false}));

  // Next twice at once: the build button still waits its second.
  Tour().NextClicked();
  Tour().NextClicked();
  Hud().BuildClicked();
  RunSeconds(0.9);
  EXPECT_EQ(Now(), (Flags{false, false, false, false}));
  EXPECT_FALSE(Shown(View::BaseBuildingView));
  RunSeconds(0.2);
  EXPECT_EQ(Now(), (Flags{true, false, false, false}));
  EXPECT_EQ(Tour().handToShow, 0);
  RunSeconds(1.0);
  EXPECT_TRUE(HandShown()) << "on the build button";

  Hud().BuildClicked();
  EXPECT_EQ(Tour().handToShow, 1);
  EXPECT_EQ(Now(), (Flags{false, false, false, false}));
  RunSeconds(1.1);
  EXPECT_EQ(Now(), (Flags{false, true, false, false}));
  EXPECT_FALSE(Shown(View::BaseBuildingView));
  RunSeconds(0.5);
  ASSERT_TRUE(Shown(View::BaseBuildingView)) << "1.3 s after the build button";

  // Only the statue's slot answers, and the view stays open.
  BuildView()->BuildButtonClicked(3);
  BuildView()->OnClose();
  EXPECT_TRUE(Shown(View::BaseBuildingView));
  EXPECT_FALSE(Row(3).BuyButton[0]->activeSelf());
  EXPECT_EQ(Tour().handToShow, 1);
  BuildView()->BuildButtonClicked(4);
  EXPECT_EQ(Tour().handToShow, 2);
  EXPECT_EQ(Now(), (Flags{false, false, true, false}));
  EXPECT_TRUE(Row(4).BuyButton[0]->activeSelf());
  EXPECT_TRUE(HandShown()) << "on the buy button at once";

  BuildView()->BuyButtonClicked(4);
  EXPECT_EQ(Tour().handToShow, 3);
  EXPECT_TRUE(Island().isTutorialCompleted);
  EXPECT_FALSE(Shown(View::BaseBuildingView)) << "closed right after the purchase";
  EXPECT_EQ(Now(), (Flags{false, false, true, false}));
  RunSeconds(1.1);
  EXPECT_EQ(Now(), (Flags{false, false, true, true}));
  // The camera's pan to the statue ended; 2 s after the later of it and the permission the
  // guide is back with its next button.
  RunSeconds(3.5);
  EXPECT_TRUE(GuideUp());
  EXPECT_TRUE(NextShown());

  Tour().NextClicked();
  EXPECT_EQ(Now(), (Flags{false, false, false, true}));
  RunSeconds(1.5);
  EXPECT_TRUE(HandShown()) << "on the way back";
  EXPECT_EQ(Tour().handObject->localPosition(), Tour().handPositions[3]->localPosition());
  EXPECT_EQ(Tour().handToShow, 3);

  Hud().BackToBaseClicked();
  EXPECT_FALSE(HudShown());
  EXPECT_TRUE(Game().IsCameraTouchEnabled());
  EXPECT_TRUE(Game().IsISOTouchEnabled());
  RunSeconds(1.6);
  EXPECT_EQ(Now(), (Flags{false, false, false, false}));
  EXPECT_FALSE(Tour().tutorialContainer->gameObject()->activeSelf()) << "the guide left";
}

TEST_F(IslandTourTest, TheGuideReturnsOnceWhicheverOfThePanAndThePermissionComesLast) {
  struct Case {
    const char* name;
    double panEndsAt;  // seconds after the purchase
  };
  const Case cases[] = {{"the pan ends before the way back is allowed", 0.4}, {"the pan ends after it", 1.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchIsland({1, 0, 0, 0, 0}, 100);
    TourToTheBuyStep();
    // The purchase's tour side alone: no camera pan of its own.
    Tour().BuyClicked();
    RunSeconds(c.panEndsAt);
    Island().CameraPanEnded();
    const double returnAt = std::max(c.panEndsAt, 1.0) + 2.0;
    RunSeconds(returnAt - c.panEndsAt - 0.2);
    EXPECT_FALSE(NextShown()) << "not before 2 s after the later one";
    RunSeconds(1.6);
    EXPECT_TRUE(NextShown());
    EXPECT_TRUE(GuideUp());

    // Later pans do not bring it back again.
    Tour().nextButton->SetActive(false);
    Island().CameraPanEnded();
    RunSeconds(3.0);
    EXPECT_FALSE(NextShown());
    TearDown();
    SetUp();
  }
}

TEST_F(IslandTourTest, APanBeforeThePurchaseLeavesTheGuideAlone) {
  LaunchIsland({1, 0, 0, 0, 0}, 100);
  TourToTheBuyStep();
  Island().CameraPanEnded();
  RunSeconds(3.0);
  EXPECT_FALSE(NextShown());
  EXPECT_EQ(Tour().handToShow, 2);
}

TEST_F(IslandTourTest, ARelaunchBeforeThePurchaseStartsTheTourAgain) {
  LaunchIsland({1, 0, 0, 0, 0}, 100);
  TourToTheBuyStep();
  ASSERT_EQ(Tour().handToShow, 2);
  Game().SaveState();

  auto saved = store;
  TearDown();
  SetUp();
  store = saved;
  engine::PreferencesStore::SetCurrent(saved);
  ASSERT_TRUE(LaunchGame());
  EXPECT_FALSE(Island().isTutorialCompleted);
  EXPECT_EQ(Island().statueController->CurrentLevel(), 0);
  ShowIsland();
  EXPECT_EQ(Tour().handToShow, 0);
  EXPECT_EQ(Now(), (Flags{false, false, false, false}));
  EXPECT_FALSE(Game().IsCameraTouchEnabled());
  RunSeconds(3.0);
  EXPECT_TRUE(GuideUp());
  EXPECT_TRUE(NextShown());
  // The HUD waits for the tour again.
  Hud().BuildClicked();
  EXPECT_TRUE(BuildButtonShown());
}

}  // namespace
