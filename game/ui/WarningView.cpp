/*
 * Fills in a warning's labels, passing over those not set, and takes the button's caption from the
 * language table under "OK".
 */
#include "game/ui/WarningView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/ui/Language.h"

void WarningView::ShowTexts(const std::string& title, const std::string& text) {
  if (auto* t = warningText.Get()) t->SetText(text);
  if (auto* t = btnText.Get()) t->SetText(Language::Instance()->GetText("OK"));
  if (auto* t = titleText.Get()) t->SetText(title);
  Utility::PlayNotificationViewAnimation(icon.Get());
}
