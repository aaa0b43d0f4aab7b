#pragma once
// The settings page of the HUD's Menu tab (HudView::SettingsNewView): music and sound-effect
// switches, the version and the back-end player id, the way to the language page, the
// platform sign-in, and two developer gestures and actions.
//
// Ten music taps over the page's life switch the live-ops debug log on (any other tap
// switches it off); ten sound-effect toggles within one opening flip the developer log.
// The two developer actions re-arm the one-time store migration, which clears the whole
// store at the next start, so they exist only in development builds: elsewhere their
// buttons are hidden and the handlers refuse.

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class SettingsView : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  // Back to the main menu page.
  void OnClose() override;

  // --- Button handlers ---
  void MusicButtonClicked();
  // Switches the effects through the sound service directly, so one toggle counts once.
  void SFXButtonClicked();
  void EnableMusic();
  void DisableMusic();
  void EnableSFX();
  void DisableSFX();
  void DevButtonPlease();
  void ChangeLanguageBtnClicked();
  void LoginClicked();
  void SignOutUser();
  void CancelBtnPressed() {}
  // Developer actions: flip the stored flag and re-arm the store migration. Refused (false,
  // nothing written) outside development builds.
  bool ClearState();
  bool BackUpAndRestoreState();
  void Close();

  // --- Scene references ---
  engine::Handle<engine::GameObject> disableSFXOverlay, disableMusicOverlay, soundPanel, cloudPanel, signInOutBtn;
  engine::Handle<engine::ui::Text> headerText, soundText, sfxText, musicText, languageText, infoText,
      currentLanguageText, loginText, ClearStateDes, BackUpAndRestoreDes;
  engine::Handle<engine::ui::Image> currentLanguageImage;
  // The developer actions' buttons, shown only in development builds.
  engine::Handle<engine::GameObject> clearStateButton, backUpAndRestoreButton;
  // The flag sprite of each language, in GameLanguage order.
  std::vector<std::string> languageFlagSprites;

  // Music taps, kept while the component lives.
  int liveOpsActivateCounter = 0;
  // Sound-effect toggles since the page was last opened.
  int devCounter = 0;

  static constexpr int kTapsToToggleLogs = 10;

 protected:
  void OnDisable() override;

 private:
  bool DevelopmentAction(const char* name, const char* key, const engine::Handle<engine::ui::Text>& label);
  engine::Routine RefreshSignInText();
  void StopRefresh();

  engine::RoutineHandle refresh;
  bool refreshing = false;
};
