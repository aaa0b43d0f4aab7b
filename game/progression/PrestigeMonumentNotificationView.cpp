/*
 * Turns a closed or answered notification into a visit to the prestige screen: the texts are set
 * on opening, and the exit always runs through the button's handler.
 */
#include "game/progression/PrestigeMonumentNotificationView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void PrestigeMonumentNotificationView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  if (auto* t = headerText.Get()) t->SetText(language->GetText("Monument"));
  if (auto* t = descText.Get()) t->SetText(language->GetText("MonumentNotificationDescription"));
  if (auto* t = notifyText.Get()) t->SetText(language->GetText("Prestige"));
}

void PrestigeMonumentNotificationView::OnPressNotifyButton() {
  ViewController& views = ViewController::Instance();
  // The view is removed before the tab opens, and it goes even when no tab controller is there.
  views.RemoveView();
  if (TabViewController* tabs = views.tabViewController.Get())
    tabs->OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu, ViewObject(0));
}
