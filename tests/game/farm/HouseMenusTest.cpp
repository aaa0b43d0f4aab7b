// The shearing-centre menus in the launched game on the shipped tables: the houses' page of
// the Build tab, a house's build-or-upgrade list and the house-full pop-up.

#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/Utility.h"
#include "game/farm/HouseInternalRefs.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseRefs.h"
#include "game/farm/HouseUpgradeCellView.h"
#include "game/farm/HouseUpgradeViewController.h"
#include "game/farm/HouseViewController.h"
#include "game/farm/HouseWarningView.h"
#include "game/farm/IsoController.h"
#include "game/farm/TutorialController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/AnalyticsSink.h"
#include "game/online/ThirdPartyController.h"
#include "game/scenes/HouseMenusScene.h"
#include "game/scenes/TabsScene.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "game/ui/WarningNotificationModel.h"
#include "support/GameSceneFixture.h"
#include "support/FakeBackendSession.h"

namespace {

// Keeps, at every cloud backup, the cash and house levels the backup would gather.
class BackupWatch : public AnalyticsSink {
 public:
  // Samples the live game at the moment the event is recorded, not after the press has returned,
  // so a backup sent before the cash was paid or the level raised would show the old values. The
  // rfind from position 0 is a prefix test: the event name may go on after "Backup_User".
  void Record(AnalyticsEvent event) override {
    if (event.sink != "engine" || event.name.rfind("Backup_User", 0) != 0) return;
    GameController& gc = GameController::SharedInstance();
    cashAtBackup.push_back(gc.currencyController->totalCash);
    // Only house 1 is followed. A missing model is stored as level 0, so both lists grow by one
    // entry per backup and the same index means the same backup.
    auto house = gc.isoController->houseIsoController->GetHouseModelForHouseIndex(1);
    house1LevelAtBackup.push_back(house ? house->CurrentLevel : 0);
  }
  std::vector<double> cashAtBackup;
  std::vector<int> house1LevelAtBackup;
};

// Launches the game for each test and drives the pages through the controllers' own methods.
// OpenMenu and OpenList bring a page up, Slot and RowOfLevel find the item on it, and Level and
// TablePrice give the expected state from the house controller and the price table.
class HouseMenusTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The stored flag and the registration of the menus both come before the launch, so they are
    // in place while the game starts.
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    house_menus_scene::RegisterHouseMenus();
    ASSERT_TRUE(LaunchGame());
    Game().thirdPartyController->readyForBackup = true;
    backend.emplace();
    // Set after the launch, so the watch holds nothing from the start-up. The sink is static state
    // shared by all tests, which is why TearDown resets it.
    AnalyticsController::SetSink(watch);
    meta = Game().gameMetaData.Get();
    houses = Game().isoController->houseIsoController.Get();
    cash = Game().currencyController.Get();
    tabs = Game().viewController->tabViewController.Get();
    // The cast is unchecked: the assertion below catches a null view but not a view of another
    // type.
    build = static_cast<BuildViewController*>(tabs->newHudViewsController->GetViewObjectFor(HudView::BuildView));
    ASSERT_NE(build, nullptr);
    // Both pages are found by position: the houses' menu is the first child of the views container
    // and its list the first child of the sub-views container. Reordering those children breaks
    // every test here.
    menu = build->viewsContainer->GetChild(0)->gameObject()->GetComponent<HouseViewController>();
    list = build->subViewsContainer->GetChild(0)->gameObject()->GetComponent<HouseUpgradeViewController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(list, nullptr);
  }
  // The back end goes last, so it still exists while the base fixture takes the game down.
  void TearDown() override {
    AnalyticsController::ResetForTests();
    GameSceneFixture::TearDown();
    backend.reset();
  }
  // The back end the game's backups reach.
  std::optional<FakeBackendSession> backend;

  // Looks the key up at each call, so the expected text follows a language change in the middle of
  // a test. Inside the fixture the bare name Text means this function, hence the full
  // engine::ui::Text for the component type.
  static std::string Text(const char* key) { return Language::Instance()->GetText(key); }
  // An unset handle gives a marker that shows up in the failed comparison, where reading through
  // it would crash the test.
  static std::string Label(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

  void OpenMenu() {
    tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(0));
    RunSeconds(0.5);
  }
  // Goes through the menu each time, so it can be called from any page. The short wait is enough
  // to read rows and labels; a test that measures positions has to wait longer for the slide to
  // end.
  void OpenList(int house) {
    OpenMenu();
    menu->ShowUpgradeView(house);
    RunSeconds(0.1);
  }
  // Matches on the slot's own houseIndex and not on its place in the vector. A missing slot
  // throws, which GoogleTest reports as a failure of the test.
  HouseInternalRefs& Slot(int house) {
    for (const auto& slot : menu->internalRefs)
      if (slot && slot->houseIndex == house) return *slot;
    throw std::runtime_error("no slot for house " + std::to_string(house));
  }
  // Rows come in child order, from the first offered level up. A child without the view component
  // stays in the result as null, so its count is still checked and callers must test each pointer.
  std::vector<HouseUpgradeCellView*> Rows() const {
    std::vector<HouseUpgradeCellView*> rows;
    for (engine::Transform* child : list->content->Children())
      rows.push_back(child->gameObject()->GetComponent<HouseUpgradeCellView>());
    return rows;
  }
  // Searches by level because a row's position depends on the house: level 2 is the second row for
  // an empty plot but the first for a house at level 1.
  HouseUpgradeCellView& RowOfLevel(int level) {
    for (HouseUpgradeCellView* row : Rows())
      if (row && row->houseData && row->houseData->Level == level) return *row;
    throw std::runtime_error("no row of level " + std::to_string(level));
  }
  // The table's price of one more house at the level: the k-th house there pays UpgradeCostk.
  double TablePrice(int level) const { return meta->GetHouseUpdateCost(level, houses->GetHousesCountOnLevel(level) + 1); }
  // Gives 0 for a house without a model, so callers can compare levels without a null check.
  int Level(int house) const {
    auto model = houses->GetHouseModelForHouseIndex(house);
    return model ? model->CurrentLevel : 0;
  }

  std::shared_ptr<BackupWatch> watch = std::make_shared<BackupWatch>();
  // Borrowed pointers into the running game, filled by SetUp and not to be used once the game has
  // been torn down.
  GameMetaData* meta = nullptr;
  HouseIsoController* houses = nullptr;
  CurrencyController* cash = nullptr;
  TabViewController* tabs = nullptr;
  BuildViewController* build = nullptr;
  HouseViewController* menu = nullptr;
  HouseUpgradeViewController* list = nullptr;
};

// Covers the three states of a slot at once: house 1 is built and can rise, house 3 is at the top
// level, and houses 2 and 4 are empty plots.
TEST_F(HouseMenusTest, TheMenuShowsBuiltHousesEmptyPlotsAndTheTopLevelMark) {
  const int top = meta->GetHouseMaxLevel();
  // Sets the level directly, with no purchase: the empty plot 3 goes straight to the top level.
  houses->UpgradeHouseAtIndex(3, top);
  OpenMenu();
  ASSERT_TRUE(menu->gameObject()->activeInHierarchy());
  ASSERT_EQ(menu->internalRefs.size(), 4u);
  for (int house = 1; house <= 4; ++house) EXPECT_EQ(menu->internalRefs[house - 1]->houseIndex, house);

  HouseRefs& refs = *menu->refs;
  EXPECT_EQ(Label(refs.headerText), Text("ShearingCenter"));
  // The used capacity can be fractional and is cut down to a whole number before formatting, so
  // the label does not round it up.
  EXPECT_EQ(Label(refs.maxCapacity), Utility::ConvertToUIString(std::floor(houses->GetTotalUtilization()), true) + "/" +
                                         Utility::ConvertToUIString(houses->GetTotalCapacity(), true));

  struct Case {
    int house;
    bool built;
    bool upgradable;
  };
  for (const Case& c : {Case{1, true, true}, Case{2, false, false}, Case{3, true, false}, Case{4, false, false}}) {
    SCOPED_TRACE(c.house);
    HouseInternalRefs& slot = Slot(c.house);
    EXPECT_EQ(slot.activeState->activeSelf(), c.built);
    EXPECT_EQ(slot.emptyState->activeSelf(), !c.built);
    if (!c.built) {
      EXPECT_EQ(Label(slot.buildNewHouseBtnText), Text("Build") + " " + Text("ShearingCenter"));
      // The remaining checks read the name, buttons and picture of a built house, which an empty
      // plot does not show.
      continue;
    }
    EXPECT_EQ(Label(slot.buildingName), Language::Instance()->StringForKey("HouseLevel", Level(c.house)));
    EXPECT_EQ(slot.upgradeBtn->activeSelf(), c.upgradable);
    EXPECT_EQ(slot.maxLevels->activeSelf(), !c.upgradable);
    EXPECT_EQ(slot.buildingImage->sprite()->name(), "Icons/HouseLevel" + std::to_string(Level(c.house)));
  }

  // A house built while the menu is shown appears at once.
  houses->UpgradeHouseAtIndex(2, 1);
  // No game time runs between the upgrade and this check, so the slot has to switch within the
  // upgrade call itself.
  EXPECT_TRUE(Slot(2).activeState->activeSelf());
}

// Takes an empty plot, a house at level 1 and one at the top level, and checks which rows each
// gets and what they cost. Prices depend on how many houses already stand at a level, so the
// houses set up here are part of the expected numbers.
TEST_F(HouseMenusTest, TheListOffersEveryLevelAboveTheHouseAtCountBasedPrices) {
  const int top = meta->GetHouseMaxLevel();
  houses->UpgradeHouseAtIndex(3, top);
  struct Case {
    int house;
    int firstLevel;  // of the rows; past the top for none
    const char* verb;
  };
  for (const Case& c : {Case{2, 1, "Build"}, Case{1, 2, "Upgrade"}, Case{3, top + 1, "Upgrade"}}) {
    SCOPED_TRACE(c.house);
    OpenList(c.house);
    ASSERT_TRUE(list->gameObject()->activeInHierarchy());
    EXPECT_EQ(Label(list->headerText), Text(c.verb) + " " + Text("ShearingCenter"));
    const std::vector<HouseUpgradeCellView*> rows = Rows();
    // An empty plot gets top rows, a house at level 1 gets top - 1, and a house at the top gets
    // top - (top + 1) + 1 = 0, so the loop below is skipped for it and only the header is checked.
    ASSERT_EQ(int(rows.size()), top - c.firstLevel + 1);
    for (std::size_t n = 0; n < rows.size(); ++n) {
      ASSERT_NE(rows[n], nullptr);
      const int level = c.firstLevel + int(n);
      SCOPED_TRACE(level);
      EXPECT_EQ(rows[n]->gameObject()->Name(), "UpgradeHouseCellView" + std::to_string(n));
      EXPECT_EQ(rows[n]->houseData->Level, level);
      // No research yet: the table's price, rounded up to a whole number.
      EXPECT_EQ(rows[n]->upgradeCost, houses->GetUpgradeCostAfterResearchForLevel(level));
      // The tolerance is relative because of the rounding: on a price of 1e10, rounding up by less
      // than 1 moves the ratio by less than 1e-10 and passes, while a small price has to match
      // almost exactly.
      EXPECT_NEAR(rows[n]->upgradeCost / TablePrice(level), 1.0, 1e-9);
      EXPECT_EQ(Label(rows[n]->houseCost), Utility::ConvertToUIString(rows[n]->upgradeCost, true));
      EXPECT_EQ(Label(rows[n]->houseName), Language::Instance()->StringForKey("HouseLevel", level));
      EXPECT_EQ(Label(rows[n]->btnText), Text(c.verb));
      // Rows are striped: the background shows on the first, third, fifth and so on.
      EXPECT_EQ(rows[n]->bg->activeSelf(), n % 2 == 0);
    }
  }
  // House 2 is the second at level 1 and the first at level 2: the second and the first
  // house's price columns.
  OpenList(2);
  EXPECT_EQ(RowOfLevel(1).upgradeCost, meta->GetHouseUpdateCost(1, 2));
  EXPECT_EQ(RowOfLevel(2).upgradeCost, meta->GetHouseUpdateCost(2, 1));
  // Guards the two checks above: if both columns held the same price at level 1, they could not
  // tell which one was used.
  EXPECT_NE(meta->GetHouseUpdateCost(1, 2), meta->GetHouseUpdateCost(1, 1));
}

TEST_F(HouseMenusTest, TheRowsLieOneUnderTheOtherFromTheTopOfTheList) {
  // House 2 is an empty plot, so its list starts at level 1 and is as long as a list can be.
  OpenList(2);
  RunSeconds(0.5);  // the page has slid in
  const std::vector<HouseUpgradeCellView*> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  // Lower left, upper left, upper right, lower right.
  auto corners = [](engine::Transform* t) { return static_cast<engine::ui::RectTransform*>(t)->WorldCorners(); };
  // The first row's buy button shows whole inside the list's viewport.
  const auto viewport = corners(list->scrollRect->viewport());
  const auto first = corners(rows[0]->costBtn->transform());
  // World y grows upwards, so the button's top edge must not be above the viewport's top nor its
  // bottom edge below the viewport's bottom. The 0.01 allows for float error.
  EXPECT_LE(first[1].y, viewport[1].y + 0.01f);
  EXPECT_GE(first[0].y, viewport[0].y - 0.01f);
  // Each row a row's height below the one before: none lies over another.
  for (std::size_t n = 1; n < rows.size(); ++n) {
    const float above = corners(rows[n - 1]->costBtn->transform())[0].y;
    const float below = corners(rows[n]->costBtn->transform())[1].y;
    // Compares the bottom edge of one buy button with the top edge of the next, so buttons that
    // merely touch fail as well.
    EXPECT_LT(below, above) << n;
  }
}

// Tries the price from both sides: one short, exactly enough and one over. Cash equal to the price
// must buy.
TEST_F(HouseMenusTest, ALevelIsBoughtWhenTheCashCoversItAndOnlyThen) {
  struct Case {
    double above;  // cash less the price
    bool bought;
  };
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}}) {
    SCOPED_TRACE(c.above);
    // This sets the level and does not add to it, so it also brings the house back down from 2
    // after a round that bought.
    houses->UpgradeHouseAtIndex(2, 1);  // a house to raise, at level 1 each round
    OpenList(2);
    HouseUpgradeCellView& row = RowOfLevel(2);
    const double price = row.upgradeCost;
    // Set after the list is open because the price is read from its row.
    cash->totalCash = price + c.above;
    RunSeconds(0.6);  // the buttons follow the cash
    EXPECT_EQ(row.costBtn->interactable(), c.bought);
    // Calls the handler directly, which works even when the button is not interactable. The round
    // that is one short therefore tests the purchase's own check of the cash, not just the greyed
    // button.
    row.OnPressUpgradeBtn();
    EXPECT_EQ(Level(2), c.bought ? 2 : 1);
    // A purchase leaves exactly the surplus, 0 or 1. A refused one leaves the cash as it was,
    // price - 1.
    EXPECT_EQ(cash->totalCash, c.bought ? c.above : price + c.above);
  }
}

// Follows one purchase through cash, level, stored tutorial flag, backup, banks and the return to
// the menu, then buys on an empty plot and presses an outdated row.
TEST_F(HouseMenusTest, APurchasePaysTheLevelAloneAndTheBackupHoldsThePaidCash) {
  const double seed = 1e9;
  cash->totalCash = seed;
  OpenList(1);
  // Levels 2 to 4 are skipped and not charged: the price is that of level 5 alone.
  HouseUpgradeCellView& row = RowOfLevel(5);  // from level 1 straight to 5
  const double price = TablePrice(5);
  ASSERT_EQ(row.upgradeCost, price);  // a small price, whole in the table
  // Drops earlier samples, so that front() below is the first backup made by this purchase.
  watch->cashAtBackup.clear();
  row.OnPressUpgradeBtn();

  EXPECT_EQ(Level(1), 5);
  EXPECT_EQ(cash->totalCash, seed - price);
  EXPECT_TRUE(DatabaseManager::ReadBool(Constants::HouseTutorialCompletedKey, false));
  ASSERT_FALSE(watch->cashAtBackup.empty());
  // Had the backup gone out before the payment, this entry would still be the full seed.
  EXPECT_EQ(watch->cashAtBackup.front(), seed - price);
  EXPECT_EQ(watch->house1LevelAtBackup.front(), 5);
  EXPECT_EQ(backend->Backups(), watch->cashAtBackup.size());
  // Each bank takes its share of the upgrade: one golden wool, the wool level's orbs.
  EXPECT_EQ(Game().piggyBankController->PiggyBank(), 1);
  EXPECT_DOUBLE_EQ(Game().orbBankController->OrbBank(), 1.0);
  // Back on the menu, which shows the new level.
  RunSeconds(0.5);
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
  EXPECT_FALSE(list->gameObject()->activeInHierarchy());
  EXPECT_EQ(Label(Slot(1).buildingName), Language::Instance()->StringForKey("HouseLevel", 5));

  // An empty plot is built at the level chosen.
  OpenList(3);
  // The plot goes from nothing to level 2 without passing through level 1.
  RowOfLevel(2).OnPressUpgradeBtn();
  EXPECT_EQ(Level(3), 2);

  // A row left from before the house reached its level sells nothing.
  OpenList(3);
  // House 3 is at level 2 when the list opens, so level 4 is a valid offer. The house is then
  // raised to 6 behind the open list, and the press has to go by the current level, not the one
  // the row was made for.
  HouseUpgradeCellView& stale = RowOfLevel(4);
  houses->UpgradeHouseAtIndex(3, 6);
  const double before = cash->totalCash;
  stale.OnPressUpgradeBtn();
  EXPECT_EQ(Level(3), 6);
  EXPECT_EQ(cash->totalCash, before);
}

// Walks the tutorial through its states: running, ended by a purchase, and not yet started because
// the house-full warning has not been shown.
TEST_F(HouseMenusTest, TheHouseTutorialTopsTheCashUpAtEachOpeningAndPointsTheWay) {
  Game().tutorialController->shownHouseFullWarning = true;
  struct Case {
    double cash;
    double after;
  };
  // The top-up is a fixed 80, given only when the cash is short: 30 + 80 = 110 and 0 + 80 = 80,
  // while 80 is already enough and stays.
  for (const Case& c : {Case{30, 110}, Case{80, 80}, Case{0, 80}}) {
    SCOPED_TRACE(c.cash);
    cash->totalCash = c.cash;
    OpenList(2);
    EXPECT_EQ(cash->totalCash, c.after);
    EXPECT_TRUE(list->arrow->gameObject()->activeSelf());
    EXPECT_FALSE(list->scrollRect->vertical);
  }
  OpenMenu();
  Game().gameLoaded = true;
  menu->UpdateArrow();
  EXPECT_TRUE(menu->refs->tutorialArrow->gameObject()->activeSelf());
  RunSeconds(0.25);
  const float swing = menu->refs->tutorialArrow->localPosition().x;
  EXPECT_GT(swing, 0.0f);
  // A quarter of a second in, the arrow must be strictly between its rest position and the end of
  // its swing, which shows that it is really moving.
  EXPECT_LT(swing, HouseViewController::kArrowSwing);

  // The first purchase ends it: no arrows, no top-up, the list scrolls again.
  OpenList(2);
  // The loop's last round left 80 in cash, an amount that gets no top-up, so this purchase is paid
  // out of it.
  RowOfLevel(1).OnPressUpgradeBtn();
  // While the tutorial runs, 10 would count as short, since 30 did above. Staying at 10 shows that
  // the top-up has stopped.
  cash->totalCash = 10;
  OpenList(3);
  EXPECT_EQ(cash->totalCash, 10);
  EXPECT_FALSE(list->arrow->gameObject()->activeSelf());
  EXPECT_TRUE(list->scrollRect->vertical);
  EXPECT_FALSE(menu->refs->tutorialArrow->gameObject()->activeSelf());

  // Before the tutorial's house-full warning nothing is added.
  DatabaseManager::SetBool(Constants::HouseTutorialCompletedKey, false);
  // The completed flag has just been cleared again, so the missing warning is the only thing left
  // to hold the top-up back.
  Game().tutorialController->shownHouseFullWarning = false;
  OpenList(3);
  EXPECT_EQ(cash->totalCash, 10);
  EXPECT_FALSE(list->arrow->gameObject()->activeSelf());
}

// Closing the list leaves only the sub-page: the Build tab stays open with the houses' menu on it.
TEST_F(HouseMenusTest, TheBackButtonReturnsToTheMenu) {
  OpenList(2);
  list->OnClose();
  RunSeconds(0.5);
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
  EXPECT_FALSE(list->gameObject()->activeInHierarchy());
  EXPECT_EQ(tabs->GetCurrentViewType(), HudView::BuildView);
}

// The text changes only at 100: 99.9 still says almost full. Each round adds the notification,
// shows its pop-up and closes it, then closes the tab so the next round starts from the same
// state.
TEST_F(HouseMenusTest, TheWarningPopUpSaysAlmostOrQuiteFullAndItsCloseLetsTheWarningReturn) {
  struct Case {
    float percentage;
    const char* key;
  };
  for (const Case& c : {Case{90.0f, "HouseWarningText1"}, Case{99.9f, "HouseWarningText1"},
                        Case{100.0f, "HouseWarningText2"}}) {
    SCOPED_TRACE(c.percentage);
    auto record = std::make_shared<WarningNotificationModel>(NotificationType::HouseWarningNotification, c.percentage);
    // Registered with the controller before the pop-up is made, so that its absence after the
    // close proves that OnClose removed it.
    Game().notificationController->AddNotification(record);
    auto model = ViewController::GetNotificationViewModel(NotificationViewType::HouseWarningView,
                                                          std::shared_ptr<NotificationModel>(record), {0, 8, 0},
                                                          ViewTransition::NotificationView);
    ASSERT_NE(Game().viewController->CreateNotificationView(model), nullptr);
    RunSeconds(0.5);
    auto* view = engine::Engine::Instance().FindObjectOfType<HouseWarningView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Label(view->warningText), Text(c.key));
    EXPECT_EQ(Label(view->titleText), Text("HeaderHouseWarningText"));
    EXPECT_EQ(Label(view->btnText), Text("OK"));

    // Emptied first, so a routine found here after the close can only have been started since.
    houses->warningRoutine = {};
    view->OnClose();
    EXPECT_FALSE(Game().viewController->NotificationViewShown());
    EXPECT_FALSE(Game().notificationController->IsNotificationAdded(NotificationType::HouseWarningNotification));
    EXPECT_TRUE(static_cast<bool>(houses->warningRoutine));
    // Its close opens the Build page on the houses.
    EXPECT_EQ(Game().viewController->tabViewController->GetCurrentViewType(), HudView::BuildView);
    // Closes the page that the pop-up's close opened, so that the next round's check of the
    // current view cannot pass on a page left over from this one.
    Game().viewController->tabViewController->CloseTab();
    RunSeconds(0.5);
  }
}

// Both pages stay inside the 640 x 360 page area, write nothing under 18 units, give every
// image a sprite, and every label fits its box in every language.
TEST_F(HouseMenusTest, ThePagesFitTheirAreaInEveryLanguage) {
  // Puts a house at the top level beside an upgradable one and empty plots, so the menu is
  // measured with every kind of slot.
  houses->UpgradeHouseAtIndex(2, meta->GetHouseMaxLevel());
  Game().tutorialController->shownHouseFullWarning = true;  // the arrows shown too
  // The number is the house whose list is opened and is not used for the menu. House 1 gives the
  // "Upgrade" wording and the empty plot 3 the "Build" wording, so both are measured.
  const std::vector<std::pair<engine::Component*, int>> pages = {{menu, 0}, {list, 1}, {list, 3}};
  for (int language = 0; language < kGameLanguageCount; ++language) {
    SCOPED_TRACE(GameLanguageName(GameLanguage(language)));
    // Switched before the pages are opened, so that they are opened and measured in this language.
    Language::Instance()->SetLanguage(language);
    for (const auto& [page, house] : pages) {
      if (page == menu) OpenMenu(); else OpenList(house);
      if (page == menu) {
        EXPECT_TRUE(menu->refs->tutorialArrow->gameObject()->activeInHierarchy());
      }
      engine::Transform* root = page->transform();
      for (auto* rect : page->gameObject()->GetComponentsInChildren<engine::ui::RectTransform>(false)) {
        bool inList = false;  // the list scrolls inside its viewport
        // Climbs from the rect itself, so the "Content" object is exempt along with everything
        // under it: rows may reach past the page because the list scrolls.
        for (engine::Transform* t = rect->transform(); t && !inList; t = t->parent())
          inList = t->gameObject()->Name() == "Content";
        if (inList) continue;
        for (const glm::vec3& corner : rect->WorldCorners()) {
          // Measured in the page's own space, so where the page stands in the world does not
          // matter. The limits are half the area on either side of the page's origin, 320 and 180
          // units for 640 x 360, plus half a unit of slack.
          const glm::vec3 local = root->InverseTransformPoint(corner);
          EXPECT_LE(std::abs(local.x), tabs_scene::kBuildPageWidth / 2 + 0.5f) << rect->gameObject()->Name();
          EXPECT_LE(std::abs(local.y), tabs_scene::kBuildPageHeight / 2 + 0.5f) << rect->gameObject()->Name();
        }
      }
      for (auto* image : page->gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
        EXPECT_NE(image->sprite(), nullptr) << image->gameObject()->Name();
      for (auto* text : page->gameObject()->GetComponentsInChildren<engine::ui::Text>(false)) {
        EXPECT_GE(text->fontSize, 18) << text->gameObject()->Name();
        // An empty label has no text to fit, but its font size has already been checked above.
        if (text->text().empty()) continue;
        EXPECT_LE(text->preferredHeight(), text->rectTransform()->size().y + 1.0f)
            << text->gameObject()->Name() << ": \"" << text->text() << "\"";
      }
    }
  }
}

}  // namespace
