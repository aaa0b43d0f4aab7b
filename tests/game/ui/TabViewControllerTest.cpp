/*
 * Exercises the bottom tab panel: which page it shows, how high it sits, and the stack of opened
 * pages that its close button and the back key walk down. Most tests open a tab, perhaps a sub-tab
 * on top, let the slides settle, then compare the stack, the visible page and the close icon. A
 * stack of one page closes the panel on the next step back; a deeper one returns to the page
 * below. Other tests cover how the panel and the ordinary view stack shut each other out, and the
 * sounds, analytics events and camera changes that go with it. Tests with several rows either
 * restart the scene or hide the panel between them.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/offers/EasterController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/HUDNewViewContainer.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/InfoViewModel.h"
#include "game/ui/Language.h"
#include "tests/game/ui/TabsFixture.h"
#include "tests/support/CameraProbe.h"

namespace {

using History = std::vector<HudView>;

// The members are public because the setup lambdas in the refusals test reach them through a
// reference to this class. Each TEST_F is a derived class, and protected access does not work
// through a base reference.
class TabViewControllerTest : public TabsFixture {
 public:
  void SetUp() override {
    TabsFixture::SetUp();
    for (const char* name : {"StatsView", "RateUsView", "NewsView"}) UseProbe(name);
  }
  void OpenTab(HUDTabButtons button, ViewObject init = {}) { tabs->OpenTab(int(button), init); }
  std::shared_ptr<ViewModel> OpenDialog() {
    return OpenNote(NotificationViewType::DialogView,
                    ViewObject(std::make_shared<InfoViewModel>("Title", "Text", InfoMessageType::Log)));
  }
  // Reads the page's own flag, so the answer does not depend on whether its parents are active.
  bool Active(HudView view) { return Page(view)->gameObject()->activeSelf(); }
};

TEST_F(TabViewControllerTest, TheCloseButtonStepsBackThenClosesThePanel) {
  // Armed before the tab opens, so it spans the whole visit: the camera must not be restored by
  // the step back to the menu, only by the step that closes the panel.
  CameraProbe camera;
  camera.Arm();
  OpenTab(HUDTabButtons::Menu);
  tabs->OpenSubTab(HudView::SettingsNewView, HUDTabButtons::Menu);
  Settle();
  EXPECT_EQ(tabs->openedViewsStack, (History{HudView::MainMenuNewView, HudView::SettingsNewView}));
  EXPECT_NEAR(CloseIconZ(), 270.0f, 0.5f);  // the back arrow: the icon's down arrow points left
  // Turning (0, -1) by 270 degrees gives (sin 270, -cos 270) = (-1, 0), which points left. This
  // catches a turn in the wrong direction, which would point the arrow right.
  EXPECT_LT((tabs->closeIcon->localRotation() * glm::vec3(0.0f, -1.0f, 0.0f)).x, -0.99f);
  EXPECT_EQ(Shown(), Page(HudView::SettingsNewView));
  EXPECT_FALSE(Active(HudView::MainMenuNewView));

  tabs->CloseTab();
  Settle();
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::MainMenuNewView});
  EXPECT_EQ(Shown(), Page(HudView::MainMenuNewView));
  EXPECT_FALSE(Active(HudView::SettingsNewView));
  EXPECT_NEAR(CloseIconZ(), 0.0f, 0.5f);  // a close arrow again
  EXPECT_TRUE(tabs->IsTabPanelOpen());
  EXPECT_EQ(tabs->currentTabIndex, int(HUDTabButtons::Menu));
  EXPECT_FALSE(camera.Restored());

  // Counted after the first step back, so the comparison further down covers the last step alone.
  const int closeSounds = Sounds("MenuClose");
  tabs->CloseTab();
  Settle();
  EXPECT_FALSE(tabs->IsTabPanelOpen());
  EXPECT_TRUE(tabs->openedViewsStack.empty());
  // -1 stands for no tab selected.
  EXPECT_EQ(tabs->currentTabIndex, -1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(Active(HudView::MainMenuNewView));
  EXPECT_EQ(Sounds("MenuClose"), closeSounds);  // no close sound on the last step back
  EXPECT_TRUE(camera.Restored());
}

TEST_F(TabViewControllerTest, PressingTheOpenTabAgainReturnsToItsFirstPage) {
  OpenTab(HUDTabButtons::Menu);
  tabs->OpenSubTab(HudView::SettingsNewView, HUDTabButtons::Menu);
  Settle();
  OpenTab(HUDTabButtons::Menu);
  Settle();
  // The second press neither closes the panel nor adds a page: the stack of menu and settings is
  // cut back to the menu alone.
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::MainMenuNewView});
  EXPECT_EQ(Shown(), Page(HudView::MainMenuNewView));
  EXPECT_TRUE(tabs->IsTabPanelOpen());

  // Another tab's button switches pages and keeps the panel up.
  OpenTab(HUDTabButtons::Research);
  Settle();
  // Changing tabs replaces the stack. If the menu were still beneath, the close button would step
  // back into another tab's page.
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::ResearchesNewView});
  EXPECT_EQ(tabs->currentTabIndex, int(HUDTabButtons::Research));
  EXPECT_FALSE(Active(HudView::MainMenuNewView));
  EXPECT_TRUE(Active(HudView::ResearchesNewView));
}

TEST_F(TabViewControllerTest, ThePanelRisesPerTabAndTheSelectedButtonShowsItsActiveIcon) {
  // The y value is where the panel rests once the slide is over, and large is set for the shop
  // only.
  struct Row {
    HUDTabButtons button;
    float y;
    HudView page;
    bool large;
  };
  const Row rows[] = {
      {HUDTabButtons::Research, 0.0f, HudView::ResearchesNewView, false},
      {HUDTabButtons::Boost, 0.0f, HudView::BoostsNewView, false},
      {HUDTabButtons::Mission, 0.0f, HudView::MissionsNewView, false},
      {HUDTabButtons::Shop, 0.0f, HudView::ShopNewView, true},
      {HUDTabButtons::TrophyCabnet, 0.0f, HudView::TrophyCabnet, false},
      {HUDTabButtons::KittyBank, 165.0f, HudView::OrbBankView, false},
      {HUDTabButtons::Build, 0.0f, HudView::BuildView, false},
  };
  const float hidden = PanelY();
  // The resting place of the closed panel is -858, below each height in the table. It is kept in a
  // variable because the panel must come back to exactly this place after each tab.
  EXPECT_NEAR(hidden, -1.3f * 660.0f, 0.5f);
  EXPECT_FALSE(tabs->IsTabPanelOpen());
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(HUDTabButtonsName(row.button)));
    OpenTab(row.button);
    Settle();
    EXPECT_NEAR(PanelY(), row.y, 0.01f);
    EXPECT_EQ(Shown(), Page(row.page));
    EXPECT_EQ(tabs->IsLargeTabPanelOpen(), row.large);
    for (int j = 0; j < kHUDTabButtonsCount; ++j)
      EXPECT_EQ(tabs->btnIcons[j]->sprite(), engine::ui::Sprites::Find(tabs_scene::BottomIconSprite(j, j == int(row.button))))
          << "button " << j;
    // The panel is closed between rows, so each tab is measured rising from the hidden position.
    // Afterwards none of the buttons may keep its active icon.
    tabs->HideTab(false);
    Settle();
    EXPECT_NEAR(PanelY(), hidden, 0.01f);
    for (int j = 0; j < kHUDTabButtonsCount; ++j)
      EXPECT_EQ(tabs->btnIcons[j]->sprite(), engine::ui::Sprites::Find(tabs_scene::BottomIconSprite(j, false)));
  }
}

TEST_F(TabViewControllerTest, ThePanelClosingSlideGivesWayToATabOpenedDuringIt) {
  OpenTab(HUDTabButtons::Menu);
  Settle();
  tabs->HideTab(false);
  // One frame leaves the closing slide under way. If it were not dropped when the next tab opens,
  // it would go on pulling the panel down, or its end would hide the new page.
  Frame();
  OpenTab(HUDTabButtons::Research);
  Settle();
  EXPECT_NEAR(PanelY(), 0.0f, 0.01f);
  EXPECT_EQ(Shown(), Page(HudView::ResearchesNewView));
}

TEST_F(TabViewControllerTest, RefusalsLeaveThePanelAsItWas) {
  // The two ways in are judged apart because they differ in one row: with the HUD switched off the
  // tab buttons are refused, yet a sub-tab opened from code still comes up.
  struct Row {
    const char* name;
    std::function<void(TabViewControllerTest&)> setup;
    bool openTabRefused, openSubTabRefused;
  };
  const std::vector<Row> rows = {
      {"an ordinary view", [](auto& t) { t.Open(View::StatsView); }, true, true},
      {"a notification view", [](auto& t) { t.OpenNote(NotificationViewType::NewsView); }, true, true},
      {"the dialog", [](auto& t) { t.OpenDialog(); }, true, true},
      {"the Easter card", [](auto& t) { t.OpenEasterCard(); }, true, true},
      {"the HUD switched off", [](auto& t) { t.tabs->DisableHud(); }, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh scene for each row, so a view or a switched-off HUD from one row cannot cause the
    // refusal seen in the next.
    Restart();
    row.setup(*this);
    Settle();
    OpenTab(HUDTabButtons::Research);
    Settle();
    EXPECT_EQ(tabs->IsTabPanelOpen(), !row.openTabRefused);
    EXPECT_EQ(tabs->openedViewsStack.empty(), row.openTabRefused);
    // Closes whatever the first half managed to open. Otherwise the sub-tab would be added to a
    // panel already up, and the checks below would not show what it does from a closed one.
    tabs->HideTab(false);
    Settle();

    tabs->OpenSubTab(HudView::StatsNewView, HUDTabButtons::Menu);
    Settle();
    EXPECT_EQ(tabs->IsTabPanelOpen(), !row.openSubTabRefused);
    EXPECT_EQ(tabs->openedViewsStack.empty(), row.openSubTabRefused);
    EXPECT_EQ(Shown() == nullptr, row.openSubTabRefused);
  }
}

TEST_F(TabViewControllerTest, TheSpinWheelHoldsTheBlockerAndRefusesOtherViews) {
  OpenTab(HUDTabButtons::Boost);
  tabs->OpenSubTab(HudView::SpinWheelView, HUDTabButtons::Boost);
  Settle();
  EXPECT_TRUE(BlockerActive());
  EXPECT_TRUE(tabs->IsSpinViewPanelOpen());
  // The wheel lives in the tab panel, yet it counts as a shown view here. The two calls that
  // follow must therefore be refused and return null.
  EXPECT_TRUE(controller->AnyViewShown());
  EXPECT_EQ(Open(View::RateUsView), nullptr);
  EXPECT_EQ(OpenNote(NotificationViewType::NewsView), nullptr);
  // Nothing else opens in the panel while the wheel is in it, tab buttons included.
  tabs->OpenSubTab(HudView::ShopNewView, HUDTabButtons::Shop);
  OpenTab(HUDTabButtons::Research);
  EXPECT_EQ(tabs->openedViewsStack, (History{HudView::BoostsNewView, HudView::SpinWheelView}));

  tabs->CloseTab();  // back to the boosts page: the blocker goes, views may open again
  Settle();
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::BoostsNewView});
  EXPECT_FALSE(BlockerActive());
  EXPECT_FALSE(controller->AnyViewShown());
  // The same request that was refused under the wheel now succeeds, which shows that the refusal
  // came from the wheel and not from the view.
  EXPECT_NE(Open(View::RateUsView), nullptr);
  Settle();
  EXPECT_FALSE(tabs->IsTabPanelOpen());  // the view closed the panel
}

TEST_F(TabViewControllerTest, EveryViewTheStackOpensClosesThePanel) {
  struct Row {
    const char* name;
    bool panelOpen;
    int closeSounds;
  };
  // With the panel closed already the close still plays its sound and restores the camera.
  for (const Row row : {Row{"panel closed", false, 1}, Row{"panel open", true, 0}}) {
    SCOPED_TRACE(row.name);
    Restart();
    if (row.panelOpen) OpenTab(HUDTabButtons::Menu);
    Settle();
    // Cleared once the tab has settled, so sounds from opening the panel are not counted. The
    // camera is armed after this for the same reason: only the effect of opening the view is
    // measured.
    audio->ClearRecords();
    CameraProbe camera;
    camera.Arm();
    ASSERT_NE(Open(View::StatsView), nullptr);
    Settle();
    EXPECT_FALSE(tabs->IsTabPanelOpen());
    EXPECT_EQ(Sounds("MenuClose"), row.closeSounds);
    EXPECT_TRUE(camera.Restored());
    EXPECT_TRUE(BlockerActive());  // the stack shows its blocker again
  }
  // The dialog leaves the panel open.
  Restart();
  // The dialog is the exception: it opens over the panel and leaves the page stack untouched,
  // where the stats view above closed the panel.
  OpenTab(HUDTabButtons::Menu);
  Settle();
  ASSERT_NE(OpenDialog(), nullptr);
  Settle();
  EXPECT_TRUE(tabs->IsTabPanelOpen());
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::MainMenuNewView});
}

TEST_F(TabViewControllerTest, TheBackKeyClosesTheDialogThenStepsThroughThePanel) {
  Game().gameLoaded = true;
  OpenTab(HUDTabButtons::Menu);
  tabs->OpenSubTab(HudView::SettingsNewView, HUDTabButtons::Menu);
  Settle();
  ASSERT_NE(OpenDialog(), nullptr);
  Settle();

  struct Step {
    bool dialog;
    History history;
    bool panelOpen;
  };
  // Each press undoes one layer. The first takes the dialog and leaves both pages, the second
  // drops settings, and the third drops the menu and closes the panel.
  const Step steps[] = {
      {false, {HudView::MainMenuNewView, HudView::SettingsNewView}, true},  // the dialog first
      {false, {HudView::MainMenuNewView}, true},
      {false, {}, false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    PressKey(engine::Key::Escape);
    Settle();
    EXPECT_EQ(controller->NotificationViewShown(), steps[i].dialog);
    EXPECT_EQ(tabs->openedViewsStack, steps[i].history);
    EXPECT_EQ(tabs->IsTabPanelOpen(), steps[i].panelOpen);
    // The quit prompt must stay away as long as a press still had something to close, including
    // the press that closes the panel.
    EXPECT_FALSE(controller->ViewShown(View::GameQuitMessageView));
  }
  PressKey(engine::Key::Escape);  // nothing left to close: the quit prompt
  EXPECT_TRUE(controller->ViewShown(View::GameQuitMessageView));
}

TEST_F(TabViewControllerTest, TabButtonsSendTheirScreenEventTwicePerOpening) {
  struct Row {
    HUDTabButtons button;
    const char* event;
    int count;
  };
  const Row rows[] = {
      {HUDTabButtons::Research, "UI_Research_Regular", 2}, {HUDTabButtons::Boost, "UI_Boost", 2},
      {HUDTabButtons::Mission, "UI_Mission", 2},           {HUDTabButtons::Menu, "UI_Main_Menu", 2},
      {HUDTabButtons::Shop, "UI_Market", 2},               {HUDTabButtons::TrophyCabnet, "UI_Trophy", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    analytics->events.clear();
    // A button can be inactive at the start, as the trophy button is until all missions are done,
    // so it is switched on before the press. The children are ordered like the enum, which lets
    // the button value serve as the index.
    tabs->btnsContainer->GetChild(std::size_t(row.button))->gameObject()->SetActive(true);
    tabs->btnsContainer->GetChild(std::size_t(row.button))->gameObject()->GetComponent<engine::ui::Button>()->Press();
    // The exact count also guards the check below, since all_of would pass on an empty list.
    EXPECT_EQ(ScreenEvents(row.event), row.count);
    // Nothing else (the tab's event also reaches Firebase, under its own name).
    EXPECT_TRUE(std::all_of(analytics->events.begin(), analytics->events.end(),
                            [&](const AnalyticsEvent& e) { return e.name == row.event; }));
    tabs->HideTab(false);
    Settle();
  }
  // The build tab and a sub-tab send none.
  analytics->events.clear();
  // These go through the same calls without a button press. The list is read straight afterwards,
  // so it covers what the calls themselves send.
  OpenTab(HUDTabButtons::Build);
  tabs->HideTab(false);
  tabs->OpenSubTab(HudView::ShopNewView, HUDTabButtons::Menu);
  EXPECT_TRUE(analytics->events.empty());
}

TEST_F(TabViewControllerTest, TheBuildPageOpensOnItsSubTabAndStepsBackFromASubPage) {
  // The 2 travels as the init value and picks the build page's own sub-tab, here the third.
  tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(2));
  Settle();
  auto* build = dynamic_cast<BuildViewController*>(Page(HudView::BuildView));
  ASSERT_NE(build, nullptr);
  auto pageActive = [&](int i) { return build->viewsContainer->GetChild(i)->gameObject()->activeSelf(); };
  auto subPageActive = [&](int i) { return build->subViewsContainer->GetChild(i)->gameObject()->activeSelf(); };
  EXPECT_EQ(build->currentViewIndex, 2);
  EXPECT_TRUE(pageActive(2));
  EXPECT_FALSE(pageActive(0) || pageActive(1));
  for (int i = 0; i < 3; ++i) {
    auto* rect = static_cast<engine::ui::RectTransform*>(build->buttons[i]->transform());
    // The selected sub-tab button stands 10 taller than the normal height and the other two keep
    // it, so exactly one looks raised.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, build->normalHeight.y + (i == 2 ? 10.0f : 0.0f));
    EXPECT_EQ(build->buttonIcons[i]->sprite(), engine::ui::Sprites::Find(tabs_scene::BuildIconSprite(i, i == 2)));
  }
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::BuildView});
  EXPECT_EQ(tabs->currentTabIndex, int(HUDTabButtons::Build));

  // A sub-tab button switches pages with a slide.
  build->buttonsContainer->GetChild(0)->gameObject()->GetComponent<engine::ui::Button>()->Press();
  Settle();
  EXPECT_TRUE(pageActive(0));
  EXPECT_FALSE(pageActive(2));
  EXPECT_NEAR(build->viewsContainer->GetChild(0)->localPosition().x, 0.0f, 0.01f);

  // The page's sub-page steps back to the page, then the panel closes.
  build->ShowSubView(ViewObject{});
  Settle();
  EXPECT_TRUE(subPageActive(0));
  EXPECT_FALSE(pageActive(0));
  // The sub-page is pushed under the same HudView as its page, so the build view is in the stack
  // twice. That second entry is what lets the close button return to the page instead of closing
  // the panel, and it turns the icon into a back arrow.
  EXPECT_EQ(tabs->openedViewsStack, (History{HudView::BuildView, HudView::BuildView}));
  EXPECT_NEAR(CloseIconZ(), 270.0f, 0.5f);
  tabs->CloseTab();
  Settle();
  EXPECT_TRUE(pageActive(0));
  EXPECT_FALSE(subPageActive(0));
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::BuildView});
  EXPECT_NEAR(CloseIconZ(), 0.0f, 0.5f);
  tabs->CloseTab();
  Settle();
  EXPECT_FALSE(tabs->IsTabPanelOpen());

  // Opened without a page, it keeps the last one.
  OpenTab(HUDTabButtons::Build);
  Settle();
  // Page 0 was the last one used, through the sub-tab button. Falling back to the page of the
  // first opening would give 2.
  EXPECT_EQ(build->currentViewIndex, 0);
  EXPECT_TRUE(pageActive(0));
}

TEST_F(TabViewControllerTest, TheLoadBuildsAndOpensEveryViewOnceAndLeavesNoHistory) {
  controller->InitializeNewHud();
  Frames().Advance(2.0, 30);
  NewHudViewsController& hud = HudViews();
  ASSERT_NE(hud.hudNewViewContainer, nullptr);
  // One built view for each value of the enum, which is why the loop below may cast each index to
  // a HudView.
  EXPECT_EQ(hud.hudNewViewContainer->hudViewObjects.size(), std::size_t(kHudViewCount));
  for (int i = 0; i < kHudViewCount; ++i) {
    const HudView view = HudView(i);
    SCOPED_TRACE(std::string(HudViewName(view)));
    BaseView* built = hud.GetViewObjectFor(view);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->transform()->parent(), hud.transform());
    // Loading opens each view once, but all of them must be hidden again afterwards, or a page
    // would already be active before the player opens a tab.
    EXPECT_FALSE(built->gameObject()->activeSelf());
    if (auto* standIn = dynamic_cast<HudStandInView*>(built)) {
      EXPECT_EQ(standIn->opens, 1);
    }
  }
  EXPECT_EQ(hud.screenSize, glm::vec2(740.0f, 960.0f));
  // The build page's first opening at load does not leave it in the closed panel's history:
  // a page opened straight under a tab closes the panel on its first step back.
  EXPECT_TRUE(tabs->openedViewsStack.empty());
  tabs->OpenSubTab(HudView::LevelProgressionNewView, HUDTabButtons::Menu);
  Settle();
  // A build page left over from loading would show up here as a first entry, and the step back
  // below would go to it instead of closing the panel.
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::LevelProgressionNewView});
  tabs->CloseTab();
  Settle();
  EXPECT_FALSE(tabs->IsTabPanelOpen());
}

TEST_F(TabViewControllerTest, SwitchingViewsSlidesTheOldOneOutAndTheNewOneIn) {
  OpenTab(HUDTabButtons::Menu);
  Settle();
  BaseView* menu = Page(HudView::MainMenuNewView);
  EXPECT_NEAR(menu->transform()->localPosition().x, 0.0f, 0.01f);  // the first view arrives in place
  tabs->OpenSubTab(HudView::StatsNewView, HUDTabButtons::Menu);
  BaseView* stats = Page(HudView::StatsNewView);
  // Read before any time passes, so this is the starting place: one screen width of 740 to the
  // left.
  EXPECT_NEAR(stats->transform()->localPosition().x, -740.0f, 0.01f);
  Settle();
  EXPECT_NEAR(stats->transform()->localPosition().x, 0.0f, 0.01f);
  // Both views move right. The new one goes from -740 to 0, while the old one leaves from 0 and
  // ends at 1480, two widths away, where it is switched off.
  EXPECT_NEAR(menu->transform()->localPosition().x, 2.0f * 740.0f, 0.01f);
  EXPECT_FALSE(menu->gameObject()->activeSelf());

  // Each view shown plays the menu-open sound.
  audio->ClearRecords();
  tabs->CloseTab();
  // Stepping back shows the menu again, so it counts as a view shown and plays the opening sound
  // at once, before the slide ends.
  EXPECT_EQ(Sounds("MenuOpen"), 1);
  Settle();
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  EXPECT_NEAR(menu->transform()->localPosition().x, 0.0f, 0.01f);
}

TEST_F(TabViewControllerTest, AllMissionsDoneBringsInTheTrophyButton) {
  struct Row {
    const char* name;
    bool initialized;
    float trophyYAtOnce;
  };
  for (const Row row : {Row{"first time: it rises into place", false, -100.0f}, Row{"known: shown at once", true, 0.0f}}) {
    SCOPED_TRACE(row.name);
    Restart();
    // Has to be stored before the event is raised, because it decides whether the button rises
    // from -100 or stands at 0 straight away.
    if (row.initialized) DatabaseManager::SetBool("IsTrophyCabnetInitialized", true);
    int started = 0;
    TrophyCabnetEvents::StartTrophyCabnet.Subscribe([&started] { ++started; });
    engine::GameObject* trophy = tabs->TrophyCabnet.Get();
    engine::GameObject* mission = tabs->Mission.Get();
    ASSERT_FALSE(trophy->activeSelf());
    MissionEvents::AllMissionCompleted.Raise();
    EXPECT_TRUE(trophy->activeSelf());
    EXPECT_FALSE(mission->activeSelf());
    // The start event goes out exactly once in both rows, whether or not the trophy button was
    // known before.
    EXPECT_EQ(started, 1);
    Frame();
    // After a single frame the rise has hardly begun, so the first row is still within half a unit
    // of -100.
    EXPECT_NEAR(trophy->transform()->localPosition().y, row.trophyYAtOnce, 0.5f);
    Frames().Advance(1.5, 30);
    EXPECT_NEAR(trophy->transform()->localPosition().y, 0.0f, 0.01f);
    // The trophy button takes over the place of the mission button, which has just been hidden.
    EXPECT_NEAR(trophy->transform()->localPosition().x, mission->transform()->localPosition().x, 0.01f);
    // The handler holds a reference to the counter, a local of this pass. Left subscribed, it
    // would write to a dead variable when the event is next raised.
    TrophyCabnetEvents::StartTrophyCabnet.Clear();
  }
}

TEST_F(TabViewControllerTest, AStandInViewsCloseButtonStepsBack) {
  OpenTab(HUDTabButtons::Menu);
  tabs->OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu);
  Settle();
  auto* prestige = dynamic_cast<HudStandInView*>(Page(HudView::PrestigeNewView));
  ASSERT_NE(prestige, nullptr);
  // The title goes through the language table, so the expected text is looked up by the same key
  // and not written out here.
  EXPECT_EQ(prestige->titleText->text(), Language::Instance()->GetText("Prestige"));
  engine::ui::Button* close = nullptr;
  // Found by name among all buttons below the view, so the test does not depend on where the close
  // button sits in it.
  for (auto* button : prestige->gameObject()->GetComponentsInChildren<engine::ui::Button>())
    if (button->gameObject()->Name() == "CloseButton") close = button;
  ASSERT_NE(close, nullptr);
  close->Press();
  Settle();
  EXPECT_EQ(tabs->openedViewsStack, History{HudView::MainMenuNewView});
  // By now the menu is on show and not this view. OnClose still takes one step back in the panel,
  // and as the menu was the last page, the panel closes.
  prestige->OnClose();  // the back key's path is the same
  Settle();
  EXPECT_FALSE(tabs->IsTabPanelOpen());
}

}  // namespace
