/*
 * Fills a hint of several lines from numbered texts and, on closing, removes the bubble by type,
 * then the view, and last tells the tutorial.
 */
#include "game/farm/HatcheryFillWarningView.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/Language.h"
#include "game/ui/LanguageConstants.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

void HatcheryFillWarningView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  // Joins digits as text instead of adding: index 0 gives "41" and index 2 gives "43".
  auto line = [&](std::size_t i) { return language->StringForKey(LanguageConstants::TutorialString, "4" + std::to_string(i + 1)); };
  ShowTexts(language->StringForKey(LanguageConstants::TutorialString, 42), line(0));
  // Starts at 1 because ShowTexts has already set the first line. An entry whose handle is empty
  // is skipped without shifting the numbers of the others.
  for (std::size_t i = 1; i < warningTexts.size(); ++i)
    if (engine::ui::Text* text = warningTexts[i].Get()) text->SetText(line(i));
}

void HatcheryFillWarningView::OnPressCloseBtn() {
  GameController& gc = GameController::SharedInstance();
  if (NotificationController* bubbles = gc.notificationController.Get())
    bubbles->RemoveNotification(NotificationType::HatcheryFillNotification);
  ViewController::Instance().RemoveView();
  if (TutorialController* tutorial = gc.tutorialController.Get()) tutorial->HatcheryFillWarningClosed();
}
