// The research tab: its row maps, gain labels, tier headers, buy buttons, the hold-to-buy
// cadence and the two hints, in the launched game.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/EventManager.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/ResearchItemEventHandler.h"
#include "game/progression/ResearchItemRefs.h"
#include "game/progression/ResearchRefs.h"
#include "game/progression/ResearchViewController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIButtonResearchInactivity.h"
#include "game/ui/ViewController.h"
#include "support/ResearchModels.h"
#include "tests/game/progression/ResearchFixture.h"

namespace {

using VC = ResearchViewController;

class ResearchViewTest : public ResearchFixture {
 protected:
  TabViewController& Tabs() { return *Game().viewController->tabViewController; }
  VC& View() { return *Research().researchViewController; }
  ResearchRefs& Refs() { return *View().refs; }

  void OpenTab(bool epic = false) {
    Tabs().OpenTab(int(HUDTabButtons::Research), epic ? ViewObject(true) : ViewObject{});
    RunSeconds(0.3);
  }
  // The cell showing a research, as the list last drew it.
  ResearchItemRefs* Cell(int id, bool epic = false) {
    // Common and epic ids overlap, so each kind has its own map of drawn cells.
    auto& cells = epic ? View().epicResearchItemRefsDict : View().commonResearchItemRefsDict;
    auto found = cells.find(id);
    ResearchItemRefs* cell = found == cells.end() ? nullptr : found->second.Get();
    // A map entry can point to a cell that now carries another research, so the cell's own id has
    // to agree. A row that was not drawn, a dead handle and a reused cell all give null.
    return cell && cell->researchId == id ? cell : nullptr;
  }
  static bool Active(const engine::Handle<engine::GameObject>& o) { return o.Get() && o->activeSelf(); }
  // Grey is recognised by a red channel of exactly 0.5, a value that a float holds without
  // rounding, so the direct comparison works.
  static bool Greyed(const ResearchItemRefs& cell) { return cell.researchBtn->colors.normalColor.r == 0.5f; }
};

TEST_F(ResearchViewTest, TheCommonRowMapPutsAHeaderBeforeEachTier) {
  Launch();
  const auto& common = Research().commonResearchesDict;
  const auto& tiers = Research().commonResearchesUnlockTierDict;
  std::vector<int> expected;
  // No tier has the number -1, so the first row also gets its header.
  int tier = -1;
  for (const auto& [id, model] : common) {
    // A header is expected where the tier differs from the previous row's. This relies on the
    // table listing a tier's rows together; a tier split in two would give two headers.
    if (model->researchData->tierId != tier) expected.push_back(-1);
    tier = model->researchData->tierId;
    expected.push_back(id);
  }
  EXPECT_EQ(VC::BuildCommonRowMap(common, tiers), expected);
  // One header per tier: a tier without rows, or one split into several runs, would break this
  // sum.
  EXPECT_EQ(expected.size(), common.Size() + tiers.Size());

  // An id missing from the table ends the map there, logged.
  ResearchController::ModelTable gap;
  // Two rows with ids 1 and 3: the walk goes by consecutive ids, so it stops at 2 and never
  // reaches 3, although that row exists.
  gap.Set(1, Row(1, RESEARCH_TYPE::CloningCapacity, 1, {1}));
  gap.Set(3, Row(3, RESEARCH_TYPE::CloningCapacity, 1, {1}));
  // Launching may have logged already, and the count below must come from this one call.
  logged.clear();
  EXPECT_EQ(VC::BuildCommonRowMap(gap, tiers), (std::vector<int>{-1, 1}));
  EXPECT_EQ(Errors("ID not Found:2"), 1);
}

TEST_F(ResearchViewTest, TheEpicRowMapShowsTheShownRowsAndTwentyWithBaseBuilding) {
  ResearchController::ModelTable epic;
  // Ids 1 and 2 follow their showResearch flag, while 20 is tied to the second argument. The map
  // is built from the table alone, so no launch is needed.
  for (int id : {1, 2, 20}) epic.Set(id, Row(id, RESEARCH_TYPE::HoldButton, 1, {1}, 0, 10));
  epic.At(2)->researchData->showResearch = false;
  epic.At(1)->researchData->showResearch = true;
  epic.At(20)->researchData->showResearch = false;
  EXPECT_EQ(VC::BuildEpicRowMap(epic, false), (std::vector<int>{1}));
  // Row 20 appears although its own flag is false.
  EXPECT_EQ(VC::BuildEpicRowMap(epic, true), (std::vector<int>{1, 20}));
  // The reverse case: with its flag set but base building off, 20 stays out. For this id the
  // argument decides, not the flag.
  epic.At(20)->researchData->showResearch = true;
  EXPECT_EQ(VC::BuildEpicRowMap(epic, false), (std::vector<int>{1}));
}

TEST_F(ResearchViewTest, GainLabelsFollowTheKind) {
  struct Case {
    RESEARCH_TYPE type;
    float factor;
    int factorType;
    std::string label;
  };
  // Keys missing from the language table show as themselves.
  const std::vector<Case> cases = {
      {RESEARCH_TYPE::RunningBonus, 1, 1, "+1%/Sheep"},
      {RESEARCH_TYPE::MaxRunningBonus, 0.5f, 0, "+0.5 Max"},
      {RESEARCH_TYPE::AutoSheep, 50, 0, "+50/InternalCloningRateUnit"},
      {RESEARCH_TYPE::WoolShearingRateAndWoolValue, 5, 1, "+5% +5%"},
      {RESEARCH_TYPE::VideoDoubleTimer, 30, 0, "+30 TimeUnitMinute"},
      {RESEARCH_TYPE::SheepHouseAndSiloCostReductionMult, 5, 1, "-5%"},
      {RESEARCH_TYPE::VehicleCostReductionMult, 5, 1, "-5%"},
      {RESEARCH_TYPE::ResearchCostReductionMult, 5, 1, "-5%"},
      {RESEARCH_TYPE::CloningCapacity, 0.125f, 0, "+0.125"},
      {RESEARCH_TYPE::CloningCapacity, 2.25f, 0, "+2.25"},
      {RESEARCH_TYPE::CloningCapacity, 0, 0, ""},
  };
  Launch();
  for (const Case& c : cases) {
    auto model = Row(1, c.type, c.factor, {1});
    model->researchData->factorType = c.factorType;
    std::string label = VC::GainLabel(*model->researchData);
    // The language table may give the unit words; only the figures and signs are pinned.
    if (label.find('/') != std::string::npos) label = label.substr(0, label.find('/') + 1);
    std::string expected = c.label.find('/') != std::string::npos ? c.label.substr(0, c.label.find('/') + 1) : c.label;
    // These two kinds put a word after a space, so only the part before it counts: "+30
    // TimeUnitMinute" becomes "+30". The shearing label also has a space, but its second half is a
    // figure and is compared whole.
    if (c.type == RESEARCH_TYPE::MaxRunningBonus || c.type == RESEARCH_TYPE::VideoDoubleTimer) {
      label = label.substr(0, label.find(' '));
      expected = expected.substr(0, expected.find(' '));
    }
    EXPECT_EQ(label, expected) << int(c.type) << " " << c.factor;
  }
}

TEST_F(ResearchViewTest, TheTabFillsRowsCoversLockedTiersAndUnlocksByItsHeaders) {
  Launch();
  // Far more than the prices in play, so a grey button here can only come from a locked tier.
  Currencies().totalCash = 1e12;
  OpenTab();
  ResearchItemRefs* second = Cell(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->upgradeBtn->Name(), "CommonResearchBuy2");
  EXPECT_EQ(second->level->text(), "x0");
  EXPECT_FALSE(Greyed(*second));
  // Research 4 opens tier 2, which needs 5 researches: covered, its button inactive.
  ResearchItemRefs* fourth = Cell(4);
  ASSERT_NE(fourth, nullptr);
  EXPECT_TRUE(Active(fourth->tierDisablerObj));
  EXPECT_TRUE(Greyed(*fourth));
  auto tierHeader = View().commonResearchTierItemRefsDict.find(2);
  ASSERT_NE(tierHeader, View().commonResearchTierItemRefsDict.end());
  // The text shows purchases made so far over purchases needed.
  EXPECT_EQ(tierHeader->second->nextTierUnlockCountText->text(), "0 / 5");

  // Five purchases: the refreshed header unlocks tier 2 and uncovers its rows.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Research().UpgradeCommonResearch(1 + i % 3));
  EXPECT_EQ(Research().lastUnlockedTier, 2);
  // The same cell pointer is read again without reopening the tab, so the purchase itself must
  // have refreshed the drawn row.
  EXPECT_FALSE(Active(fourth->tierDisablerObj));
  EXPECT_FALSE(Greyed(*fourth));
  EXPECT_FALSE(Active(tierHeader->second->nextTierUnlockObj));

  // Closing the tab after a visit with purchases grows nothing yet (tier 2 keeps level 1)
  // and reports the visit once.
  Tabs().CloseTab();
  RunSeconds(0.5);
  // The counter of purchases made during the visit is back at zero once the tab has closed.
  EXPECT_EQ(Research().commonResearchAnalytics, 0);
  EXPECT_EQ(Research().researchBuildingLevel, 1);
}

TEST_F(ResearchViewTest, ABuyButtonIsActiveOnlyWhenTheCashCoversTheChargedPrice) {
  Launch();
  // The amount lies between the raw and the charged price, so a check against the raw 33.8 would
  // wrongly enable the button.
  Currencies().totalCash = 33.9;  // research 2's first price is 33.8, charged 34
  OpenTab();
  ResearchItemRefs* cell = Cell(2);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(Greyed(*cell));
  EXPECT_EQ(cell->researchButtonPriceText->text(), "34") << "the label rounds the unrounded price";
  Currencies().totalCash = 34;
  // The cash field was set directly, so the rows are refreshed by hand before the button is read
  // again.
  View().RefreshAllCommonRows();
  EXPECT_FALSE(Greyed(*cell));
}

TEST_F(ResearchViewTest, HoldingABuyButtonBuysAtAQuickeningPaceUntilTheCashRunsOut) {
  Launch();
  // Research 1 costs 25, 40, 64, 102, 164, 262, 419, 671: cash for eight levels.
  Currencies().totalCash = 25 + 40 + 64 + 102 + 164 + 262 + 419 + 671;
  OpenTab();
  ResearchItemRefs* cell = Cell(1);
  ASSERT_NE(cell, nullptr);
  auto* handler = cell->upgradeBtn->GetComponent<ResearchItemEventHandler>();
  ASSERT_NE(handler, nullptr);
  std::vector<double> bought;
  // An empty component, needed only because the subscription is bound to a component's lifetime
  // token.
  struct Listener : engine::Component {};
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  // Game time is noted at each purchase event, which gives the moments whose gaps are checked
  // below.
  MissionEvents::XResearchesEvent.Subscribe([&](double) { bought.push_back(engine::Time::GameTime()); },
                                            listener->LifetimeToken());
  engine::ui::PointerEventData press;
  handler->OnPointerDown(press);
  const double start = engine::Time::GameTime();
  // A power of two is exact in binary, so adding up 512 frames brings no rounding drift into the
  // measured times. They cover two seconds, while the seven expected gaps add up to 0.98.
  const double dt = 1.0 / 256.0;
  for (int i = 0; i < 512; ++i) Frames().RunFrame(dt);
  ASSERT_EQ(bought.size(), 8u) << "the eighth level empties the cash";
  // Each wait is 0.02 seconds shorter than the one before. Eight purchases have seven gaps between
  // them.
  const std::vector<double> intervals = {0.2, 0.18, 0.16, 0.14, 0.12, 0.10, 0.08};
  double last = start;
  for (std::size_t i = 0; i < bought.size(); ++i) {
    if (i > 0) {
      // A purchase can only fall on a frame, so it may miss its ideal moment by up to one frame;
      // the tiny extra absorbs floating-point error.
      EXPECT_NEAR(bought[i] - last, intervals[i - 1], dt + 1e-9) << "repeat " << i;
    }
    last = bought[i];
  }
  EXPECT_EQ(Common(1).currentUpgradeLevel, 8);
  EXPECT_TRUE(Greyed(*cell)) << "out of cash the button greys";
  EXPECT_FALSE(handler->playLastNegative) << "the final refusal has played";
  // The button is held until here, so it was the empty purse and not a release that ended the
  // buying.
  handler->OnPointerUp(press);
  EXPECT_FALSE(handler->pressed);
}

TEST_F(ResearchViewTest, EpicPricesShowTheLiveOpsMultiplierAndFree) {
  Launch();
  Research().epicResearchPriceMultiplier = 2;
  // Fifteen covers the listed price of 10 but not the doubled 20, so the grey button proves that
  // the multiplier counts for affordability as well as for the label.
  Currencies().goldenWool = 15;
  // The second row costs 0, which stays 0 when multiplied and is shown as the word for free.
  test_support::SetResearch(Research().epicResearchesDict,
                            {Row(1, RESEARCH_TYPE::HoldButton, 1, {10}, 0, 10), Row(2, RESEARCH_TYPE::HoldButton, 1, {0}, 0, 10)});
  // Rows with ids 1 and 2 enter the epic map only with this flag set.
  for (int id : {1, 2}) Research().epicResearchesDict.At(id)->researchData->showResearch = true;
  // The table was replaced behind the view's back, so the view is told before the tab opens that
  // its rows must be loaded again.
  View().MarkForReload();
  OpenTab(true);
  ResearchItemRefs* priced = Cell(1, true);
  ResearchItemRefs* free = Cell(2, true);
  ASSERT_NE(priced, nullptr);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(priced->researchButtonPriceText->text(), "20");
  // Epic rows show their state in the image's colour, so Greyed, which reads the button's colour
  // block, is not used here.
  EXPECT_EQ(priced->researchBtnImage->color().r, 0.5f) << "grey with 15 golden wool";
  EXPECT_EQ(free->researchButtonPriceText->text(), Language::Instance()->GetText("Free"));
  Currencies().goldenWool = 0;
  View().RefreshAllEpicRows();
  EXPECT_NE(free->researchBtnImage->color().r, 0.5f) << "a free research stays active";
}

TEST_F(ResearchViewTest, TheHintsCloseIntoTheResearchTab) {
  Launch();
  ViewController& views = *Game().viewController;
  // The tutorial's hint, from its bubble: closed, it leaves the list and opens the tab.
  EventManager::DoFireResearchNotificationEvent();
  NotificationController& notifications = *Game().notificationController;
  ASSERT_EQ(notifications.notificationList().size(), 1u);
  // The list's own entry is passed as the view's model, as the bubble would do, so closing the
  // view can take that entry off the list.
  views.CreateNotificationView(ViewController::GetNotificationViewModel(
      NotificationViewType::ResearchNotificationView, notifications.notificationList().front(), {}, ViewTransition::NotificationView));
  RunSeconds(0.5);
  ASSERT_TRUE(views.NotificationViewShown());
  engine::GameObject* ok = engine::GameObject::Find("ResearchHintOK");
  ASSERT_NE(ok, nullptr);
  ok->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  EXPECT_FALSE(views.AnyViewShown());
  EXPECT_TRUE(notifications.notificationList().empty());
  EXPECT_TRUE(Tabs().IsTabPanelOpen());
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::ResearchesNewView);
  // The tab is closed again so that the second half starts with no panel open and the epic page
  // can only come from the second hint.
  Tabs().CloseTab();
  RunSeconds(0.5);

  // The epic hint opens the epic page with the first drawn epic row's button pulsing.
  views.CreateNotificationView(ViewController::GetNotificationViewModel(NotificationViewType::EpicResearchNotificationView,
                                                                        ViewObject{}, {}, ViewTransition::NotificationView));
  RunSeconds(0.5);
  engine::GameObject::Find("EpicResearchHintOK")->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  EXPECT_FALSE(views.AnyViewShown());
  EXPECT_TRUE(Active(Refs().epicResearchesTab));
  // The request to animate is used up by the row that takes it, so later rows do not pulse too.
  EXPECT_FALSE(Research().AnimateEpicResearchButton()) << "taken by the first epic row drawn";
  EXPECT_TRUE(View().animateButtonSequence.IsActive());
  Currencies().goldenWool = 100;
  ASSERT_TRUE(Research().UpgradeEpicResearch(1));
  EXPECT_FALSE(View().animateButtonSequence.IsActive()) << "a purchase stops the pulse";
}

TEST_F(ResearchViewTest, TheResearchButtonHopsOnlyWhileACommonResearchCanBeBought) {
  Launch();
  engine::GameObject* button = engine::GameObject::Find("Research");
  ASSERT_NE(button, nullptr);
  auto* hop = button->GetComponent<UIButtonResearchInactivity>();
  ASSERT_NE(hop, nullptr);
  // Cash of 24 and then 26 brackets the cheapest price of 25.
  Currencies().totalCash = 24;
  EXPECT_FALSE(hop->CanPlayAnimation()) << "the cheapest research costs 25";
  Currencies().totalCash = 26;
  EXPECT_TRUE(hop->CanPlayAnimation());
  // Every research is raised to its last level while the cash stays at 26, so only the missing
  // upgrades can hold the button still.
  for (const auto& [id, model] : Research().commonResearchesDict)
    model->currentUpgradeLevel = int(model->researchData->totalUpgrades);
  EXPECT_FALSE(hop->CanPlayAnimation()) << "all at their top";
}

}  // namespace
