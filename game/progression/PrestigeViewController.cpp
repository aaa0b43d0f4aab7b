/*
 * Writes the prestige screen's texts, figures and button state. Show must come first, as it binds
 * the screen and copies the gain and remainder; Refresh returns at once without a screen. A later
 * Refresh reuses those copies but reads the held spirit wool and the bonus afresh from the
 * currency controller.
 */
#include "game/progression/PrestigeViewController.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeRefs.h"
#include "game/ui/Language.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void Replace(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text. With a bonus of 10 the replacement is "10%"
  // again, and a search from the same place would find it forever.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void PrestigeViewController::Show(PrestigeRefs& refs, const PrestigeController& controller) {
  prestigeRefs = &refs;
  controller_ = &controller;
  // Without a game controller the handle keeps what it had; an empty one makes Refresh show 0 held
  // and a bonus of 0.
  if (GameController::HasSharedInstance()) currencyController = GameController::SharedInstance().currencyController.Get();
  spiritWool = controller.spiritWool;
  remainder = controller.remainder;
  Refresh();
}

void PrestigeViewController::Refresh() {
  PrestigeRefs* refs = prestigeRefs.Get();
  if (!refs) return;
  const Language* language = Language::Instance();
  SetText(refs->headerText, language->GetText("Prestige"));
  SetText(refs->currentSpiritWoolText, language->GetText("CurrentSpiritWool"));
  SetText(refs->earningsBonusText, language->GetText("EarningsBonus") + ":");
  SetText(refs->prestigeAndCollectText, language->GetText("PrestigeAndCollect"));
  SetText(refs->prestigeNotAvailable, language->GetText("PrestigeNotAvailable"));

  const CurrencyController* currencies = currencyController.Get();
  const float bonus = currencies ? currencies->updatedSpiritWoolBonus : 0.0f;
  const double held = currencies ? currencies->updatedSpiritWoolValue : 0.0;
  std::string description = language->GetText("PrestigeDescription");
  // The description carries a literal "10%" that stands for the bonus per spirit wool: a bonus of
  // 12 turns it into "12%". A translation without that exact text is shown unchanged.
  Replace(description, "10%", engine::Culture::Current()->ToString(bonus) + "%");
  SetText(refs->descText, description);

  SetText(refs->spiritWool, Utility::ToNumberString(spiritWool, 0));
  SetText(refs->totalSpiritWool, Utility::ToNumberString(held, 0));
  // The bonus is per spirit wool, so 50 held at 10 percent each give "+500%".
  SetText(refs->earningBonus, "+" + Utility::ToNumberString(held * double(bonus), 0) + "%");
  if (engine::ui::Slider* slider = refs->slider.Get()) slider->SetValue(float(remainder));

  // The button and the not-available panel are driven by one value, so exactly one of them is
  // switched on.
  const bool shown = controller_ ? controller_->PrestigeButtonShown(spiritWool) : false;
  if (engine::GameObject* button = refs->prestigeBtnObject.Get()) button->SetActive(shown);
  if (engine::GameObject* panel = refs->prestigeNotAvailableObject.Get()) panel->SetActive(!shown);
  // After a first prestige one spirit wool is enough; before it the button only shows above
  // ten, which is more than one.
  if (engine::ui::Button* button = refs->prestigeBtn.Get()) button->SetInteractable(spiritWool >= 1);
}
