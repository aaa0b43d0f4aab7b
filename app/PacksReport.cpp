#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"

namespace app {

namespace {

// One pack: the stored running flag, the claimed flag (the dialog seen during the offer) and
// the seconds left as the pack last computed them.
nlohmann::ordered_json PackFigures(const TimedPack* pack) {
  nlohmann::ordered_json figures;
  figures["running"] = pack ? pack->StoredRunning() : false;
  figures["claimed"] = pack ? pack->IsClaimed() : false;
  figures["secondsLeft"] = pack ? RoundedSeconds(pack->Timer()) : 0.0;
  return figures;
}

}  // namespace

// "packs": the starter pack's and the random pack's figures.
void AppendPackFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  nlohmann::ordered_json figures;
  figures["starter"] = PackFigures(game.starterPack.Get());
  figures["random"] = PackFigures(game.randomPack.Get());
  report["packs"] = std::move(figures);
}

}  // namespace app
