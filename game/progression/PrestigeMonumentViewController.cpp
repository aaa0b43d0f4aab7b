/*
 * Shows how far the farm is from its next monument building and starts a prestige from there.
 * Opening looks up both controllers, stores the description template and then fills the view from
 * their figures; the figures are not followed while the view stays open. Nothing is computed here:
 * levels and fills come from the monument controller, the gain and its remainder from the prestige
 * controller.
 */
#include "game/progression/PrestigeMonumentViewController.h"

#include <span>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeMonumentController.h"
#include "game/ui/Language.h"
#include "game/ui/TextFill.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// The monument's picture of a level; the list's last for a level past it.
void SetMonumentSprite(const engine::Handle<engine::ui::Image>& image, int level) {
  engine::ui::Image* target = image.Get();
  const UIIconsData* icons = UIIconsData::Instance();
  if (!target || !icons || icons->prestigeMonumentSprites.empty()) return;
  target->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->prestigeMonumentSprites), level));
}

}  // namespace

void PrestigeMonumentViewController::OnOpen(const ViewObject&) {
  GameController& game = GameController::SharedInstance();
  prestigeController = game.prestigeController.Get();
  // The monument controller is reached through the prestige controller, so without the latter both
  // pointers are null and Refresh leaves the figures untouched.
  prestigeMonumentController = prestigeController ? prestigeController->prestigeMonumentController.Get() : nullptr;
  const Language* language = Language::Instance();
  SetText(headerText, language->GetText("Monument"));
  // Kept as a template because Refresh formats the missing spirit wool into it, so it has to be
  // set before Refresh runs.
  MonumentDescription = language->GetText("MonumentDescription");
  SetText(btnDescText, language->GetText("PrestigeAndCollect"));
  HideInfoDialogue();
  Refresh();
}

void PrestigeMonumentViewController::Refresh() {
  const PrestigeMonumentController* monument = prestigeMonumentController;
  const PrestigeController* prestige = prestigeController;
  if (!monument || !prestige) return;
  const int level = monument->CurrentLevel();
  const int top = monument->GetMaxLevel();
  // With a top level of 5, level 4 still names an amount; level 5 has no further threshold and
  // gets the closing text instead.
  if (level < top)
    SetText(descText, TextFill::Format(MonumentDescription, monument->SpiritWoolNeededText()));
  else
    SetText(descText, Language::Instance()->GetText("MoreLevelsComingSoon"));
  if (engine::ui::Slider* slider = spiritWoolRemainderSlider.Get()) slider->SetValue(float(prestige->remainder));
  SetMonumentSprite(cuurentBuildingImage, level);
  SetMonumentSprite(nextBuildingImage, level + 1);
  // At the top level there is no next building to show, so the mark is switched on; below it the
  // mark is hidden.
  if (engine::GameObject* mark = nextBuildingQMText.Get()) mark->SetActive(level == top);
  // A prestige that would give no spirit wool cannot be started from here.
  if (engine::ui::Button* button = prestigeButton.Get()) button->SetInteractable(prestige->spiritWool > 0);
  SetText(btnSpiritWoolText, Utility::ToNumberString(prestige->spiritWool, 0));
  if (engine::ui::Image* fill = arrowPrimaryFillImage.Get()) fill->SetFillAmount(float(monument->CurrentPrimaryProgressPercentage()));
  if (engine::ui::Image* fill = arrowSecondaryFillImage.Get())
    fill->SetFillAmount(float(monument->CurrentSecondaryProgressPercentage()));
}

void PrestigeMonumentViewController::OnPressPrestigeButton() {
  if (PrestigeController* prestige = prestigeController) prestige->PrestigeBtnClicked();
}

void PrestigeMonumentViewController::OnPressArrowInfoButton() {
  SetText(infoText, Language::Instance()->GetText("MonumentArrowInfo"));
  if (engine::GameObject* box = infoDailogue.Get()) box->SetActive(true);
  // The box has to be active before its container is animated in.
  if (engine::Transform* container = infoContainer.Get()) Utility::GetAnimationSequence(container, 1, 0.0f, 0.0f, 1.0f).Play();
}

void PrestigeMonumentViewController::HideInfoDialogue() {
  if (engine::GameObject* box = infoDailogue.Get()) box->SetActive(false);
}

void PrestigeMonumentViewController::OnPressCloseButton() { ViewController::Instance().RemoveView(); }
