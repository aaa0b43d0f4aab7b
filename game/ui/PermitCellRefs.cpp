/*
 * Passes the cell's permit number to the permit shop, or does nothing without a shop.
 */
#include "game/ui/PermitCellRefs.h"

#include "game/core/GameController.h"
#include "game/offers/PermitShopController.h"

void PermitCellRefs::BuyPermit() {
  if (PermitShopController* shop = GameController::SharedInstance().permitShopController.Get()) shop->BuyPermit(permit);
}
