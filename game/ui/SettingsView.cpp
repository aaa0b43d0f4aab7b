/*
 * Fills the settings page when it opens, answers its buttons and renews the sign-in label once a
 * second while the page is visible. OnOpen turns the stored sound switches, the language and the
 * build type into labels, overlays and buttons; the tap handlers then take the overlays as the
 * record of what is on. Sound changes go to SoundController, page changes to the tab panel, and
 * sign-in to MainMenuView. OnOpen stops an old refresh routine before it starts another, and
 * OnDisable ends it.
 */
#include "game/ui/SettingsView.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/ServerController.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

using LC = LanguageConstants;

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view key) {
  if (auto* text = label.Get()) text->SetText(Language::Instance()->GetText(key));
}

// A missing overlay counts as hidden, which the tap handlers read as sound on.
bool Shown(const engine::Handle<engine::GameObject>& overlay) { return overlay && overlay->activeSelf(); }

void Flip(const engine::Handle<engine::GameObject>& overlay) {
  if (engine::GameObject* object = overlay.Get()) object->SetActive(!object->activeSelf());
}

TabViewController* Tabs() {
  TabViewController* tabs = ViewController::Instance().tabViewController.Get();
  if (!tabs) engine::Log::Warning("the settings page has no tab panel to open its pages in");
  return tabs;
}

}  // namespace

void SettingsView::OnOpen(const ViewObject&) {
  SetText(headerText, LC::Settings);
  SetText(soundText, LC::Sound);
  SetText(sfxText, LC::SFX);
  SetText(musicText, LC::Music);
  SetText(languageText, LC::Language);

  // The overlay marks the sound as off: a stored 1 or a missing key hides it, while a stored 0
  // shows it.
  if (engine::GameObject* overlay = disableSFXOverlay.Get())
    overlay->SetActive(DatabaseManager::ReadInt(Constants::SFXKey, 1) != 1);
  if (engine::GameObject* overlay = disableMusicOverlay.Get())
    overlay->SetActive(DatabaseManager::ReadInt(Constants::MusicKey, 1) != 1);

  if (auto* text = infoText.Get())
    text->SetText("VER " + Utility::GetBundleVersion() + "\t\t\t\t" + ServerController::SharedInstance().PlayFabID());

  const Language* language = Language::Instance();
  const GameLanguage current = language->CurrentLanguage();
  if (auto* text = currentLanguageText.Get())
    text->SetText(language->StringForKey(LC::Language, GameLanguageName(current)));
  if (auto* image = currentLanguageImage.Get(); image && !languageFlagSprites.empty())
    image->SetSprite(Utility::GetSpriteForLevel(std::span<const std::string>(languageFlagSprites), int(current)));

  devCounter = 0;
  if (auto* text = loginText.Get()) text->SetText(MainMenuView::SignInButtonText());

  const bool development = engine::Device::Current().IsDevelopmentBuild();
  if (engine::GameObject* button = clearStateButton.Get()) button->SetActive(development);
  if (engine::GameObject* button = backUpAndRestoreButton.Get()) button->SetActive(development);

  // The first opening happens while the page is still hidden: no refresh then.
  StopRefresh();
  if (gameObject()->activeInHierarchy()) {
    // The flag has to be up before the routine starts, since its loop tests it first and would end
    // at once.
    refreshing = true;
    refresh = StartCoroutine(RefreshSignInText());
  }
}

// Writes the label after each one-second wait. The flag is tested again after the wait, so a page
// stopped in the meantime is not written to.
engine::Routine SettingsView::RefreshSignInText() {
  while (refreshing) {
    co_await engine::WaitForSeconds(1.0);
    if (!refreshing) break;
    if (auto* text = loginText.Get()) text->SetText(MainMenuView::SignInButtonText());
  }
}

// Can be called when nothing runs: an empty handle is skipped, and emptying it here keeps a later
// call from stopping the same routine again.
void SettingsView::StopRefresh() {
  refreshing = false;
  if (refresh) StopCoroutine(refresh);
  refresh = {};
}

void SettingsView::OnDisable() { StopRefresh(); }

void SettingsView::OnClose() { Close(); }

void SettingsView::Close() {
  if (TabViewController* tabs = Tabs()) tabs->OpenTab(int(HUDTabButtons::Menu));
}

// The overlay decides the direction, so it is read before Flip changes it: overlay shown means
// music off, and the tap turns it on.
void SettingsView::MusicButtonClicked() {
  if (Shown(disableMusicOverlay))
    SoundController::EnableMusic();
  else
    SoundController::DisableMusic();
  Flip(disableMusicOverlay);

  GameController& game = GameController::SharedInstance();
  // Taps one to nine each clear the debug flag; the tenth sets it and returns the count to 0, so
  // the eleventh clears it again.
  if (++liveOpsActivateCounter >= kTapsToToggleLogs) {
    engine::Log::Info("ENABLED LOGS");
    game.isCustomDebug = true;
    game.CustomDebugLog("LIVEOPS DEBUG ENABLED");
    liveOpsActivateCounter = 0;
  } else {
    engine::Log::Info("DISABLED LOGS");
    game.isCustomDebug = false;
  }
}

void SettingsView::SFXButtonClicked() {
  if (Shown(disableSFXOverlay))
    SoundController::EnableSFX();
  else
    SoundController::DisableSFX();
  DevButtonPlease();
  Flip(disableSFXOverlay);
}

void SettingsView::EnableMusic() { SoundController::EnableMusic(); }
void SettingsView::DisableMusic() { SoundController::DisableMusic(); }

// Counts as a toggle but leaves the overlay alone, unlike SFXButtonClicked.
void SettingsView::EnableSFX() {
  SoundController::EnableSFX();
  DevButtonPlease();
}

void SettingsView::DisableSFX() {
  SoundController::DisableSFX();
  DevButtonPlease();
}

// Nine calls only count; the tenth triggers the developer button and starts again from 0.
void SettingsView::DevButtonPlease() {
  if (++devCounter < kTapsToToggleLogs) return;
  GameController::SharedInstance().DevButtonTriggered();
  devCounter = 0;
}

void SettingsView::ChangeLanguageBtnClicked() {
  if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::LanguageView, HUDTabButtons::Menu);
}

void SettingsView::LoginClicked() {
  // The callbacks hold a handle instead of this, because the page may be gone when they run; Get
  // then gives null and nothing is called.
  const engine::Handle<SettingsView> self(this);
  MainMenuView::SignInOrOut(
      signInOutBtn ? signInOutBtn->transform() : nullptr,
      [self] {
        if (SettingsView* view = self.Get()) view->SignOutUser();
      },
      [self] {
        if (SettingsView* view = self.Get()) view->CancelBtnPressed();
      });
}

void SettingsView::SignOutUser() { MainMenuView::SignOutOfPlatform(); }

bool SettingsView::ClearState() { return DevelopmentAction("ClearState", "ClearState", ClearStateDes); }

bool SettingsView::BackUpAndRestoreState() {
  return DevelopmentAction("BackUpAndRestoreState", "BackUpAndRestoreState", BackUpAndRestoreDes);
}

bool SettingsView::DevelopmentAction(const char* name, const char* key, const engine::Handle<engine::ui::Text>& label) {
  if (!engine::Device::Current().IsDevelopmentBuild()) {
    engine::Log::Warningf("{} is a development action; refused in this build", name);
    return false;
  }
  // A missing key reads as false, so the first press stores true and shows "True", and the second
  // stores false. The migration marker is reset on both presses.
  const bool value = !DatabaseManager::ReadBool(key, false);
  DatabaseManager::SetBool(key, value);
  // The one-time migration runs again at the next start.
  DatabaseManager::SetBool(Constants::PlayerStateWipedOut, false);
  if (auto* text = label.Get()) text->SetText(value ? "True" : "False");
  return true;
}
