/*
 * Opens the main menu page and checks where its buttons lead: pages under the menu tab, a support
 * mail, a help page, and signing in or out. Results are read from the fakes around the page,
 * namely the device's requested links, the platform account's call counts and the recorded
 * analytics events. Device, store and account state is set before the page opens wherever the page
 * reads it at opening, and tests whose state would carry over restart the game for each row. The
 * remaining tests cover the badges, the support button, the upgrade pulse and the texts.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "engine/core/UrlEscape.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/GameMetaData.h"
#include "game/core/LevelData.h"
#include "game/core/Utility.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoViewController.h"
#include "game/ui/Language.h"
#include "game/ui/MainMenuView.h"
#include "tests/game/ui/MenuPagesFixture.h"

namespace {

class MainMenuViewTest : public MenuPagesFixture {
 public:
  MainMenuView* Menu() { return Page<MainMenuView>("MainMenuNewView"); }
  // Level 2 unlocks at a farm value of 100; the stored farm value reaches it or not.
  void SetUpgradeAvailable(bool available) {
    // The row is added only once, so a test can switch availability back and forth without
    // duplicates; after that only the farm value moves.
    if (!Game().gameMetaData->GetLevelUpgradeDict().Contains(2)) {
      auto row = std::make_shared<LevelData>();
      row->Level = 2;
      row->UnlockValue = 100;
      Game().gameMetaData->AddLevelUpgradeModel(row);
    }
    // 100 equals the unlock value exactly, so the tests also hold the limit to be inclusive: 100
    // counts as available and 0 does not.
    Game().levelProgressionController->farmValue = available ? 100 : 0;
  }
  static void Store(std::u16string_view key, std::string_view value) {
    // Goes straight to the preferences store, which takes UTF-16 text, so the value is converted
    // on the way.
    engine::PreferencesStore::Current().SetString(key, engine::Utf8ToUtf16(value));
  }
};

TEST_F(MainMenuViewTest, MenuButtonsOpenTheirPagesUnderTheMenuTab) {
  struct Row {
    const char* button;
    HudView page;
  };
  for (const Row row : {Row{"UpgradeWoolButton", HudView::LevelProgressionNewView},
                        Row{"PrestigeButton", HudView::PrestigeNewView}, Row{"SettingsButton", HudView::SettingsNewView},
                        Row{"ShopButton", HudView::ShopNewView}, Row{"StatsButton", HudView::StatsNewView}}) {
    SCOPED_TRACE(row.button);
    MainMenuView* view = Menu();
    Press(view, row.button);
    EXPECT_EQ(Tabs().GetCurrentViewType(), row.page);
    EXPECT_EQ(Tabs().currentTabIndex, int(HUDTabButtons::Menu));
    // Closes the tab again, so that the next row's button has to open its page itself and cannot
    // lean on a tab left open.
    Tabs().HideTab(false);
  }
  // Checked after the loop: the stats row must have sent its screen event, and none of the five
  // buttons may have sent the inbox's.
  EXPECT_GT(Screens("UI_Stats"), 0);
  EXPECT_EQ(Screens("UI_Inbox"), 0);
}

TEST_F(MainMenuViewTest, InboxSendsItsScreenEventAndOpensNothing) {
  MainMenuView* view = Menu();
  // The state before the presses is kept and compared, so the test asks for no change and does not
  // depend on whether a tab was open at the start.
  const bool open = Tabs().IsTabPanelOpen();
  const HudView page = Tabs().GetCurrentViewType();
  Press(view, "InboxButton");
  Press(view, "LeaderboardButton");
  EXPECT_GT(Screens("UI_Inbox"), 0);
  EXPECT_EQ(Tabs().IsTabPanelOpen(), open);
  EXPECT_EQ(Tabs().GetCurrentViewType(), page);
  EXPECT_TRUE(Device().RequestedURLs().empty());
}

TEST_F(MainMenuViewTest, TheSupportMailFillsEveryFieldPercentEncoded) {
  engine::FakeDevice& device = Device();
  // The values hold characters with a meaning in a link: a raw & or = could add a parameter, #
  // would start a fragment and % would start an escape.
  device.platformName = "Linux Player";
  device.operatingSystem = "Distro 12 (x86_64)";
  device.model = "Box&Co #2 50%";
  device.identifier = "id=1&to=evil@example.org";
  MainMenuView* view = Menu();

  struct Row {
    const char* playFabID;
    std::string lastField;
  };
  // Without an ID the field reads "Not Connected". The second ID would add a cc parameter if
  // written raw; encoded, "&cc=" turns into "%26cc%3D" and stays part of the body.
  for (const Row& row : {Row{"", "Playfab%20ID%3A%20Not%20Connected%20"},
                        Row{"AB C&cc=x", "Playfab%20ID%3A%20AB%20C%26cc%3Dx%20"}}) {
    SCOPED_TRACE(row.playFabID);
    // Set after the page has opened, so the mail has to read the ID when it is filled in, not when
    // the page opens.
    ServerController::SharedInstance().SetPlayfabId(row.playFabID);
    // Brackets of the mail's own pattern stay raw while those inside a value are encoded. The
    // system "Distro 12 (x86_64)" therefore appears as "(Distro%2012%20%28x86_64%29)", and the
    // model's final "50%" as "50%25".
    const std::string expected =
        "mailto:" + std::string(Constants::supportMailAddress) +
        "?subject=Marrowby%20Support&body=%0A%0A%0A%2A%2A%2A%2A%2A%2A%2A%2A%2A%2A%0A"
        "Version%3A%20" + engine::UriDataEscape(Utility::GetBundleVersion()) + "%20%7C%20" +
        "OS%3A%20Linux%20Player%20(Distro%2012%20%28x86_64%29)%20(Box%26Co%20%232%2050%25)%20%7C%20"
        "Platform%3A%20Linux%20Player%20%7C%20"
        "DID%3A%20id%3D1%26to%3Devil%40example.org%20%7C%20" + row.lastField;
    EXPECT_EQ(view->FilledSupportMail(), expected);
    Press(view, "SupportButton");
    EXPECT_EQ(Device().LastRequestedURL(), expected);
    // No value adds a field or a parameter of its own.
    const std::string sent = Device().LastRequestedURL();
    // The single & joins the subject to the body and the single ? opens the query, so a higher
    // count means that a value leaked out of its field.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '&'), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '?'), 1);
    EXPECT_TRUE(engine::Device::IsOpenableURL(sent));
  }
}

TEST_F(MainMenuViewTest, HelpPageAndMailLinkComeFromTheStoredSettingsOrTheDefaults) {
  struct Row {
    const char* name;
    const char* faq;   // stored, or null
    const char* mail;  // stored, or null
    std::string expectFaq;
    std::string expectMail;
    bool warns;
  };
  const std::string faq(MainMenuView::kDefaultSupportFAQsURL);
  const std::string mail = MainMenuView::DefaultSupportMailToURL();
  // A key that is absent falls back to the default silently, while a stored text that is refused
  // falls back with a warning. The page needs a web link and the mail a mailto link, so a
  // well-formed link of the other kind is refused as well, as are a script and a link with a blank
  // in it.
  for (const Row& row : {
           Row{"nothing stored", nullptr, nullptr, faq, mail, false},
           Row{"both stored", "https://help.example.net/faq", "mailto:desk@example.net?subject=_AppName_", "https://help.example.net/faq",
               "mailto:desk@example.net?subject=_AppName_", false},
           Row{"a script for the page", "javascript:alert(1)", nullptr, faq, mail, true},
           Row{"a mail link for the page", "mailto:desk@example.net", nullptr, faq, mail, true},
           Row{"a web page for the mail", nullptr, "https://example.net", faq, mail, true},
           Row{"a blank in the page", "https://help.example.net/a b", nullptr, faq, mail, true},
           Row{"empty texts", "", "", faq, mail, true},
       }) {
    SCOPED_TRACE(row.name);
    // Drops what the previous row stored, so that a null in this row really means an absent key.
    Restart();
    if (row.faq) Store(MainMenuView::kSupportFAQsURLKey, row.faq);
    if (row.mail) Store(MainMenuView::kSupportMailToURLKey, row.mail);
    // Emptied after the restart and just before the opening, so that only warnings raised by
    // reading the two links are counted.
    logged.clear();
    MainMenuView* view = Menu();
    EXPECT_EQ(view->SupportFAQsURL, row.expectFaq);
    EXPECT_EQ(view->SupportMailToURL, row.expectMail);
    const bool warned = std::any_of(logged.begin(), logged.end(),
                                    [](const Logged& l) { return l.type == engine::LogType::Warning; });
    EXPECT_EQ(warned, row.warns);
    // The device must receive the link that passed the check, which for a refused text is the
    // default and not the stored one.
    Press(view, "FaqButton");
    EXPECT_EQ(Device().LastRequestedURL(), row.expectFaq);
  }
  // The default link still carries the _AppName_ placeholder; in the filled mail of the earlier
  // test the app's name stands in its place.
  EXPECT_TRUE(mail.starts_with("mailto:" + std::string(Constants::supportMailAddress) + "?subject=_AppName_%20Support"));
}

TEST_F(MainMenuViewTest, SignInGoesByConnectionAndState) {
  const std::string question = Language::Instance()->GetText("SignOutMessage");
  struct Row {
    const char* name;
    bool online;
    bool signedIn;
  };
  // The connection is looked at first: offline, both states lead to the internet warning and
  // nothing else. Online, a signed-out player is authenticated at once, while a signed-in one is
  // asked first.
  for (const Row row : {Row{"offline", false, false}, Row{"offline, signed in", false, true},
                        Row{"online, signed out", true, false}, Row{"online, signed in", true, true}}) {
    SCOPED_TRACE(row.name);
    Restart();
    Device().SetInternetReachable(row.online);
    // Comes after the restart and before the opening, because the label is read right after the
    // page opens. It also sets the platform's call counts back to zero, so the count checked below
    // is that of the press alone.
    SetPlatformSignedIn(row.signedIn);
    MainMenuView* view = Menu();
    EXPECT_EQ(view->loginText->text(), Language::Instance()->GetText(row.signedIn ? "SIGNOUT" : "SIGNIN"));
    Press(view, "SignInOutButton");
    EXPECT_EQ(controller->ViewShown(View::InternetWarningView), !row.online);
    EXPECT_EQ(platform->authenticateCalls, row.online && !row.signedIn ? 1 : 0);
    EXPECT_EQ(Info().IsDialogOpen(), row.online && row.signedIn);
    if (Info().IsDialogOpen()) {
      EXPECT_EQ(Info().infoViewModel->description, question);
      EXPECT_EQ(Info().infoViewModel->title, "");
      EXPECT_EQ(Info().infoViewModel->type, InfoMessageType::Warning);
    }
    // Holds for the signed-in row too: the press only asks, and signing out waits for the answer.
    EXPECT_EQ(platform->signOutCalls, 0);
  }
}

TEST_F(MainMenuViewTest, TheSignOutQuestionsNoDoesNothingAndYesDeniesThenSignsOut) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Restart();
    Device().SetInternetReachable(true);
    SetPlatformSignedIn(true);
    // Permission and backup readiness are granted beforehand, so that "yes" has something to
    // withdraw and "no" has something to leave untouched.
    Game().gpSignInController->SetSignInPermissionGranted();
    Game().thirdPartyController->readyForBackup = true;
    Press(Menu(), "SignInOutButton");
    ASSERT_TRUE(Info().IsDialogOpen());
    // The dialog's view is fetched only after this wait, when its opening has run its course.
    Settle();
    auto* dialog = Info().dialogViewController.Get();
    ASSERT_NE(dialog, nullptr);
    // The sides matter, because the branch below answers by side: yes is on the right and no on
    // the left.
    EXPECT_EQ(dialog->rightBtnText->text(), Language::Instance()->GetText("YesText"));
    EXPECT_EQ(dialog->LeftBtnText->text(), Language::Instance()->GetText("NoText"));
    if (yes)
      dialog->RightButtonButtonClicked();
    else
      dialog->LeftButtonButtonClicked();
    // Yes: the permission is withdrawn, the platform signed out and the backups stop.
    EXPECT_EQ(platform->signOutCalls, yes ? 1 : 0);
    EXPECT_EQ(Game().thirdPartyController->IsUserSignedIn(), !yes);
    EXPECT_EQ(Game().gpSignInController->CanSignInToGPGS(), !yes);
    EXPECT_EQ(Game().thirdPartyController->ReadyForBackup(), !yes);
    // The guest screen event belongs to a completed sign-out, so a "no" must not send it.
    EXPECT_EQ(Screens("Guest_User_GP") > 0, yes);
  }
}

TEST_F(MainMenuViewTest, BadgesShowOnlyForPositiveCounts) {
  MainMenuView* view = Menu();
  struct Row {
    int count;
    bool shown;
  };
  // Shown and hidden rows alternate, so each hiding has a visible badge to hide: 0 follows 3, and
  // -2 follows 12.
  for (const Row row : {Row{3, true}, Row{0, false}, Row{12, true}, Row{-2, false}}) {
    SCOPED_TRACE(row.count);
    view->MessageCountChanged(row.count);
    view->InAppMessageCountChanged(row.count);
    EXPECT_EQ(view->supportCountBubble->activeSelf(), row.shown);
    EXPECT_EQ(view->InAppMessageCountBubble->activeSelf(), row.shown);
    // The number is checked only while the badge shows; what a hidden badge holds is left open.
    if (row.shown) {
      EXPECT_EQ(view->supportResponseCountText->text(), std::to_string(row.count));
      EXPECT_EQ(view->InAppMessageCountText->text(), std::to_string(row.count));
    }
  }
}

TEST_F(MainMenuViewTest, TheSupportButtonShowsOnlyWhileTheSupportDeskIsOn) {
  MainMenuView* view = Menu();
  EXPECT_TRUE(view->supportButton->activeSelf());
  Configs::SetHelpshiftEnabled(false);
  // The page is reopened after each switch because it reads the setting at opening. Reopening
  // gives back the same page object, so the view pointer stays valid.
  Menu();
  EXPECT_FALSE(view->supportButton->activeSelf());
  Configs::SetHelpshiftEnabled(true);
  Menu();
  EXPECT_TRUE(view->supportButton->activeSelf());
}

TEST_F(MainMenuViewTest, TheUpgradeButtonPulsesOnlyWhileAnUpgradeIsAvailable) {
  SetUpgradeAvailable(true);
  MainMenuView* view = Menu();
  engine::Transform* button = view->upgradeWoolBtn->transform();
  // The scale is measured a quarter of a second into the pulse, since at its very start the button
  // may still have its normal size.
  Frames().Advance(0.25, 30);
  EXPECT_TRUE(engine::Tweens::IsTweening(button));
  EXPECT_NE(button->localScale(), glm::vec3(1.0f));

  SetUpgradeAvailable(false);
  Menu();
  EXPECT_FALSE(engine::Tweens::IsTweening(button));
  // Ending the pulse must also restore the scale, or the button would stay at whatever size it had
  // when the tween was cut off.
  EXPECT_EQ(button->localScale(), glm::vec3(1.0f));

  SetUpgradeAvailable(true);
  Menu();
  Menu();  // reopening replaces the pulse rather than adding one
  // Kill serves as a counter here: it returns how many tweens it ended, and two openings must
  // leave exactly one.
  EXPECT_EQ(engine::Tweens::Kill(button), 1);
}

TEST_F(MainMenuViewTest, TextsComeFromTheTableInTheirOrder) {
  MainMenuView* view = Menu();
  const Language* language = Language::Instance();
  EXPECT_EQ(view->headerText->text(), language->GetText("MainMenu"));
  EXPECT_EQ(view->upgradeWoolText->text(), language->GetText("UpgradeWool"));
  EXPECT_EQ(view->prestigeText->text(), language->GetText("Prestige"));
  EXPECT_EQ(view->settingsText->text(), language->GetText("Settings"));
  EXPECT_EQ(view->leaderboardText->text(), language->GetText("Leaderboard"));
  EXPECT_EQ(view->statsText->text(), language->GetText("Stats"));
  // The label of the help entry uses the "Support" text, while the mail entry has the "Email"
  // text.
  EXPECT_EQ(view->faqText->text(), language->GetText("Support"));
  EXPECT_EQ(view->emailText->text(), language->GetText("Email"));
}

}  // namespace
