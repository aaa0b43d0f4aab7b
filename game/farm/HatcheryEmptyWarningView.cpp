/*
 * Shows the recharge hint and, on closing, saves that it was seen, removes its bubble, takes down
 * the view and then tells the tutorial. Both ways of closing, OnClose and the button, end in
 * OnPressCloseBtn.
 */
#include "game/farm/HatcheryEmptyWarningView.h"

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

void HatcheryEmptyWarningView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("InstantRecharge"), language->StringForKey(LanguageConstants::TutorialString, 5));
}

void HatcheryEmptyWarningView::OnPressCloseBtn() {
  DatabaseManager::SetBool(Constants::CloningPodEmptyTutorialCompletedKey, true);
  GameController& gc = GameController::SharedInstance();
  if (NotificationController* bubbles = gc.notificationController.Get()) {
    // The bubble that opened the pop-up is removed by its own model; if none came with the view
    // object, removal goes by notification type.
    if (nModel)
      bubbles->RemoveNotification(*nModel);
    else
      bubbles->RemoveNotification(NotificationType::HatcheryEmptyNotification);
  }
  // Lets go of the shared model, so a closed view does not keep it alive.
  nModel = nullptr;
  ViewController::Instance().RemoveView();
  if (TutorialController* tutorial = gc.tutorialController.Get()) tutorial->HatcheryEmptyWarningClosed();
}
