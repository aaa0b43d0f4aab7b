/*
 * Fills the two texts of the warning from language keys on opening, and sends both ways of closing
 * to the view stack.
 */
#include "game/ui/InternetWarningView.h"

#include "game/ui/Language.h"
#include "game/ui/ViewController.h"

void InternetWarningView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("Oops"), language->GetText("InternetWarningText"));
}

void InternetWarningView::OnClose() { OnPressCloseBtn(); }

void InternetWarningView::OnPressCloseBtn() { ViewController::Instance().RemoveView(); }
