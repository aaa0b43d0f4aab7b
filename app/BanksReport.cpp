#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"

namespace app {

// "banks": the piggy bank's content, level and total with its level bonus; the orb bank's
// content and level.
void AppendBankFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const PiggyBankController* piggy = game.piggyBankController.Get();
  const OrbBankController* orbs = game.orbBankController.Get();
  nlohmann::ordered_json figures;
  figures["piggy"] = piggy ? piggy->PiggyBank() : 0;
  figures["piggyLevel"] = piggy ? piggy->PiggyBankLevel() : 1;
  figures["piggyTotal"] = piggy ? piggy->PiggyBankTotal() : 0;
  figures["orbs"] = orbs ? orbs->OrbBank() : 0.0;
  figures["orbLevel"] = orbs ? orbs->OrbBankLevel() : 1;
  report["banks"] = std::move(figures);
}

}  // namespace app
