/*
 * Hides the game behind the overlay, then reveals it after two timed waits. Awake prepares the
 * overlay and switches the game off; Start books OnTapPlayVideo, which runs IntroWait, which ends
 * in FadeOutScreen. That step shows and loads the game while the overlay still covers it, and
 * starts the camera only once the fade is over. Scene handles are checked before use, so an object
 * that is not there is skipped.
 */
#include "game/core/TapToContinue.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/Language.h"

void TapToContinue::Awake() {
  Setup();
  GameSettings();
  // Both roots stay inactive from here until RunGame turns them on.
  EnableGame(false);
}

void TapToContinue::Setup() {
  if (engine::GameObject* o = overlay.Get()) o->SetActive(true);
  if (engine::ui::Text* t = quoteText.Get()) t->SetEnabled(false);
  if (engine::ui::Text* t = quoteAuthorText.Get()) t->SetEnabled(false);
  // The tween leaves this text enabled but transparent, while the two quote texts are switched off
  // outright.
  if (engine::ui::Text* t = taptoContText.Get()) engine::ui::UiTweens::Fade(t, 0.0f, 0.01f);
  Localize();
}

void TapToContinue::Localize() {
  Language* language = Language::Instance();
  // Without a Language the texts keep what the scene gave them.
  if (!language) return;
  if (engine::ui::Text* t = quoteText.Get()) t->SetText(language->GetText("GameStartQuote"));
  if (engine::ui::Text* t = quoteAuthorText.Get()) t->SetText(language->GetText("GameStartAuthor"));
  if (engine::ui::Text* t = taptoContText.Get()) t->SetText(language->GetText("TapToContinue"));
}

void TapToContinue::GameSettings() { engine::Time::SetTargetFrameRate(kFrameRate); }

void TapToContinue::EnableGame(bool on) {
  if (engine::GameObject* ui = UI.Get()) ui->SetActive(on);
  if (engine::GameObject* world = World.Get()) world->SetActive(on);
}

void TapToContinue::Start() {
  // The intro step's delayed call (a routine needs its component enabled, which it is from
  // here on; the wait counts from the scene's first frame).
  Invoke([this] { OnTapPlayVideo(); }, kFirstWait, /*realTime=*/true);
  SplashEvent();
  // With no stored number the default 0 makes this session 1; a stored 7 becomes 8.
  DatabaseManager::SetInt("SessionNumber", DatabaseManager::ReadInt("SessionNumber", 0) + 1);
  DatabaseManager::Save();
  TapToContinueEvent();
  VideoStartedEvent();
  VideoEndedEvent();
}

void TapToContinue::SetOverlayButtonInteractable(bool on) {
  if (engine::GameObject* o = overlay.Get())
    if (auto* button = o->GetComponent<engine::ui::Button>()) button->SetInteractable(on);
}

void TapToContinue::OnTapPlayVideo() {
  TapToContinueEvent();
  VideoStartedEvent();
  SetOverlayButtonInteractable(false);
  StartCoroutine(IntroWait());
}

engine::Routine TapToContinue::IntroWait() {
  co_await engine::WaitForSecondsRealtime(kIntroWait);
  VideoEndedEvent();
  FadeOutScreen();
}

void TapToContinue::FadeOutScreen() {
  Utility::DebugUtility::Log("<color=red>FadeOutScreen called this times </color>");
  SetOverlayButtonInteractable(false);
  if (engine::GameObject* t = text1.Get()) t->SetActive(false);
  if (engine::GameObject* t = text2.Get()) t->SetActive(false);
  // Must come before the fade: finish starts the camera animation, which needs the game already
  // loaded.
  RunGame();
  // Holds a handle instead of a bare pointer, because the component may be gone when the fade
  // completes; finish then does nothing.
  auto finish = [self = engine::Handle<TapToContinue>(this)] {
    if (!self) return;
    GameController::SharedInstance().PlayCameraAnimation();
    if (engine::GameObject* o = self->overlay.Get()) o->SetActive(false);
    if (engine::GameObject* v = self->videoCanvas.Get()) v->SetActive(false);
  };
  // Without an image there is no tween to wait for, so finish runs at once and the overlay is
  // still removed.
  if (engine::ui::Image* black = blackImage.Get())
    engine::ui::UiTweens::Fade(black, 0.0f, kFadeSeconds).SetEase(engine::Ease::Linear).OnComplete(finish);
  else
    finish();
}

void TapToContinue::RunGame() {
  // The scene objects are switched on first, so LoadGame works with an active world and interface.
  EnableGame(true);
  GameController::SharedInstance().LoadGame();
}

// Enters the intro at its last stage, without either wait.
void TapToContinue::Startgame() {
  VideoEndedEvent();
  FadeOutScreen();
}

void TapToContinue::SplashEvent() {
  if (!Utility::GetActivatedUser()) AnalyticsController::SendSplashViewAnalytics();
}

void TapToContinue::TapToContinueEvent() {
  if (!Utility::GetActivatedUser()) AnalyticsController::SendTapToContinueAnalytics();
}

void TapToContinue::VideoStartedEvent() {
  if (!Utility::GetActivatedUser()) AnalyticsController::SendVideoStartedAnalytics();
}

void TapToContinue::VideoEndedEvent() {
  if (!Utility::GetActivatedUser()) AnalyticsController::SendVideoEndedAnalytics();
}
