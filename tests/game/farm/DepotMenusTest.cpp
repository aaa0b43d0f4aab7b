// The depot's menus in the launched game: the depot page in the Build tab, the hire and
// upgrade page, purchases and the capacity warning dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/offers/PiggyBankController.h"
#include "game/core/EventManager.h"
#include "game/core/ColorConstants.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameMetaData.h"
#include "game/core/Utility.h"
#include "game/farm/HireVehicleCellView.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/ShippingDepotViewController.h"
#include "game/farm/ShippingDepotWarningView.h"
#include "game/farm/VehicleCellView.h"
#include "game/farm/VehicleUpgardeCellView.h"
#include "game/farm/VehicleUpgradeViewController.h"
#include "game/online/AnalyticsSink.h"
#include "game/online/ThirdPartyController.h"
#include "game/scenes/DepotMenusScene.h"
#include "game/ui/HUDNewViewContainer.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "game/ui/WarningNotificationModel.h"
#include "support/GameSceneFixture.h"
#include "support/FakeBackendSession.h"

namespace {

// Reads the cash at the moment the cloud backup goes out (its analytics event is sent just
// before the back end is asked).
class BackupCashSink : public AnalyticsSink {
 public:
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
  // name with more text after the prefix counts too.
  void Record(AnalyticsEvent event) override {
    if (event.sink == "engine" && event.name.rfind("Backup_User", 0) == 0)
      cashAtBackup.push_back(GameController::SharedInstance().currencyController->TotalCash());
  }
  // One entry per backup event, in sending order, so the size also tells how many went out.
  std::vector<double> cashAtBackup;
};

// Expected captions go through the same language lookup as the game, so the tests hold whatever
// the wording is.
std::string Text(const char* key) { return Language::Instance()->GetText(key); }
std::string VehicleName(int level) { return Language::Instance()->StringForKey("VehicleLevel", level); }

// A missing label reads as a marker text, so a comparison fails with a message instead of
// dereferencing an empty handle.
std::string Label(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

// Asks for activity in the whole hierarchy: a component under a hidden parent is not shown, and
// neither is a null one.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Each test calls Launch first, because the helpers reach into the running game. The usual path
// then goes from the depot page through a cell's button to the sub-page, whose rows do the buying.
class DepotMenusTest : public GameSceneFixture {
 protected:
  // Stored fleet (id -> level) and the depot's fleet size; then the game is launched.
  void Launch(const std::vector<std::pair<int, int>>& fleet = {}, std::optional<int> fleetSize = {}) {
    // The tutorial flag and the vehicle levels are stored before the launch, so that the game
    // starts up with them.
    DatabaseManager::SetBool(Constants::TutorialCompletedKey, true);
    for (const auto& [id, level] : fleet) DatabaseManager::SetInt("VehicleLevelKey" + std::to_string(id), level);
    depot_menus_scene::RegisterDepotMenus();
    ASSERT_TRUE(LaunchGame());
    // The HUD's first opening of every view, one a tenth of a second, is over.
    RunSeconds(HUDNewViewContainer::kOpenAllInterval * kHudViewCount + 0.2);
    // The sink is set only after the launch, so events sent while the game starts are not in its
    // list.
    sink = std::make_shared<BackupCashSink>();
    AnalyticsController::SetSink(sink);
    Game().thirdPartyController->readyForBackup = true;
    backend.emplace();
    // Written straight into the running depot, so it has to happen before a page is opened that
    // shows it.
    if (fleetSize) Depot().fleetSize = *fleetSize;
  }
  void TearDown() override {
    // The sink is taken out before the game is torn down, so events sent during the teardown do
    // not reach it, where they would read the cash of a game being dismantled.
    AnalyticsController::SetSink(nullptr);
    GameSceneFixture::TearDown();
    // The back end goes last, so it outlives the game whose backups reach it.
    backend.reset();
  }
  // The back end the game's backups reach; there from the launch on.
  std::optional<FakeBackendSession> backend;

  ShippingDepotController& Depot() { return *Game().isoController->shippingDepotController; }
  void SetCash(double cash) { Game().currencyController->totalCash = cash; }
  double Cash() { return Game().currencyController->TotalCash(); }
  const GameMetaData& Meta() { return *Game().gameMetaData; }

  // The Build tab on the depot's page, as a tap on the depot building opens it.
  ShippingDepotViewController& OpenDepotPage() {
    ViewController::Instance().tabViewController->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject{1});
    // Gives the tab time to open and fill before the page is looked up and dereferenced.
    RunSeconds(0.5);
    return *DepotPage();
  }
  ShippingDepotViewController* DepotPage() {
    return engine::Engine::Instance().FindObjectOfType<ShippingDepotViewController>(true);
  }
  VehicleUpgradeViewController* SubPage() {
    return engine::Engine::Instance().FindObjectOfType<VehicleUpgradeViewController>(true);
  }

  // These are raw pointers into the page's current list; after a purchase the page is reloaded,
  // and the tests collect them again.
  struct Cells {
    std::vector<VehicleCellView*> vehicles;  // shown vehicle parts, in list order
    std::vector<HireVehicleCellView*> hires;
  };
  Cells DepotCells() {
    Cells cells;
    // One list child may carry a vehicle part and a hire part, so both are looked up and only a
    // shown one is kept. Walking the children in order keeps the order on the page, which the id
    // comparisons rely on.
    for (engine::Transform* child : DepotPage()->content->Children()) {
      auto* vehicle = child->gameObject()->GetComponentInChildren<VehicleCellView>(true);
      auto* hire = child->gameObject()->GetComponentInChildren<HireVehicleCellView>(true);
      if (Shown(vehicle)) cells.vehicles.push_back(vehicle);
      if (Shown(hire)) cells.hires.push_back(hire);
    }
    return cells;
  }
  // Takes each child with a row component, shown or not, in list order.
  std::vector<VehicleUpgardeCellView*> Rows() {
    std::vector<VehicleUpgardeCellView*> rows;
    for (engine::Transform* child : SubPage()->content->Children())
      if (auto* row = child->gameObject()->GetComponentInChildren<VehicleUpgardeCellView>(true)) rows.push_back(row);
    return rows;
  }
  // Null when no row offers the level, so callers assert on the result first. Rows that have no
  // vehicle data yet are skipped.
  VehicleUpgardeCellView* RowForLevel(int level) {
    for (VehicleUpgardeCellView* row : Rows())
      if (row->vehicleData && row->vehicleData->Level == level) return row;
    return nullptr;
  }
  static engine::ui::Button* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
  }

  // Opens the sub-page for an owned vehicle (its cell's upgrade button) or the hire (the hire
  // cell's button); returns the page.
  VehicleUpgradeViewController& OpenSubPageFor(int vehicleId) {
    // Always starts from the depot page, so the cells are read from a freshly opened list. This
    // also counts as an opening of that page.
    OpenDepotPage();
    Cells cells = DepotCells();
    engine::ui::Button* press = nullptr;
    for (VehicleCellView* v : cells.vehicles)
      if (v->vehicleid == vehicleId) press = ButtonOf(v->upgradeBtn.Get());
    // A hire cell carries a model with the free id it would fill, so a hire is asked for by that
    // id just like an owned vehicle.
    for (HireVehicleCellView* h : cells.hires)
      if (h->vehicleModel && h->vehicleModel->id == vehicleId) press = ButtonOf(h->gameObject());
    EXPECT_NE(press, nullptr) << "no cell opens vehicle " << vehicleId;
    // The expectation above does not stop the helper, so a missing button is skipped here and the
    // test goes on with its failure recorded.
    if (press) press->Press();
    RunSeconds(0.3);
    return *SubPage();
  }

  // Reads 0 when nothing is stored for the id, which is how a refused hire is recognized.
  int StoredLevel(int id) { return DatabaseManager::GetInt("VehicleLevelKey" + std::to_string(id), 0); }

  std::shared_ptr<BackupCashSink> sink;
};

// --- The depot page ---------------------------------------------------------------------------

struct FleetCase {
  const char* name;
  std::vector<std::pair<int, int>> stored;  // beside vehicle 1 at level 1
  int fleetSize;
  // In list order, since the comparison is between whole vectors.
  std::vector<int> cellIds;
  int hireId;  // 0: no hire cell
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// raw bytes; the other case types have one for the same reason.
void PrintTo(const FleetCase& c, std::ostream* os) { *os << c.name; }

class DepotPageCells : public DepotMenusTest, public testing::WithParamInterface<FleetCase> {};

// The fleet and the hire cell depend on the ids owned and on the fleet size. The hire cell appears
// while fewer vehicles are owned than the fleet size allows, and it takes the lowest id not in
// use.
TEST_P(DepotPageCells, ListTheFleetAndAHireCellForTheLowestFreeId) {
  const FleetCase& c = GetParam();
  Launch(c.stored, c.fleetSize);
  ShippingDepotViewController& page = OpenDepotPage();
  const Cells cells = DepotCells();
  std::vector<int> ids;
  for (VehicleCellView* v : cells.vehicles) ids.push_back(v->vehicleid);
  EXPECT_EQ(ids, c.cellIds);
  ASSERT_EQ(cells.hires.size(), c.hireId ? 1u : 0u);
  if (c.hireId) {
    EXPECT_EQ(cells.hires[0]->vehicleModel->id, c.hireId);
    // Level 0 marks a vehicle that is offered but not owned yet.
    EXPECT_EQ(cells.hires[0]->vehicleModel->level, 0);
    EXPECT_EQ(Label(cells.hires[0]->hireNewVehicleText), Text("Hire") + " " + Text("Vehicle"));
  }
  // Owned vehicles against places, for example "2 / 3" with ids 1 and 3 in a fleet of three.
  EXPECT_EQ(Label(page.fleetSize), std::to_string(c.cellIds.size()) + " / " + std::to_string(c.fleetSize));
  EXPECT_EQ(Label(page.headerText), Text("ShippingDepot"));
  EXPECT_EQ(Label(page.maxShippingRate),
            Utility::ConvertToUIString(Depot().GetMaxShippingRate(), true) + " " + Text("WoolShippingUnit"));
}

// Vehicle 1 is always there, so storing only vehicle 3 gives ids 1 and 3. With three places the
// gap at 2 is offered; with two places the fleet is full, and no hire cell appears although id 2
// is free.
INSTANTIATE_TEST_SUITE_P(Fleets, DepotPageCells,
                         testing::Values(FleetCase{"FullFleet", {{2, 1}, {3, 2}}, 3, {1, 2, 3}, 0},
                                         FleetCase{"OnePlaceFree", {{2, 1}}, 3, {1, 2}, 3},
                                         FleetCase{"GapFilledFirst", {{3, 2}}, 3, {1, 3}, 2},
                                         FleetCase{"OwnedAtFleetSize", {{3, 2}}, 2, {1, 3}, 0}),
                         [](const testing::TestParamInfo<FleetCase>& info) { return std::string(info.param.name); });

TEST_F(DepotMenusTest, VehicleCellShowsItsLevelAndTheTopLevelHidesTheUpgradeButton) {
  const int top = 14;
  Launch({{2, top}}, 3);
  // Ties the literal 14 to the loaded table; with another top level the button checks below would
  // test the wrong thing.
  ASSERT_EQ(Meta().GetVehicleMaxLevel(), top);
  OpenDepotPage();
  const Cells cells = DepotCells();
  ASSERT_EQ(cells.vehicles.size(), 2u);
  VehicleCellView* first = cells.vehicles[0];
  VehicleCellView* topCell = cells.vehicles[1];
  EXPECT_EQ(Label(first->nameText), VehicleName(1));
  EXPECT_EQ(Label(first->capacityText),
            Utility::ConvertToUIString(Depot().GetVehicleModelForIndex(1)->capacityAfterResearches, true) + " " +
                Text("WoolShippingUnit"));
  EXPECT_TRUE(first->upgradeBtn->activeSelf());
  EXPECT_FALSE(first->maxLevelText->gameObject()->activeSelf());
  EXPECT_TRUE(first->bg->activeSelf());  // even rows have the background
  EXPECT_FALSE(topCell->bg->activeSelf());
  EXPECT_EQ(Label(topCell->nameText), VehicleName(top));
  EXPECT_FALSE(topCell->upgradeBtn->activeSelf());
  EXPECT_TRUE(topCell->maxLevelText->gameObject()->activeSelf());
  EXPECT_EQ(Label(topCell->maxLevelText), Text("MaxLevel"));
  // Checked before the comparison, because a missing picture would also differ from the other
  // cell's.
  ASSERT_NE(first->vehicleImage->sprite(), nullptr);
  EXPECT_NE(first->vehicleImage->sprite(), topCell->vehicleImage->sprite());
}

// The stored count drops by one with each opening and does not stop at zero: 0 after the first, -1
// after the second.
TEST_F(DepotMenusTest, EveryOpeningCountsThePanDownAndTheRateInfoButtonExplainsIt) {
  Launch({}, 3);
  const std::string panKey(Constants::ShippingPanningCountKey);
  ShippingDepotViewController& page = OpenDepotPage();
  // The default of 99 is far from the expected counts, so a key that was never written fails the
  // check.
  EXPECT_EQ(DatabaseManager::GetInt(panKey, 99), 0);
  OpenDepotPage();  // a reopening of the page that is up still counts
  EXPECT_EQ(DatabaseManager::GetInt(panKey, 99), -1);

  const struct {
    engine::Handle<engine::ui::Text> caption;
    const char* textKey;
  } cases[] = {{page.maxShippingRateText, "MaxShippingRateInfo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textKey);
    // The info button sits beside its caption.
    engine::ui::Button* info = nullptr;
    // The buttons share one name, so position decides: less than 1 unit from the caption in height
    // and, among those, the nearest sideways.
    for (engine::Transform* child : page.transform()->Children())
      if (child->gameObject()->Name() == "InfoButton" &&
          std::abs(child->position().y - c.caption->transform()->position().y) < 1.0f &&
          (!info || std::abs(child->position().x - c.caption->transform()->position().x) <
                        std::abs(info->transform()->position().x - c.caption->transform()->position().x)))
        info = child->gameObject()->GetComponent<engine::ui::Button>();
    ASSERT_NE(info, nullptr);
    info->Press();
    RunSeconds(0.5);
    auto* dialog = engine::Engine::Instance().FindObjectOfType<InfoViewController>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Label(dialog->titleText), Text("Info"));
    // Looks for the explanation inside the description, which may hold more text around it.
    EXPECT_NE(Label(dialog->descText).find(Text(c.textKey)), std::string::npos);
    // Takes the dialog out of the queue again, so that it does not stay up for a further case.
    Game().infoController->RemoveCurrentFromQueue();
    RunSeconds(0.5);
  }
}

// --- The hire and upgrade page ------------------------------------------------------------------

struct RowsCase {
  int id;
  int level;  // 0: a hire
  // Lowest level on offer: the level above the vehicle's own, or 1 for a hire.
  int firstRow;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << "vehicle " << c.id << " at level " << c.level; }

class SubPageRows : public DepotMenusTest, public testing::WithParamInterface<RowsCase> {};

// The same page serves hires and upgrades, and only the captions and the first level differ. A
// vehicle may jump to a higher level directly, so there is a row for each level up to the top one.
TEST_P(SubPageRows, OfferEveryLevelAboveTheVehiclesOwn) {
  const RowsCase& c = GetParam();
  // Only a level above 1 needs storing, since vehicle 1 starts at level 1; the hire case launches
  // with that vehicle alone.
  Launch(c.level > 1 ? std::vector<std::pair<int, int>>{{1, c.level}} : std::vector<std::pair<int, int>>{}, 3);
  VehicleUpgradeViewController& page = OpenSubPageFor(c.id);
  const bool hire = c.level == 0;
  EXPECT_EQ(page.isUpgradeView, !hire);
  EXPECT_EQ(Label(page.headerText), Text(hire ? "Hire" : "Upgrade") + " " + Text("Vehicle"));
  const std::vector<VehicleUpgardeCellView*> rows = Rows();
  // From the first row up to level 14, both included: a vehicle at level 3 starts at row 4 and
  // gets 14 - 4 + 1 = 11 rows, one at level 13 a single row.
  ASSERT_EQ(int(rows.size()), 14 - c.firstRow + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int level = c.firstRow + int(i);
    EXPECT_EQ(rows[i]->vehicleData->Level, level);
    EXPECT_EQ(rows[i]->vehicleId, c.id);
    EXPECT_EQ(Label(rows[i]->nameText), VehicleName(level));
    EXPECT_EQ(Label(rows[i]->upgradeText), Text(hire ? "Hire" : "Upgrade"));
    EXPECT_EQ(rows[i]->bg->activeSelf(), i % 2 == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SubPageRows,
                         testing::Values(RowsCase{2, 0, 1}, RowsCase{1, 1, 2}, RowsCase{1, 3, 4}, RowsCase{1, 13, 14}),
                         [](const testing::TestParamInfo<RowsCase>& info) {
                           return info.param.level ? "Level" + std::to_string(info.param.level) : std::string("Hire");
                         });

TEST_F(DepotMenusTest, RowPricesCountTheVehiclesAlreadyAtTheLevel) {
  // Vehicles 1 and 2 at level 2: a third at level 2 pays the third entry; level 3, where
  // nobody stands, its first.
  Launch({{1, 2}, {2, 2}}, 3);
  OpenSubPageFor(3);
  // The number of vehicles standing at a level picks the entry in that level's price list. Nobody
  // is at level 1 or 3, so 60 and 3150 are first entries, while the two at level 2 make 469 the
  // third entry there.
  const struct {
    int level;
    double price;  // "[VEHICLE UPGRADES]" entries
  } cases[] = {{1, 60}, {2, 469}, {3, 3150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    VehicleUpgardeCellView* row = RowForLevel(c.level);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->upgradeCost, c.price);
    EXPECT_EQ(Label(row->costText), Utility::ConvertToUIString(c.price, true));
    EXPECT_EQ(Label(row->capacityText), Utility::ConvertToUIString(Depot().GetMaxCapacityAfterResearchForLevel(c.level),
                                                                   true) + " " + Text("WoolShippingUnit"));
  }
}

struct CashCase {
  const char* name;
  double offset;  // cash less the price
  // Kept apart from the purchase outcome because they differ at equal cash: the button is enabled,
  // yet a press buys nothing.
  bool enabled;
  bool bought;
};

void PrintTo(const CashCase& c, std::ostream* os) { *os << c.name; }

class BuyButton : public DepotMenusTest, public testing::WithParamInterface<CashCase> {};

// One press is followed through all its effects: level, cash, backup, piggy bank and page. A
// refusal must leave each of them as it was.
TEST_P(BuyButton, IsEnabledFromEqualCashButOnlyMoreCashBuys) {
  const CashCase& c = GetParam();
  const double price = 3150;  // vehicle 1 from level 1 to 3
  const double cash = price + c.offset;
  const float g = VehicleUpgardeCellView::kGrey;
  Launch({}, 3);
  // Set before the page opens, because the rows take their button state then and catch up with the
  // cash only at a later refresh.
  SetCash(cash);
  OpenSubPageFor(1);
  VehicleUpgardeCellView* row = RowForLevel(3);
  ASSERT_NE(row, nullptr);
  // Guards the literal price, since the offsets of one coin mean something only around the real
  // one.
  ASSERT_DOUBLE_EQ(row->upgradeCost, price);
  EXPECT_EQ(row->upgradeBtn->interactable(), c.enabled);
  EXPECT_EQ(row->upgradeBtnImage->color(), c.enabled ? engine::Color(ColorConstants::customBlue) : engine::Color(g, g, g, 1.0f));
  // Pressed in the disabled case too, so the test also covers that such a press has no effect.
  row->upgradeBtn->Press();
  RunSeconds(0.3);
  EXPECT_EQ(Depot().GetVehicleModelForIndex(1)->level, c.bought ? 3 : 1);
  EXPECT_DOUBLE_EQ(Cash(), c.bought ? cash - price : cash);
  EXPECT_EQ(backend->Backups(), c.bought ? 1u : 0u);
  EXPECT_EQ(Game().piggyBankController->PiggyBank(), c.bought ? 1 : 0);
  // A refused press stays on the page; a purchase goes back to the depot page.
  EXPECT_EQ(Shown(SubPage()), !c.bought);
  EXPECT_EQ(Shown(DepotPage()), c.bought);
}

// With a price of 3150, cash of 3149 leaves the button grey, 3150 makes it blue without buying,
// and 3151 buys and leaves 1.
INSTANTIATE_TEST_SUITE_P(Cash, BuyButton,
                         testing::Values(CashCase{"OneBelow", -1, false, false}, CashCase{"Equal", 0, true, false},
                                         CashCase{"OneAbove", 1, true, true}),
                         [](const testing::TestParamInfo<CashCase>& info) { return std::string(info.param.name); });

// The opening helper has already run 0.3 s, so the checks fall at about 1.8 s, 2.3 s and 3.3 s
// after the press. The first is before the refresh at two seconds, the second after it, and the
// third after the next one a second later.
TEST_F(DepotMenusTest, RefreshFollowsTheCashFromTheSecondSecond) {
  Launch({}, 3);
  SetCash(0);
  OpenSubPageFor(1);
  VehicleUpgardeCellView* row = RowForLevel(2);
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->upgradeBtn->interactable());
  SetCash(1e6);
  RunSeconds(1.5);  // two seconds after the opening are not up yet
  EXPECT_FALSE(row->upgradeBtn->interactable());
  RunSeconds(0.5);
  EXPECT_TRUE(row->upgradeBtn->interactable());
  SetCash(0);
  RunSeconds(1.0);
  EXPECT_FALSE(row->upgradeBtn->interactable());
}

// --- Purchases ----------------------------------------------------------------------------------

TEST_F(DepotMenusTest, HireIntoAGapPaysOnceAndTheBackupHoldsThePaidCash) {
  // Covers the whole chain of a hire: the vehicle is added and stored, the cash paid, one backup
  // sent, the piggy bank changed and the depot page reloaded. The order matters, because a backup
  // sent before the payment would hold the unpaid cash.
  const double seed = 1e9;
  Launch({{3, 2}}, 3);  // vehicles 1 and 3
  SetCash(seed);
  VehicleUpgradeViewController& page = OpenSubPageFor(2);
  EXPECT_FALSE(page.isUpgradeView);
  VehicleUpgardeCellView* row = RowForLevel(4);
  ASSERT_NE(row, nullptr);
  // Kept in a local before the press, as the page is left and its rows may change with the
  // purchase.
  const double price = row->upgradeCost;
  EXPECT_DOUBLE_EQ(price, 50400);  // nobody at level 4 yet
  // The backups sent when the piggy bank changes, to see their order.
  std::vector<std::size_t> backupsAtPiggy;
  EventManager::UpdatePiggyBank.Subscribe([&](int) { backupsAtPiggy.push_back(backend->Backups()); });
  row->upgradeBtn->Press();
  RunSeconds(0.5);

  ASSERT_NE(Depot().GetVehicleModelForIndex(2), nullptr);
  EXPECT_EQ(Depot().GetVehicleModelForIndex(2)->level, 4);
  EXPECT_EQ(StoredLevel(2), 4);
  EXPECT_DOUBLE_EQ(Cash(), seed - price);
  // Exactly one backup, and its cash is already reduced: 1e9 - 50400 = 999949600.
  ASSERT_EQ(sink->cashAtBackup.size(), 1u);
  EXPECT_DOUBLE_EQ(sink->cashAtBackup[0], seed - price);
  EXPECT_EQ(backend->Backups(), 1u);
  ASSERT_FALSE(backupsAtPiggy.empty());
  EXPECT_EQ(backupsAtPiggy.front(), 1u) << "the backup goes out before the piggy bank changes";

  // Back on the depot page, reloaded: three vehicles fill the fleet, no hire cell.
  EXPECT_TRUE(Shown(DepotPage()));
  EXPECT_FALSE(Shown(SubPage()));
  const Cells cells = DepotCells();
  std::vector<int> ids;
  for (VehicleCellView* v : cells.vehicles) ids.push_back(v->vehicleid);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 2}));  // the fleet's order: hired last
  EXPECT_TRUE(cells.hires.empty());
  EXPECT_EQ(Label(DepotPage()->fleetSize), "3 / 3");
}

// Going from level 1 to 3 costs level 3's first entry alone, 3150, without adding the price of the
// skipped level 2, so 996850 of the million remains.
TEST_F(DepotMenusTest, UpgradeSkipsLevelsAtTheTargetLevelsPrice) {
  const double seed = 1e6;
  Launch({}, 3);
  SetCash(seed);
  OpenSubPageFor(1);
  VehicleUpgardeCellView* row = RowForLevel(3);
  ASSERT_NE(row, nullptr);
  row->upgradeBtn->Press();
  RunSeconds(0.5);
  EXPECT_EQ(Depot().GetVehicleModelForIndex(1)->level, 3);
  EXPECT_EQ(StoredLevel(1), 3);
  EXPECT_DOUBLE_EQ(Cash(), seed - 3150);
  ASSERT_EQ(sink->cashAtBackup.size(), 1u);
  EXPECT_DOUBLE_EQ(sink->cashAtBackup[0], seed - 3150);
  // The cells are collected anew, which shows that the page was reloaded with the new level.
  EXPECT_EQ(Label(DepotCells().vehicles.at(0)->nameText), VehicleName(3));
}

// The row's price and the purchase's price are looked up separately, so they can disagree. When
// the purchase finds no entry, nothing may be kept of it: no vehicle, stored level, payment,
// backup or piggy bank change.
TEST_F(DepotMenusTest, TableErrorRefusesThePurchaseAndKeepsTheCash) {
  const double seed = 1e6;
  Launch({}, 3);
  // Level 2 prices one vehicle only: its row shows that price, but the hired vehicle's own
  // record (which counts itself) has no entry.
  Meta().GetVehicleUpgradeModel(2)->UpgradeCost.resize(1);
  // Far more than the 300 shown, so a lack of cash cannot be the reason for the refusal.
  SetCash(seed);
  OpenSubPageFor(2);
  VehicleUpgardeCellView* row = RowForLevel(2);
  ASSERT_NE(row, nullptr);
  EXPECT_DOUBLE_EQ(row->upgradeCost, 300);
  row->upgradeBtn->Press();
  RunSeconds(0.5);
  EXPECT_EQ(Depot().GetVehicleModelForIndex(2), nullptr);
  EXPECT_EQ(StoredLevel(2), 0);
  EXPECT_DOUBLE_EQ(Cash(), seed);
  EXPECT_TRUE(sink->cashAtBackup.empty());
  EXPECT_EQ(Game().piggyBankController->PiggyBank(), 0);
  EXPECT_TRUE(LoggedError("cannot go to level 2"));
  // The player stays on the sub-page, as with other refused presses.
  EXPECT_TRUE(Shown(SubPage()));
}

// --- The warning dialog ---------------------------------------------------------------------------

struct WarningCase {
  const char* name;
  double share;  // production in per cent of the shipping rate
  const char* textKey;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class WarningDialog : public DepotMenusTest, public testing::WithParamInterface<WarningCase> {};

// Follows one warning from the economy tick through its bubble and dialog to the reminder. The
// load is real, not injected, so the warning still stands after the dialog is closed.
TEST_P(WarningDialog, ReadsByPercentageAndItsCloseRemindsAfter30Seconds) {
  const WarningCase& c = GetParam();
  Launch({}, 3);
  NotificationController& notifications = *Game().notificationController;
  // Collects the list afresh at each call and holds shared pointers, so a model found here stays
  // valid while the list changes.
  auto depotBubbles = [&] {
    std::vector<std::shared_ptr<NotificationModel>> found;
    for (const auto& m : notifications.notificationList())
      if (m->viewType == NotificationViewType::ShippingDepotWarningView) found.push_back(m);
    return found;
  };
  // House 1 full, and the fleet's rate cut so that what it makes is that share of the rate:
  // the economy tick raises the warning itself.
  HouseIsoController& houses = *Game().isoController->houseIsoController;
  ASSERT_FALSE(houses.HouseModelList().empty());
  HouseModel& house = *houses.HouseModelList().front();
  house.CurrentUtilization = house.MaxCapacityAfterResearch;
  const double woolPerMinute = houses.GetTotalUtilization() * Game().currencyController->WoolSackProductionRate();
  // Without production the capacity set below would be 0 and the share meaningless.
  ASSERT_GT(woolPerMinute, 0.0);
  // Solves share = production / rate for the rate: at 200 per cent the capacity is half the
  // production, at 95 per cent slightly more than it. Vehicle 1 is the whole fleet, so its
  // capacity alone sets the rate.
  Depot().GetVehicleModelForIndex(1)->capacityAfterResearches = woolPerMinute / (c.share / 100.0);
  // Long enough for a tick to raise the warning; the check for exactly one bubble also shows that
  // further ticks do not add another.
  RunSeconds(1.5);
  ASSERT_EQ(depotBubbles().size(), 1u);

  ViewController& views = ViewController::Instance();
  views.CreateNotificationView(ViewController::GetNotificationViewModel(
      NotificationViewType::ShippingDepotWarningView, depotBubbles()[0], glm::vec3(0.0f),
      ViewTransition::NotificationView));
  RunSeconds(0.5);
  auto* dialog = engine::Engine::Instance().FindObjectOfType<ShippingDepotWarningView>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Label(dialog->warningText), Text(c.textKey));
  EXPECT_EQ(Label(dialog->titleText), Text("HeaderHouseWarningText"));
  EXPECT_EQ(Label(dialog->btnText), Text("OK"));

  // The button is reached through its caption's parent object.
  ButtonOf(dialog->btnText->transform()->parent()->gameObject())->Press();
  dialog->OnClose();  // the back key after the button closes nothing more
  RunSeconds(0.5);
  EXPECT_FALSE(views.NotificationViewShown());
  // The default of 3 makes an untouched count fail, and a second close that counted again would
  // miss the expected 2 as well.
  EXPECT_EQ(DatabaseManager::ReadInt("ShippingTutorialCountKey", 3), 2);  // once, for the button
  EXPECT_TRUE(depotBubbles().empty());

  // Counted from the close, and half a second has passed already, so the 30-second reminder is due
  // within this run.
  RunSeconds(30.0);  // the warning still stands: its bubble comes back
  EXPECT_EQ(depotBubbles().size(), 1u);
}

// The two shares lie on either side of 100 per cent: production beyond the shipping rate reads the
// second text, production just below it the first.
INSTANTIATE_TEST_SUITE_P(Percentages, WarningDialog,
                         testing::Values(WarningCase{"Full", 200.0, "ShippingDepotWarningText2"},
                                         WarningCase{"Near", 95.0, "ShippingDepotWarningText1"}),
                         [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
