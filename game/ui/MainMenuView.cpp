/*
 * Labels the main menu, opens its pages under the Menu tab, and handles support links and platform
 * sign-in. The constructor takes the two support addresses from the preferences or, failing that,
 * the defaults; the mail address stays a template until the support button is pressed, when
 * FilledSupportMail puts in the device and player details. Signing out goes through a dialog whose
 * callbacks return to the view through a handle, as the answer comes later.
 */
#include "game/ui/MainMenuView.h"

#include <cctype>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/UrlEscape.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/online/GPSignInController.h"
#include "game/online/ServerController.h"
#include "game/online/ThirdPartyController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

using LC = LanguageConstants;

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view key) {
  if (auto* text = label.Get()) text->SetText(Language::Instance()->GetText(key));
}

// A missing tab panel is logged and the press has no other effect, so the page buttons need no
// checks of their own.
void OpenUnderMenu(HudView view) {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get())
    tabs->OpenSubTab(view, HUDTabButtons::Menu);
  else
    engine::Log::Warning("the main menu has no tab panel to open its page in");
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// An absent key gives nullopt, which differs from a stored empty string: Setting passes the latter
// to its check.
std::optional<std::string> StoredText(std::u16string_view key) {
  if (std::optional<std::u16string> value = engine::PreferencesStore::Current().GetString(key))
    return engine::Utf16ToUtf8(*value);
  return std::nullopt;
}

// A stored address that passes `usable`, else the default; a stored one that fails is named
// by its key only, as it may be anything.
std::string Setting(std::u16string_view key, bool (*usable)(std::string_view), std::string fallback) {
  std::optional<std::string> stored = StoredText(key);
  // A key that was never stored is an ordinary case and falls back silently; the warning is kept
  // for a value that is present but fails the check.
  if (!stored) return fallback;
  if (usable(*stored)) return std::move(*stored);
  engine::Log::Warningf("the stored setting {} is not a usable address; the game's own is used",
                        engine::Utf16ToUtf8(key));
  return fallback;
}

// Both conditions must hold: the device can open the address and it is http or https, so a stored
// link of another scheme isn't passed to OpenURL as the FAQ page.
bool IsWebPage(std::string_view url) {
  return engine::Device::IsOpenableURL(url) && (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://"));
}

bool IsMailLink(std::string_view url) {
  // "mailto:" has 7 characters, so the length test demands something after it: "mailto:" alone is
  // refused, while "mailto:a" with 8 passes.
  return engine::Device::IsOpenableURL(url) && StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

ThirdPartyController* Platform() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().thirdPartyController.Get() : nullptr;
}

}  // namespace

// The preferences are read once, at construction; a value stored later is picked up by the next
// view that is built.
MainMenuView::MainMenuView() : SupportFAQsURL(StoredSupportFAQsURL()), SupportMailToURL(StoredSupportMailToURL()) {}

std::string MainMenuView::DefaultSupportMailToURL() {
  return "mailto:" + std::string(Constants::supportMailAddress) + std::string(kSupportMailFixedPart);
}

std::string MainMenuView::StoredSupportFAQsURL() {
  return Setting(kSupportFAQsURLKey, IsWebPage, std::string(kDefaultSupportFAQsURL));
}

std::string MainMenuView::StoredSupportMailToURL() {
  return Setting(kSupportMailToURLKey, IsMailLink, DefaultSupportMailToURL());
}

void MainMenuView::OnOpen(const ViewObject&) {
  SetText(headerText, LC::MainMenu);
  SetText(upgradeWoolText, LC::UpgradeWool);
  SetText(prestigeText, LC::Prestige);
  SetText(settingsText, LC::Settings);
  SetText(leaderboardText, LC::Leaderboard);
  SetText(statsText, LC::Stats);
  SetText(faqText, LC::Support);
  if (auto* text = loginText.Get()) text->SetText(SignInButtonText());
  SetText(emailText, LC::Email);

  if (engine::GameObject* button = upgradeWoolBtn.Get()) {
    engine::Transform* t = button->transform();
    // The view can be opened again while its earlier punch is still looping. Killing that tween
    // and restoring scale 1 keeps tweens from piling up and stops the new one from starting at a
    // half-punched size.
    engine::Tweens::Kill(t, true);
    t->SetLocalScale(glm::vec3(1.0f));
    LevelProgressionController* levels =
        GameController::HasSharedInstance() ? GameController::SharedInstance().levelProgressionController.Get()
                                            : nullptr;
    if (levels && levels->IsFarmUpgradeAvailable())
      engine::TransformTweens::PunchScale(t, glm::vec3(0.05f), 0.4f, 10.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }

  // The support button follows the Helpshift setting on each opening, although its handler opens a
  // mail link.
  if (engine::GameObject* button = supportButton.Get()) button->SetActive(Configs::HelpshiftEnabled());
}

void MainMenuView::OnClose() { Close(); }
void MainMenuView::Close() { ViewController::Instance().RemoveView(); }

void MainMenuView::UpgradeWoolClicked() { OpenUnderMenu(HudView::LevelProgressionNewView); }
void MainMenuView::PrestigeClicked() { OpenUnderMenu(HudView::PrestigeNewView); }
void MainMenuView::SettingsClicked() { OpenUnderMenu(HudView::SettingsNewView); }
void MainMenuView::ShopBtnClicked() { OpenUnderMenu(HudView::ShopNewView); }

void MainMenuView::StatsClicked() {
  OpenUnderMenu(HudView::StatsNewView);
  AnalyticsController::UIScreenAnalytics("UI_Stats");
}

void MainMenuView::OpenInboxClicked() { AnalyticsController::UIScreenAnalytics("UI_Inbox"); }

void MainMenuView::FaqClicked() { engine::Device::Current().OpenURL(SupportFAQsURL); }

void MainMenuView::SupportBtnClicked() { engine::Device::Current().OpenURL(FilledSupportMail()); }

// Builds the mail link from the template by replacing each placeholder with percent-encoded text,
// so that spaces or '&' in a device name can't break the link. The fixed labels are already
// encoded and just the values pass through esc; escaping the joined text again would turn "%20"
// into "%2520". With platform "Android", _Platform_ becomes "Platform%3A%20Android", which the
// mail shows as "Platform: Android". An empty PlayFab ID is written as "Not Connected".
std::string MainMenuView::FilledSupportMail() const {
  engine::Device& device = engine::Device::Current();
  const auto esc = [](std::string_view text) { return engine::UriDataEscape(text); };
  const std::string platform = esc(device.PlatformName());
  const std::string playFabID = ServerController::SharedInstance().PlayFabID();
  const std::pair<std::string_view, std::string> fills[] = {
      {"_AppName_", esc(kProductName)},
      {"_OS_", "OS%3A%20" + platform + "%20(" + esc(device.OperatingSystem()) + ")%20(" + esc(device.DeviceModel()) +
                   ")"},
      {"_Version_", "Version%3A%20" + esc(Utility::GetBundleVersion())},
      {"_Platform_", "Platform%3A%20" + platform},
      {"_DID_", "DID%3A%20" + esc(device.DeviceUniqueIdentifier())},
      {"_PlayfabID_", "Playfab%20ID%3A%20" + (playFabID.empty() ? std::string("Not%20Connected") : esc(playFabID))},
  };
  return Utility::FillPlaceholders(SupportMailToURL, fills);
}

void MainMenuView::LoginClicked() {
  // The dialog may be answered after this view is gone, so both callbacks look the view up again
  // and do nothing if it no longer exists.
  const engine::Handle<MainMenuView> self(this);
  SignInOrOut(
      signInOutBtn ? signInOutBtn->transform() : nullptr,
      [self] {
        if (MainMenuView* view = self.Get()) view->SignOutUser();
      },
      [self] {
        if (MainMenuView* view = self.Get()) view->CancelBtnPressed();
      });
}

void MainMenuView::SignOutUser() { SignOutOfPlatform(); }

// At zero or below, the bubble is hidden and its old text left in place, since it can't be seen;
// the next positive count shows the bubble and rewrites the text. InAppMessageCountChanged works
// the same way.
void MainMenuView::MessageCountChanged(int count) {
  if (engine::GameObject* badge = supportCountBubble.Get()) badge->SetActive(count > 0);
  if (auto* text = supportResponseCountText.Get(); text && count > 0) text->SetText(std::to_string(count));
}

void MainMenuView::InAppMessageCountChanged(int count) {
  if (engine::GameObject* badge = InAppMessageCountBubble.Get()) badge->SetActive(count > 0);
  if (auto* text = InAppMessageCountText.Get(); text && count > 0) text->SetText(std::to_string(count));
}

// Before the platform service exists the player counts as signed out, so the button offers to sign
// in.
std::string MainMenuView::SignInButtonText() {
  const ThirdPartyController* platform = Platform();
  return Language::Instance()->GetText(platform && platform->IsUserSignedIn() ? LC::SignOut : LC::SignIn);
}

// Tests in order for a connection, the platform service and the sign-in state. A signed-out player
// is signed in directly; one who is signed in gets a question first. The callbacks belong to that
// question alone: on the earlier returns neither is called, so a caller can't rely on hearing
// back.
void MainMenuView::SignInOrOut(engine::Transform* from, std::function<void()> signOut, std::function<void()> cancel) {
  if (!engine::Device::Current().IsInternetReachable()) {
    ViewController::Instance().CreateView(
        ViewController::GetViewModel(View::InternetWarningView, ViewTransition::BounceView));
    return;
  }
  ThirdPartyController* platform = Platform();
  if (!platform) {
    engine::Log::Warning("sign-in asked for before the platform services were created");
    return;
  }
  if (!platform->IsUserSignedIn()) {
    platform->SignInUser();
    return;
  }
  // The shared instance needs no check here, because Platform() returned non-null and it does so
  // only when the instance exists.
  InfoController* dialogs = GameController::SharedInstance().infoController.Get();
  if (!dialogs) {
    engine::Log::Warning("the sign-out question needs the dialog service");
    return;
  }
  const Language* language = Language::Instance();
  // Without a source transform the dialog is given the origin as its position.
  dialogs->ShowDialog("", language->GetText(LC::SignOutMessage), InfoMessageType::Warning,
                      from ? from->position() : glm::vec3(0.0f), language->GetText(LC::YesText), std::move(signOut),
                      language->GetText(LC::NoText), std::move(cancel));
}

void MainMenuView::SignOutOfPlatform() {
  if (!GameController::HasSharedInstance()) return;
  GameController& game = GameController::SharedInstance();
  // The refusal is recorded before the sign-out itself. Each service is checked separately, so if
  // one is missing the other still gets its call.
  if (GPSignInController* signIn = game.gpSignInController.Get()) signIn->SetSignInPermissionDenied();
  if (ThirdPartyController* platform = game.thirdPartyController.Get()) platform->SignOutUser();
}
