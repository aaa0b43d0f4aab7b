#pragma once
// The main menu page of the HUD's Menu tab (HudView::MainMenuNewView): the way to the wool
// levels, prestige, settings, stats and the shop, the platform sign-in, the help page and
// the support mail.
//
// The help page and the support mail link are settings: raw text entries of the preferences
// store that the back end may replace, with the game's own addresses when none (or an
// unusable one) is stored. Every value filled into the mail is percent-encoded, so a device
// or account text can never break the link or add fields of its own.

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class MainMenuView : public BaseView {
 public:
  MainMenuView();

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  // --- Button handlers ---
  void UpgradeWoolClicked();
  void PrestigeClicked();
  void SettingsClicked();
  void ShopBtnClicked();
  void StatsClicked();
  void OpenInboxClicked();
  void LeaderboardClicked() {}
  void FaqClicked();
  void SupportBtnClicked();
  void LoginClicked();
  void SignOutUser();
  void CancelBtnPressed() {}
  // 0 or less hides the badge; more shows it with the count.
  void MessageCountChanged(int count);
  void InAppMessageCountChanged(int count);
  void MessageCountUpdate() {}
  void InAppMessageCountUpdate() {}
  void Close();

  // The support mail with every placeholder of SupportMailToURL filled.
  std::string FilledSupportMail() const;

  // --- Scene references ---
  engine::Handle<engine::ui::Text> headerText, upgradeWoolText, prestigeText, settingsText, leaderboardText,
      statsText, faqText, loginText, emailText, supportResponseCountText, InAppMessageCountText;
  engine::Handle<engine::GameObject> supportCountBubble, InAppMessageCountBubble, supportButton, upgradeWoolBtn,
      signInOutBtn;

  // The help page and the support mail link (with its placeholders), from the settings.
  std::string SupportFAQsURL;
  std::string SupportMailToURL;

  // --- Settings ---
  static constexpr std::string_view kProductName = "Marrowby";
  static constexpr std::string_view kDefaultSupportFAQsURL = "https://example.org/marrowby/help";
  // The fixed part after the address: subject "_AppName_ Support", a body of three line
  // breaks, ten asterisks, a line break and the five fields.
  static constexpr std::string_view kSupportMailFixedPart =
      "?subject=_AppName_%20Support&body=%0A%0A%0A%2A%2A%2A%2A%2A%2A%2A%2A%2A%2A%0A_Version_%20%7C%20_OS_%20%7C%20_"
      "Platform_%20%7C%20_DID_%20%7C%20_PlayfabID_%20";
  // Preferences keys of the two settings (raw text entries).
  static constexpr std::u16string_view kSupportFAQsURLKey = u"SupportFAQsURL";
  static constexpr std::u16string_view kSupportMailToURLKey = u"SupportMailToURL";

  static std::string DefaultSupportMailToURL();
  // The stored setting when it is a web address (help page) or a mail link (support mail);
  // else, with a warning for a stored one, the default.
  static std::string StoredSupportFAQsURL();
  static std::string StoredSupportMailToURL();

  // The sign-in button's text: "SIGNOUT" while signed in, else "SIGNIN".
  static std::string SignInButtonText();
  // The shared sign-in question and sign-out, also used by the settings page.
  // Sign in or out (shared with the settings page): without internet the no-internet
  // notice; signed out, the sign-in; signed in, the sign-out question, whose buttons run
  // the two calls. The dialog grows from `from` (the button) when given.
  static void SignInOrOut(engine::Transform* from, std::function<void()> signOut, std::function<void()> cancel);
  // Denies the sign-in permission, then signs out of the platform services.
  static void SignOutOfPlatform();
};
