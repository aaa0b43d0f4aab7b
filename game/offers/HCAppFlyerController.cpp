/*
 * Turns a purchase into text fields and returns them; the invariant culture keeps the decimal
 * point the same whatever the player's locale.
 */
#include "game/offers/HCAppFlyerController.h"

#include "engine/core/Culture.h"

std::map<std::string, std::string> HCAppFlyerController::SendPurchaseEvent(const std::string& currency, double price,
                                                                           double rewardAmount) {
  const auto invariant = engine::Culture::Invariant();
  return {{"af_currency", currency},
          {"af_revenue", invariant->ToString(price)},
          {"af_quantity", invariant->ToString(rewardAmount)}};
}
