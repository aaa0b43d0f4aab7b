#include "app/GameReport.h"

#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/PrestigeMonumentController.h"

namespace app {

// "prestige": the prestige count and flag, the last computation of the spirit wool to gain,
// the earnings it comes from, the bonus per spirit wool and the monument's level (null while
// the monument does not stand).
void AppendPrestigeFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const PrestigeController* prestige = game.prestigeController.Get();
  const CurrencyController* currencies = game.currencyController.Get();
  nlohmann::ordered_json figures;
  figures["count"] = prestige ? prestige->prestigeCount : 0;
  figures["done"] = DatabaseManager::ReadInt("PrestigeDone", 0) == 1;
  figures["toGain"] = prestige ? prestige->spiritWool : 0.0;
  figures["remainder"] = prestige ? prestige->remainder : 0.0;
  figures["earnings"] = currencies ? currencies->prestigeEarning : 0.0;
  figures["bonus"] = currencies ? double(currencies->updatedSpiritWoolBonus) : 0.0;
  const PrestigeMonumentController* monument = prestige ? prestige->prestigeMonumentController.Get() : nullptr;
  if (monument && monument->IsShown())
    figures["monument"] = monument->CurrentLevel();
  else
    figures["monument"] = nullptr;
  report["prestige"] = std::move(figures);
}

}  // namespace app
