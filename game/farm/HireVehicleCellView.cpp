/*
 * Keeps the vehicle record it is given and hands it to the depot page when the button is pressed.
 */
#include "game/farm/HireVehicleCellView.h"

#include "engine/ui/Text.h"
#include "game/farm/ShippingDepotViewController.h"
#include "game/farm/VehicleModel.h"
#include "game/ui/Language.h"

void HireVehicleCellView::CreateVehicle(std::shared_ptr<VehicleModel> vModel) {
  vehicleModel = std::move(vModel);
  const Language* language = Language::Instance();
  if (engine::ui::Text* text = hireNewVehicleText.Get())
    text->SetText(language->GetText("Hire") + " " + language->GetText("Vehicle"));
}

void HireVehicleCellView::OnPressHireBtn() {
  // A press before CreateVehicle has supplied a record does nothing, as does one with no depot
  // page.
  if (!vehicleModel) return;
  if (ShippingDepotViewController* page = ShippingDepotViewController::Instance()) page->OpenSubMenu(*vehicleModel);
}
