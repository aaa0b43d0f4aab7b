/*
 * Fills a message from its subclass's two text keys and handles its OK button.
 */
#include "game/ui/IsoExpansionMessageViews.h"

#include "game/ui/Language.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

void IsoExpansionMessageView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  ShowTexts(language->GetText(HeadingKey()), language->GetText(DescriptionKey()));
}

void IsoExpansionMessageView::OnPressOkButton() {
  ViewController& views = ViewController::Instance();
  // The message goes first, so the build view is not opened on top of it.
  views.RemoveView();
  if (ReopensBuildView())
    views.CreateView(ViewController::GetViewModel(View::BaseBuildingView, ViewTransition::BounceView));
}
