#include "game/ui/InternetWarningView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/ui/Language.h"
#include "game/ui/ViewController.h"

void InternetWarningView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  if (auto* t = warningText.Get()) t->SetText(language->GetText("InternetWarningText"));
  if (auto* t = btnText.Get()) t->SetText(language->GetText("OK"));
  if (auto* t = titleText.Get()) t->SetText(language->GetText("Oops"));
  // Replaces the loop of an earlier opening rather than adding another.
  Utility::PlayNotificationViewAnimation(icon.Get());
}

void InternetWarningView::OnClose() { OnPressCloseBtn(); }

void InternetWarningView::OnPressCloseBtn() { ViewController::Instance().RemoveView(); }
