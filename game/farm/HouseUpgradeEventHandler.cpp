/*
 * Passes the slot's own house index to the menu; with either handle empty the press does nothing.
 */
#include "game/farm/HouseUpgradeEventHandler.h"

#include "game/farm/HouseInternalRefs.h"
#include "game/farm/HouseViewController.h"

void HouseUpgradeEventHandler::OnUpgradeClick() {
  HouseViewController* menu = houseViewController.Get();
  HouseInternalRefs* slot = refs.Get();
  if (menu && slot) menu->ShowUpgradeView(slot->houseIndex);
}
