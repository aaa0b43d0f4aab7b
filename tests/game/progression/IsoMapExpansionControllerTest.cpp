// The base-building island in the running game: purchases and their rules, the orb report
// and the upgrade notification, the camera switch, the cloud state and the stored flags.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"

#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/LevelData.h"
#include "game/core/EventManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/progression/BaloonController.h"
#include "game/progression/CastleController.h"
#include "game/progression/DragonNestController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/StatueController.h"
#include "game/progression/TempleController.h"
#include "engine/ui/Button.h"
#include "game/ui/IsoExpansionHudViewController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// Castle, temple, balloon, statue, nest.
using Levels = std::array<int, 5>;
// The order is the one the purchase code counts in: building type n sits at index n - 1 here, in
// Levels and in Buildings(), so type 4 is the statue under "StatueLevel" at index 3. Reordering
// one of them alone would make tests store one building's level and check another's.
constexpr std::array<const char*, 5> kLevelKeys = {"CastleLevel", "TempleLevel", "BaloonLevel", "StatueLevel",
                                                   "DragonNestLevel"};

// Stands in for the island tour and counts the purchases reported to it. The test owns it on the
// stack, so the island's pointer to it must be cleared before it goes out of scope.
class CountingTour : public IsoExpansionTutorialHandler {
 public:
  void BuyClicked() override { ++buys; }
  int buys = 0;
};

// Runs the whole game with stored building levels and a recording analytics sink. Table tests call
// TearDown and SetUp between rows, so each row starts with a new game and an empty event record;
// the SetUp after the last row is paired with the TearDown that the test framework itself runs.
class IslandTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    sink = std::make_shared<RecordingAnalyticsSink>();
    // A new sink on every SetUp makes the event counts start at zero, which lets some checks
    // compare totals without a baseline.
    AnalyticsController::SetSink(sink);
  }
  void TearDown() override {
    // The sink is set through a static call and would otherwise stay in place after the fixture,
    // so it is taken off before the game comes down.
    AnalyticsController::SetSink(nullptr);
    GameSceneFixture::TearDown();
  }

  // Launches a game whose island buildings stand at these levels.
  void Launch(const Levels& levels) {
    // The levels go into the store before the launch because the buildings read them as they load.
    for (std::size_t i = 0; i < levels.size(); ++i) DatabaseManager::SetInt(kLevelKeys[i], levels[i]);
    ASSERT_TRUE(LaunchGame());
    ASSERT_TRUE(Game().isoMapExpansionController);
  }
  IsoMapExpansionController& Island() { return *Game().isoMapExpansionController; }
  CurrencyController& Currencies() { return *Game().currencyController; }
  Levels LevelsNow() {
    Levels now{};
    for (int type = 1; type <= 5; ++type) now[std::size_t(type) - 1] = Island().Buildings()[std::size_t(type) - 1]->CurrentLevel();
    return now;
  }
  int Events(const std::string& name) const {
    // Filters by sink as well as by name, so the same event recorded for another sink does not
    // raise the count.
    return int(std::count_if(sink->events.begin(), sink->events.end(),
                             [&](const AnalyticsEvent& e) { return e.sink == "engine" && e.name == name; }));
  }
  int Listed(NotificationType type) {
    const auto& list = Game().notificationController->notificationList();
    return int(std::count_if(list.begin(), list.end(), [&](const auto& m) { return m->type == type; }));
  }

  std::shared_ptr<RecordingAnalyticsSink> sink;
};

TEST_F(IslandTest, APurchaseFollowsTheCastleRuleAndTheOrbsHeld) {
  struct Case {
    const char* name;
    Levels levels;
    int type;
    double orbs;
    Levels after;  // the levels after the purchase; unchanged when refused
    View refusal;  // shown when refused
  };
  // Marks a row whose purchase goes through. It is no real view, and the check on the shown view
  // runs only for refused rows, so it is never looked up.
  constexpr View kNone = View(-1);
  // The statue's first level costs 50, so 50 buys it and 49.99 does not. The castle may rise only
  // when no other building is below it: with the castle at 2 and the temple at 1 even 1e18 orbs
  // are refused. The last row fails both rules, with the temple at 0 and no orbs, and must show
  // the castle's view rather than the one for missing orbs.
  const Case cases[] = {
      {"exact orbs buy the statue", {1, 0, 0, 0, 0}, 4, 50, {1, 0, 0, 1, 0}, kNone},
      {"a little short", {1, 0, 0, 0, 0}, 4, 49.99, {1, 0, 0, 0, 0}, View::NotEnoughBuilderOrbsView},
      {"the balloon's second level", {1, 0, 1, 1, 0}, 3, 120000, {1, 0, 2, 1, 0}, kNone},
      {"castle above a building", {2, 1, 2, 2, 2}, 1, 1e18, {2, 1, 2, 2, 2}, View::CastleNotUpdgradeableView},
      {"castle with every building at its level", {1, 1, 1, 1, 1}, 1, 300000, {2, 1, 1, 1, 1}, kNone},
      {"castle rule before the orbs", {1, 0, 1, 1, 1}, 1, 0, {1, 0, 1, 1, 1}, View::CastleNotUpdgradeableView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch(c.levels);
    CountingTour tour;
    tour.allowedToClickOnBuy = true;
    Island().tutorialHandler = &tour;
    // Read from the island instead of assumed, because loading derives it from the statue: rows
    // whose statue already stands begin with the tour completed.
    const bool tourBefore = Island().isTutorialCompleted;
    Currencies().builderOrbs = c.orbs;
    // Taken before the purchase, since a raised level makes the same call return the next level's
    // cost.
    const double cost = Island().Buildings()[std::size_t(c.type) - 1]->GetCurrentUpgradeCost();
    const int built = Events("Orb_Building_Constructed");

    Island().UpgradeBuilding(c.type);

    EXPECT_EQ(LevelsNow(), c.after);
    const bool bought = c.refusal == kNone;
    // A refusal must leave the orbs untouched, while a purchase takes exactly the cost read
    // beforehand: 50 held minus 50 leaves 0 in the first row.
    EXPECT_DOUBLE_EQ(Currencies().BuilderOrbs(), bought ? c.orbs - cost : c.orbs);
    EXPECT_EQ(Events("Orb_Building_Constructed") - built, bought ? 1 : 0);
    if (!bought) {
      EXPECT_TRUE(ViewController::Instance().ViewShown(c.refusal));
      engine::GameObject* islandHud = ViewController::Instance().isoExpansionHudViewController.Get();
      ASSERT_TRUE(islandHud);
      auto* hud = islandHud->GetComponent<IsoExpansionHudViewController>();
      EXPECT_FALSE(hud->refs->buildButton->gameObject()->activeSelf()) << "the build button hides for the refusal";
    }
    // The tour ends with the first purchase that goes through, and only then.
    const bool tourEnds = !tourBefore && bought;
    EXPECT_EQ(Island().isTutorialCompleted, tourBefore || bought);
    EXPECT_EQ(tour.buys, tourEnds ? 1 : 0);
    EXPECT_EQ(Events("Base_Tutorial_Complete"), tourEnds ? 1 : 0);
    // The handler is a local of this loop pass, so the island must let go of it before the game is
    // torn down and the object disappears.
    Island().tutorialHandler = nullptr;
    TearDown();
    SetUp();
  }
}

TEST_F(IslandTest, LevelsAreNamedByLetterAndStoredAtOnce) {
  Launch({1, 0, 0, 0, 0});
  // Enough for all three purchases, which cost 50, 120 and 120000.
  Currencies().builderOrbs = 1e9;
  Island().UpgradeBuilding(4);  // statue 0 -> 1
  Island().UpgradeBuilding(3);  // balloon 0 -> 1
  Island().UpgradeBuilding(3);  // balloon 1 -> 2
  std::vector<engine::Json> params;
  for (const AnalyticsEvent& e : sink->events)
    if (e.sink == "engine" && e.name == "Orb_Building_Constructed") params.push_back(e.params);
  // The letter names the level reached, not the one left: the balloon's step from 0 to 1 is A and
  // from 1 to 2 is B. The order of the events is compared too.
  const std::vector<engine::Json> expected = {{{"Statue", "A"}}, {{"Baloon", "A"}}, {{"Baloon", "B"}}};
  EXPECT_EQ(params, expected);
  // No SaveState has run, so these values can only come from the purchases themselves. The default
  // of -1 would expose a key that was never written.
  EXPECT_EQ(DatabaseManager::GetInt("StatueLevel", -1), 1);
  EXPECT_EQ(DatabaseManager::GetInt("BaloonLevel", -1), 2);
}

TEST_F(IslandTest, CostsAtTheTopAndTheCheapestUpgrade) {
  // Every building at its top: each reports its last cost, the cheapest is the statue's.
  Launch({5, 5, 5, 5, 5});
  for (BaseExpansionController* building : Island().Buildings()) {
    EXPECT_TRUE(building->IsAtMaxLevel());
    // At the top there is no next cost to look up, so the last entry of the row is returned
    // instead of an index past its end.
    EXPECT_EQ(building->GetCurrentUpgradeCost(), building->GetUpgradeCost(building->GetTotalUpgrades() - 1));
  }
  EXPECT_TRUE(Island().AllBuildingsAtMaxLevel());
  EXPECT_DOUBLE_EQ(Island().minUpgradeCost, 50000000000000.0);
  TearDown();
  SetUp();

  Launch({1, 0, 1, 1, 0});
  EXPECT_FALSE(Island().AllBuildingsAtMaxLevel());
  // The temple at level 0 offers 80, below the nest's 200 and the balloon's second level at
  // 120000, so the minimum covers the next step of each building, not only of those already built.
  EXPECT_DOUBLE_EQ(Island().minUpgradeCost, 80.0) << "the temple's first";
  EXPECT_TRUE(Island().HasUpgradeMade()) << "the balloon stands";
}

TEST_F(IslandTest, AStoredLevelOutsideTheRowIsBroughtBack) {
  Launch({1, -3, 0, 9, 0});
  // Both ends are clamped: -3 becomes 0 and 9 becomes the top level 5, each with an error naming
  // its key, while valid neighbours load unchanged.
  EXPECT_EQ(LevelsNow(), (Levels{1, 0, 0, 5, 0}));
  EXPECT_TRUE(LoggedError("TempleLevel"));
  EXPECT_TRUE(LoggedError("StatueLevel"));
}

TEST_F(IslandTest, EachOrbReportCountsTheAffordableUpgrades) {
  struct Case {
    const char* name;
    Levels levels;
    double orbs;
    int count;
  };
  // With 300000 orbs and only the castle standing, the four other first levels are affordable but
  // the castle is barred, giving 4. Once all stand at 1 the castle counts as well, giving 5. In
  // the last row four buildings are at their top, so only the nest's next level remains.
  const Case cases[] = {
      {"nothing affordable", {1, 0, 0, 0, 0}, 49, 0},
      {"the statue exactly", {1, 0, 0, 0, 0}, 50, 1},
      {"castle barred by the rule", {1, 0, 0, 0, 0}, 300000, 4},
      {"castle counted at its level", {1, 1, 1, 1, 1}, 300000, 5},
      {"tops are not counted", {5, 5, 5, 5, 1}, 1e18, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch(c.levels);
    std::vector<int> heard;
    const auto key = EventManager::UpdateUpradeableItems.Subscribe([&heard](int n) { heard.push_back(n); });
    EventManager::DoUpdateBuilderOrbs(0, c.orbs);
    // The same total is reported twice on purpose: listeners must hear the count on every report,
    // even when it has not changed.
    EventManager::DoUpdateBuilderOrbs(0, c.orbs);
    // The handler writes to a vector local to this pass, so it has to be removed before the vector
    // is gone.
    EventManager::UpdateUpradeableItems.Unsubscribe(key);
    EXPECT_EQ(heard, (std::vector<int>{c.count, c.count})) << "once on every report";
    EXPECT_EQ(Island().totalUpgradeableItems, c.count);
    EXPECT_DOUBLE_EQ(Island().totalOrbs, c.orbs);
    TearDown();
    SetUp();
  }
}

TEST_F(IslandTest, AnUnaffordableCheapestUpgradeArmsOneUpgradeNotification) {
  Launch({1, 0, 0, 0, 0});
  EventManager::DoUpdateBuilderOrbs(0, 50);
  // The report and the held orbs are set separately: the report drives the count and the
  // notification, while the purchase draws on the currency controller.
  Currencies().builderOrbs = 50;
  // Spending the 50 leaves nothing towards the temple's 80, and that shortfall is what arms the
  // notification.
  Island().UpgradeBuilding(4);  // the statue; the temple's 80 is now the cheapest
  EXPECT_TRUE(Island().shouldFireNotification);
  EXPECT_TRUE(Island().upgradeNotificationSeen);

  EventManager::DoUpdateBuilderOrbs(0, 79.99);
  EXPECT_EQ(Listed(NotificationType::BaseBuildingUpgradeNotification), 0);
  // The threshold is inclusive: 79.99 stays silent and exactly 80 raises the notification, which
  // disarms itself as it fires.
  EventManager::DoUpdateBuilderOrbs(0, 80);
  EXPECT_EQ(Listed(NotificationType::BaseBuildingUpgradeNotification), 1);
  EXPECT_FALSE(Island().shouldFireNotification);
  // Removed from the list first, so a second raise by the next report would be seen as a new
  // entry.
  Game().notificationController->RemoveNotification(NotificationType::BaseBuildingUpgradeNotification);
  EventManager::DoUpdateBuilderOrbs(0, 500);
  EXPECT_EQ(Listed(NotificationType::BaseBuildingUpgradeNotification), 0) << "raised once";

  // Still unanswered: stored at the pause, armed again by the next load.
  Game().SaveState();
  EXPECT_TRUE(DatabaseManager::GetBool("UpgradeBaseBuildingNotification", false));
  // Loads the stored flag into the running island in place of a restart. The seen flag had stayed
  // set although the notification had fired, and this is what arms it again.
  Island().Initialize();
  EXPECT_TRUE(Island().shouldFireNotification);
  EventManager::DoUpdateBuilderOrbs(0, 500);
  EXPECT_EQ(Listed(NotificationType::BaseBuildingUpgradeNotification), 1);

  // A purchase takes a listed one away; the take-me-there disarms it.
  Currencies().builderOrbs = 500;
  Island().UpgradeBuilding(2);
  EXPECT_EQ(Listed(NotificationType::BaseBuildingUpgradeNotification), 0);
  Island().isNotificationClicked = true;
  Island().UpgradeNotificationClicked();
  EXPECT_FALSE(Island().shouldFireNotification);
  EXPECT_FALSE(Island().upgradeNotificationSeen);
}

TEST_F(IslandTest, GoingToTheIslandNeedsTheAnsweredNoticeAndAFreeFarm) {
  struct Case {
    const char* name;
    bool answered, throughNotification, farmTutorial, viewOpen;
    bool goes;
  };
  const Case cases[] = {
      {"free farm", true, false, false, false, true},
      {"through the notice", false, true, true, true, true},
      {"notice unanswered", false, false, false, false, false},
      {"farm tutorial", true, false, true, false, false},
      {"a view open", true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch({1, 0, 0, 0, 0});
    // A bare inactive object takes the place of the island's HUD, so its active state alone shows
    // whether the switch went through.
    engine::GameObject* islandHud = engine::GameObject::Create("IslandHud");
    islandHud->SetActive(false);
    ViewController::Instance().isoExpansionHudViewController = islandHud;
    Island().isLevelUpgraded = true;
    Island().isNotificationClicked = c.answered;
    Island().ShowBaseBuildingNotification();
    RunSeconds(1.0);
    // Set only after the notice has been raised and had a second to run, so the tutorial and the
    // open view affect the switch alone. Coming through the notice passes both barriers, as the
    // second row shows.
    Game().IsTutorialMode = c.farmTutorial;
    if (c.viewOpen)
      ViewController::Instance().CreateView(ViewController::GetViewModel(View::NotEnoughBuilderOrbsView, ViewTransition::BounceView));

    Island().SwitchToIsoBaseView(c.throughNotification);
    RunSeconds(1.0);

    EXPECT_EQ(islandHud->activeSelf(), c.goes);
      EXPECT_EQ(Listed(NotificationType::BaseBuildingNotification), 1) << "the unlock notice instead";
      EXPECT_EQ(Listed(NotificationType::BaseBuildingNotification), 1) << "the unlock notice instead";
    // Cleared before the teardown so that the farm tutorial does not carry over into the next row.
    Game().IsTutorialMode = false;
    TearDown();
    SetUp();
  }
}

TEST_F(IslandTest, TheCloudStateAndItsRestore) {
  Launch({2, 1, 3, 1, 0});
  Island().isNotificationClicked = true;
  const std::map<std::string, std::string> expected = {
      {"CastleLevel", "2"},          {"StatueLevel", "1"},           {"TempleLevel", "1"},
      {"BaloonLevel", "3"},          {"DragonNestLevel", "0"},       {"IsTutorialCompleted", "True"},
      {"IsNotificationClicked", "True"}, {"IsLevelUpgraded", "False"}};
  // Levels are sent as decimal text and flags as "True" or "False". The tour counts as completed
  // although this test never set it, because the statue stands at 1.
  EXPECT_EQ(Island().GetUserState(), expected);

  // Writes only to the store; the running island takes the values up at Initialize further down.
  // The map is partial on purpose, so the balloon must keep its 3.
  IsoMapExpansionController::SetServerState(
      {{"CastleLevel", "3"}, {"DragonNestLevel", "4"}, {"IsLevelUpgraded", "True"}, {"IsTutorialCompleted", "False"}});
  EXPECT_EQ(DatabaseManager::GetInt("CastleLevel", 0), 3);
  EXPECT_EQ(DatabaseManager::GetInt("DragonNestLevel", 0), 4);
  EXPECT_EQ(DatabaseManager::GetInt("BaloonLevel", 0), 3) << "absent entries leave their keys";
  EXPECT_TRUE(DatabaseManager::GetBool("IsLevelUpgraded", false));
  EXPECT_FALSE(DatabaseManager::GetBool("IsTutorialCompleted", true));
  Island().Initialize();
  EXPECT_EQ(LevelsNow(), (Levels{3, 1, 3, 1, 4}));
  EXPECT_TRUE(Island().isLevelUpgraded);
  // The restored "False" does not win: the statue kept its level 1, and loading derives a
  // completed tour from it.
  EXPECT_TRUE(Island().isTutorialCompleted) << "the statue stands";
}

TEST_F(IslandTest, TheFlagsAreStoredAtThePauseOnlyAndReDerivedAtLoad) {
  // Must be stored before the launch, since the unlock at wool level 2 is started as the game
  // loads.
  DatabaseManager::SetInt("WoolLevel", 2);
  Launch({1, 0, 0, 1, 0});
  EXPECT_TRUE(Island().isTutorialCompleted) << "from the statue, with no stored flag";
  RunSeconds(6.0);
  EXPECT_TRUE(Island().isLevelUpgraded) << "opened by the wool level";
  EXPECT_EQ(Events("UI_Base_Impression"), 1);
  // The flags have changed in memory by now, yet none has a key until SaveState writes them.
  for (const char* key : {"IsLevelUpgraded", "IsTutorialCompleted", "IsNotificationClicked"})
    EXPECT_FALSE(DatabaseManager::HasKey(key)) << key;

  Game().SaveState();
  EXPECT_TRUE(DatabaseManager::GetBool("IsLevelUpgraded", false));
  EXPECT_TRUE(DatabaseManager::GetBool("IsTutorialCompleted", false));
  // The default of true makes the check meaningful: only a stored false can give this result.
  EXPECT_FALSE(DatabaseManager::GetBool("IsNotificationClicked", true));

  // Unanswered: the unlock notice is listed again 3 s after the next load.
  TearDown();
  SetUp();
  DatabaseManager::SetBool("IsLevelUpgraded", true);
  Launch({1, 0, 0, 1, 0});
  EXPECT_TRUE(Island().isLevelUpgraded);
  RunSeconds(3.5);
  EXPECT_EQ(Listed(NotificationType::BaseBuildingNotification), 1);
  // The sink is new since the SetUp above, so this zero covers the second launch alone.
  EXPECT_EQ(Events("UI_Base_Impression"), 0) << "already open: no second unlock";
}

TEST_F(IslandTest, TheTablesRowsFitTheIsland) {
  Launch({1, 0, 0, 0, 0});
  const std::array<double, 5> firstCosts = {300, 80, 120, 50, 200};
  for (std::size_t i = 0; i < firstCosts.size(); ++i) {
    const auto row = Island().GetBuildingData(BaseBuildingType(i + 1));
    ASSERT_TRUE(row) << "a row for every building";
    // The top level and the cost list must agree, because a building at its top reads the last
    // cost by its level count.
    EXPECT_EQ(row->maxLevels, int(row->upgradeCosts.size()));
    EXPECT_EQ(row->upgradeCosts.front(), firstCosts[i]);
  }
  EXPECT_EQ(Island().GetBuildingData(BaseBuildingType::Balloon)->upgradeCosts[1], 120000);
  // The island opens with wool level 2: by then the farm has earned at least its discovery
  // value in cash, whose orbs pay for the statue that the first visit builds.
  const auto level2 = Game().levelProgressionController->LevelRow(2);
  ASSERT_TRUE(level2);
  EXPECT_LE(Island().statueController->GetUpgradeCost(0), Currencies().ConvertCashToOrbs(level2->DiscoveryValue));
}

TEST_F(IslandTest, ARaisedLevelSwapsItsModelAndAMissingModelIsSkipped) {
  engine::Templates::Register("Test/StatuePlot", [](engine::GameObject&) {});
  engine::Templates::Register("Test/Statue1", [](engine::GameObject&) {});
  Launch({1, 0, 0, 0, 0});
  StatueController& statue = *Island().statueController;
  engine::GameObject* container = engine::GameObject::Create("StatueContainer");
  statue.buildingContainer = container->transform();
  // The index in this list is the building's level. The third name is left unregistered on
  // purpose, to try out a model that cannot be made.
  statue.levelTemplates = {"Test/StatuePlot", "Test/Statue1", "Test/Missing"};
  statue.LoadBuilding(0);
  ASSERT_TRUE(statue.currentBuildingObject);
  EXPECT_EQ(statue.currentBuildingObject->Name(), "Level0");
  EXPECT_EQ(statue.currentBuildingObject->transform()->parent(), container->transform());

  statue.SetCurrentLevel(1);
  // The swap is animated, so the name, the full scale and the removal of the old model are checked
  // once it has had time to finish.
  RunSeconds(1.6);
  ASSERT_TRUE(statue.currentBuildingObject);
  EXPECT_EQ(statue.currentBuildingObject->Name(), "Level1");
  EXPECT_FLOAT_EQ(statue.currentBuildingObject->transform()->localScale().x, 1.0f);
  EXPECT_EQ(container->transform()->ChildCount(), 1) << "the plot went";

  // Beyond the list the last template stands in; one not registered is simply not placed.
  statue.SetCurrentLevel(5);
  RunSeconds(1.6);
  EXPECT_FALSE(statue.currentBuildingObject);
  EXPECT_FALSE(LoggedError("Test/Missing"));
  EXPECT_EQ(DatabaseManager::GetInt("StatueLevel", 0), 5);
}

}  // namespace
