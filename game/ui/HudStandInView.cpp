/*
 * Fills a plain tab view from language keys each time it opens and closes it through the tab
 * panel. Labels that are not bound are skipped.
 */
#include "game/ui/HudStandInView.h"

#include "engine/ui/Text.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void HudStandInView::OnOpen(const ViewObject&) {
  ++opens;
  const Language* language = Language::Instance();
  if (auto* t = titleText.Get()) t->SetText(language->GetText(titleKey));
  // An empty key writes an empty string instead of asking the language table for it.
  if (auto* t = bodyText.Get()) t->SetText(textKey.empty() ? std::string() : language->GetText(textKey));
  if (auto* t = closeButtonText.Get()) t->SetText(language->GetText("OK"));
}

void HudStandInView::OnPressCloseBtn() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->CloseTab();
}
