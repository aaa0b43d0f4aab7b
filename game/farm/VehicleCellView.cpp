/*
 * Fills one fleet row from a vehicle model and opens the upgrade sub-menu for it. CreateVehicle
 * stores the id that OnPressUpgradeBtn later passes to the depot page, so it has to run before the
 * button is of use.
 */
#include "game/farm/VehicleCellView.h"

#include <span>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/farm/ShippingDepotViewController.h"
#include "game/farm/VehicleModel.h"
#include "game/ui/Language.h"
#include "game/ui/UIIconsData.h"

namespace {

// An unset or destroyed label is skipped, so a cell may lack some of its texts.
void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void VehicleCellView::CreateVehicle(const VehicleModel& vModel, int index) {
  const Language* language = Language::Instance();
  vehicleid = vModel.id;
  SetText(upgradeText, language->GetText("Upgrade"));
  SetText(nameText, language->StringForKey("VehicleLevel", vModel.level));
  SetText(maxLevelText, language->GetText("MaxLevel"));
  SetText(capacityText,
          Utility::ConvertToUIString(vModel.capacityAfterResearches, true) + " " + language->GetText("WoolShippingUnit"));
  // Levels count from 1 and sprites from 0, so level 1 asks for sprite 0. Without icons the
  // picture stays as it was.
  if (engine::ui::Image* image = vehicleImage.Get())
    if (const UIIconsData* icons = UIIconsData::Instance(); icons && !icons->vehicleLevelSprites.empty())
      image->SetSprite(Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->vehicleLevelSprites),
                                                  vModel.level - 1));
  if (engine::GameObject* b = bg.Get()) b->SetActive(index % 2 == 0);
}

void VehicleCellView::MaxLevelReached() {
  // CreateVehicle does not change whether the button or this text is active, so the two calls may
  // come in either order.
  if (engine::GameObject* button = upgradeBtn.Get()) button->SetActive(false);
  if (engine::ui::Text* text = maxLevelText.Get()) text->gameObject()->SetActive(true);
}

void VehicleCellView::OnPressUpgradeBtn() {
  if (ShippingDepotViewController* page = ShippingDepotViewController::Instance()) page->OpenSubMenu(vehicleid);
}
