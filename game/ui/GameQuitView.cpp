/*
 * Fills the quit prompt's texts and acts on its two answers. OnClose undoes what opening set up,
 * while the yes button goes straight to the engine and leaves the notification list and the view
 * as they are.
 */
#include "game/ui/GameQuitView.h"

#include "engine/objects/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"
#include "game/ui/ViewController.h"

void GameQuitView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = headerText.Get()) t->SetText(language->GetText("GameQuitHeading"));
  if (auto* t = discriptionText.Get()) t->SetText(language->GetText("GameQuitDiscription"));
  if (auto* t = yesButtonText.Get()) t->SetText(language->GetText("YesText"));
  if (auto* t = noButtonText.Get()) t->SetText(language->GetText("NoText"));
}

void GameQuitView::OnClose() {
  // The prompt can be open without a record, and SharedInstance is asked only after
  // HasSharedInstance has confirmed that there is one.
  if (nModel && GameController::HasSharedInstance()) {
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(*nModel);
  }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
  SoundController::PlayNormalClickSound();
}

void GameQuitView::QuitGameClicked() {
  SoundController::PlayNormalClickSound();
  engine::Engine::Instance().Quit();
}
