/*
 * Drives the settings page through its buttons and handlers and checks what it leaves in the
 * store, in the game's debug flags and in its own texts. Opening the page is the central step: it
 * reads the stored sounds, language and player id, restarts the count of effect toggles and
 * replaces the sign-in refresh. Tests therefore set up their state first and open the page
 * afterwards, and open it again where they need a new opening. Rows that need a fresh game call
 * Restart, which makes earlier view pointers useless.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/Utility.h"
#include "game/ui/Language.h"
#include "game/ui/SettingsView.h"
#include "tests/game/ui/MenuPagesFixture.h"

namespace {

class SettingsViewTest : public MenuPagesFixture {
 public:
  SettingsView* Settings() { return Page<SettingsView>("SettingsNewView"); }
  // A missing key reads as 1, so a sound that was never switched counts as on.
  static int Stored(std::string_view key) { return DatabaseManager::GetInt(key, 1); }
  // Matches the whole message, not a part of it, among the lines the fixture has collected.
  bool Logged(const std::string& line) const {
    for (const auto& l : logged)
      if (l.message == line) return true;
    return false;
  }
};

TEST_F(SettingsViewTest, EachToggleSwitchesTheStoredSoundAndItsOverlayAndTheNextOpeningShowsIt) {
  // The overlay is a pointer to a member, because the view it belongs to is created only after the
  // row's Restart.
  struct Row {
    const char* button;
    std::string_view key;
    engine::Handle<engine::GameObject> SettingsView::*overlay;
  };
  for (const Row row : {Row{"MusicButton", Constants::MusicKey, &SettingsView::disableMusicOverlay},
                        Row{"SFXButton", Constants::SFXKey, &SettingsView::disableSFXOverlay}}) {
    SCOPED_TRACE(row.button);
    Restart();
    SettingsView* view = Settings();
    ASSERT_NE(view, nullptr);
    engine::GameObject* overlay = (view->*row.overlay).Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeSelf());  // nothing stored: on

    Press(view, row.button);
    EXPECT_EQ(Stored(row.key), 0);
    EXPECT_TRUE(overlay->activeSelf());
    Settings();  // reopened: the overlay follows the store
    EXPECT_TRUE(overlay->activeSelf());

    Press(view, row.button);
    EXPECT_EQ(Stored(row.key), 1);
    EXPECT_FALSE(overlay->activeSelf());
  }
}

// The two sounds are stored with opposite values, so overlays wired to each other's key would
// fail.
TEST_F(SettingsViewTest, OverlaysFollowWhatTheStoreHoldsAtOpening) {
  DatabaseManager::SetInt(Constants::MusicKey, 0);
  DatabaseManager::SetInt(Constants::SFXKey, 1);
  SettingsView* view = Settings();
  EXPECT_TRUE(view->disableMusicOverlay->activeSelf());
  EXPECT_FALSE(view->disableSFXOverlay->activeSelf());
}

TEST_F(SettingsViewTest, TenEffectTogglesInOneOpeningFlipTheDeveloperLogEachCountingOnce) {
  struct Row {
    const char* name;
    int before;  // toggles before a reopening
    int after;   // toggles after it
    bool flipped;
  };
  // The flag flips at every tenth toggle within one opening: ten flips it, twenty flips it back.
  // Reopening starts the count again, so 9 + 1 across a reopening does nothing, while 9 and then a
  // full 10 flips it. Five toggles counted twice would make ten and show up as a flip.
  for (const Row row : {Row{"nine", 0, 9, false}, Row{"ten", 0, 10, true}, Row{"five (a double count would flip)", 0, 5, false},
                        Row{"nine, reopen, one", 9, 1, false}, Row{"twenty", 0, 20, false},
                        Row{"nine, reopen, ten", 9, 10, true}}) {
    SCOPED_TRACE(row.name);
    Restart();
    SettingsView* view = Settings();
    for (int i = 0; i < row.before; ++i) Press(view, "SFXButton");
    // This opening separates the two groups of toggles; with before at 0 it merely starts an empty
    // count again.
    Settings();
    for (int i = 0; i < row.after; ++i) Press(view, "SFXButton");
    EXPECT_EQ(Game().showDevLogs, row.flipped);
  }
}

TEST_F(SettingsViewTest, TheEffectHandlersCountOnceEach) {
  SettingsView* view = Settings();
  // Five pairs are ten calls and flip the flag once. If only one handler counted there would be 5
  // and no flip; if each counted twice there would be 20 and the flag would be back off.
  for (int i = 0; i < 5; ++i) {
    view->DisableSFX();
    view->EnableSFX();
  }
  EXPECT_TRUE(Game().showDevLogs);
  EXPECT_EQ(Stored(Constants::SFXKey), 1);
}

// Unlike the effect toggles, music taps keep their count across openings: 6 before and 3 after
// make 9, and the next one is the tenth.
TEST_F(SettingsViewTest, TheTenthMusicTapOverReopeningsSwitchesTheLiveOpsLogOnAndTheEleventhOff) {
  SettingsView* view = Settings();
  for (int i = 0; i < 6; ++i) Press(view, "MusicButton");
  view->gameObject()->SetActive(false);
  Settings();
  for (int i = 0; i < 3; ++i) Press(view, "MusicButton");
  EXPECT_FALSE(Game().isCustomDebug);
  EXPECT_TRUE(Logged("DISABLED LOGS"));
  Press(view, "MusicButton");
  EXPECT_TRUE(Game().isCustomDebug);
  EXPECT_TRUE(Logged("ENABLED LOGS"));
  EXPECT_TRUE(Logged("LIVEOPS DEBUG ENABLED"));
  // The count returns to zero at the tenth tap, yet the switch off does not wait for ten more: a
  // single further tap does it.
  EXPECT_EQ(view->liveOpsActivateCounter, 0);
  Press(view, "MusicButton");
  EXPECT_FALSE(Game().isCustomDebug);
}

TEST_F(SettingsViewTest, DevelopmentActionsAreRefusedAndHiddenOutsideDevelopmentBuilds) {
  // Set before the page opens, since the opening is what hides the two buttons.
  Device().SetDevelopmentBuild(false);
  SettingsView* view = Settings();
  EXPECT_FALSE(view->clearStateButton->activeSelf());
  EXPECT_FALSE(view->backUpAndRestoreButton->activeSelf());
  // Stored as true so that a refused action which still cleared it would be noticed below.
  DatabaseManager::SetBool(Constants::PlayerStateWipedOut, true);
  EXPECT_FALSE(view->ClearState());
  EXPECT_FALSE(view->BackUpAndRestoreState());
  // Asks for the key itself, because a refusal must not even store false.
  EXPECT_FALSE(DatabaseManager::HasKey("ClearState"));
  EXPECT_FALSE(DatabaseManager::HasKey("BackUpAndRestoreState"));
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::PlayerStateWipedOut, false));  // the migration stays done
  EXPECT_TRUE(view->ClearStateDes->text().empty());
  for (const char* action : {"ClearState", "BackUpAndRestoreState"}) {
    bool warned = false;
    // The wording of the warning is left open; it only has to be a warning that names the refused
    // action.
    for (const auto& l : logged)
      warned |= l.type == engine::LogType::Warning && l.message.find(action) != std::string::npos;
    EXPECT_TRUE(warned) << action;
  }
}

TEST_F(SettingsViewTest, InDevelopmentBuildsEachActionFlipsItsFlagAndReArmsTheMigration) {
  Device().SetDevelopmentBuild(true);
  struct Row {
    const char* button;
    const char* key;
    engine::Handle<engine::ui::Text> SettingsView::*label;
  };
  for (const Row row : {Row{"ClearStateButton", "ClearState", &SettingsView::ClearStateDes},
                        Row{"BackUpAndRestoreButton", "BackUpAndRestoreState", &SettingsView::BackUpAndRestoreDes}}) {
    SCOPED_TRACE(row.key);
    SettingsView* view = Settings();
    DatabaseManager::SetBool(Constants::PlayerStateWipedOut, true);
    Press(view, row.button);
    // Each default passed here is the opposite of the expected value, so a key that was never
    // written fails the check instead of passing by its default.
    EXPECT_TRUE(DatabaseManager::GetBool(row.key, false));
    EXPECT_FALSE(DatabaseManager::GetBool(Constants::PlayerStateWipedOut, true));
    EXPECT_EQ((view->*row.label)->text(), "True");
    Press(view, row.button);
    EXPECT_FALSE(DatabaseManager::GetBool(row.key, true));
    EXPECT_EQ((view->*row.label)->text(), "False");
  }
}

TEST_F(SettingsViewTest, OpeningShowsTheVersionPlayerIdAndCurrentLanguage) {
  struct Row {
    GameLanguage language;
    const char* playFabID;
  };
  for (const Row row : {Row{GameLanguage::EN, ""}, Row{GameLanguage::DE, "A1B2C3"}, Row{GameLanguage::JP, "X"}}) {
    SCOPED_TRACE(row.playFabID);
    Restart();
    Language::Instance()->SetLanguage(int(row.language));
    ServerController::SharedInstance().SetPlayfabId(row.playFabID);
    SettingsView* view = Settings();
    // The id follows the version after four tabs, and an empty id leaves just the version and the
    // tabs.
    EXPECT_EQ(view->infoText->text(), "VER " + Utility::GetBundleVersion() + "\t\t\t\t" + row.playFabID);
    const std::string code(GameLanguageName(row.language));
    EXPECT_EQ(view->currentLanguageText->text(), Language::Instance()->GetText("Language" + code));
    ASSERT_NE(view->currentLanguageImage->sprite(), nullptr);
    EXPECT_EQ(view->currentLanguageImage->sprite()->name(), "Flags/" + code);
    EXPECT_EQ(view->headerText->text(), Language::Instance()->GetText("Settings"));
  }
}

TEST_F(SettingsViewTest, BackGoesToTheMainMenuAndLanguageOpensTheLanguagePageUnderMenu) {
  SettingsView* view = Settings();
  Press(view, "BackButton");
  EXPECT_EQ(Tabs().currentTabIndex, int(HUDTabButtons::Menu));
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::MainMenuNewView);
  // With the panel hidden, closing the page by hand must not move the tabs away from the main
  // menu.
  Tabs().HideTab(false);
  view->OnClose();
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::MainMenuNewView);
  Press(view, "LanguageButton");
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::LanguageView);
  EXPECT_EQ(Tabs().currentTabIndex, int(HUDTabButtons::Menu));
}

TEST_F(SettingsViewTest, TheSignInTextRefreshesEverySecondOnlyWhileThePageIsShown) {
  SettingsView* view = Settings();
  const std::string signIn = Language::Instance()->GetText("SIGNIN");
  const std::string signOut = Language::Instance()->GetText("SIGNOUT");
  EXPECT_EQ(view->loginText->text(), signIn);
  // Taken with one refresh already running. Had each reopening added another, the count after two
  // more would be higher.
  const std::size_t routines = Frames().RoutineCount();
  Settings();
  Settings();
  EXPECT_EQ(Frames().RoutineCount(), routines);  // reopening replaces the refresh

  SetPlatformSignedIn(true);
  // Just over one second, so the one-second refresh has come round once since the sign-in.
  Frames().Advance(1.2, 30);
  EXPECT_EQ(view->loginText->text(), signOut);

  view->gameObject()->SetActive(false);
  SetPlatformSignedIn(false);
  // Long enough for two refreshes. The text keeps the old state although the player has signed
  // out, which shows that the routine stopped along with the page.
  Frames().Advance(2.5, 30);
  EXPECT_EQ(view->loginText->text(), signOut);
  EXPECT_LT(Frames().RoutineCount(), routines);
}

TEST_F(SettingsViewTest, TheFirstOpeningWhileHiddenStartsNoRefresh) {
  engine::GameObject* built = engine::Templates::Instantiate("HudViews/SettingsNewView", panel->transform());
  // Hidden before OnOpen is called by hand; going through Settings would show the page first.
  built->SetActive(false);
  const std::size_t routines = Frames().RoutineCount();
  built->GetComponent<SettingsView>()->OnOpen(ViewObject());
  EXPECT_EQ(Frames().RoutineCount(), routines);
}

}  // namespace
