/*
 * Fills the orb bank's page from the saved orb count and passes a press of the crack button on as
 * an event. The amount shown also decides whether the button can be pressed and how it is
 * coloured, both set together in UpdateOrbBankValue. Closing only steps the tab panel back, while
 * cracking clears the whole interface first.
 */
#include "game/ui/OrbBankView.h"

#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/Utility.h"
#include "game/offers/IAPTransactionController.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

const engine::Color kCrackColor(160.0f / 255.0f, 75.0f / 255.0f, 190.0f / 255.0f, 1.0f);
const engine::Color kGrey(0.6f, 0.6f, 0.6f, 1.0f);

}  // namespace

void OrbBankView::OnOpen(const ViewObject&) {
  // The integer under "orbBankValue" serves as the fallback when "totalOrbs" has no stored value.
  UpdateOrbBankValue(DatabaseManager::ReadDouble("totalOrbs", DatabaseManager::ReadInt("orbBankValue", 0)));
  SetText(CrackOrbBankPriceText, IAPTransactionController::BuiltInPriceText(kCrackShopIndex));
  const Language* language = Language::Instance();
  SetText(headerText, language->GetText("OrbBankHeading"));
  SetText(orbBankDescText, language->GetText("OrbBankDescription"));
  SetText(CrackOrbBankText, language->GetText("CrackOrbBank"));
}

void OrbBankView::OnClose() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->CloseTab();
}

// The single place that keeps figure, button and colour in agreement: at 0 the button is grey and
// dead, at any amount above 0 it is purple and live.
void OrbBankView::UpdateOrbBankValue(double value) {
  SetText(orbValue, Utility::ConvertToUIString(value, false));
  const bool crackable = value > 0;
  if (auto* button = buyOrbBankBtn.Get()) button->SetInteractable(crackable);
  if (auto* image = buyOrbBankImage.Get()) image->SetColor(crackable ? kCrackColor : kGrey);
}

// The id arrives from the button and goes out unchanged with the event. The event comes last,
// after the tabs and views are gone, so whatever it opens is not removed by this clean-up.
void OrbBankView::OpenOrbBank(int id) {
  ViewController& views = ViewController::Instance();
  if (TabViewController* tabs = views.tabViewController.Get()) {
    tabs->CloseTab();
    tabs->CloseTab();
  }
  views.RemoveAllViews();
  EventManager::DoCrackOrbBank(id);
}
