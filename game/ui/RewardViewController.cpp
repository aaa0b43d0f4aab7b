#include "game/ui/RewardViewController.h"

#include <cmath>

#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"

void RewardViewController::AnimateReward(double quantity, RewardType type) {
  StandInCalls::Record("RewardViewController.AnimateReward");
  CurrencyController& currencies = *GameController::SharedInstance().currencyController;
  switch (type) {
    case RewardType::Cash: currencies.AddCash(quantity); break;
    case RewardType::GoldenWool: currencies.AddGoldenWool(quantity); break;
    case RewardType::SpiritWool: currencies.AddSpiritWool(quantity); break;
    case RewardType::GoldenBiscuit: currencies.AddGoldenBiscuit(static_cast<int>(quantity)); break;
    default: currencies.AddBuilderOrbs(quantity); break;
  }
}
