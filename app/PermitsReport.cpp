#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/offers/PermitShopController.h"
#include "game/progression/ResearchController.h"

namespace app {

// "permits": per permit in table order, its id, the cost offered now (0 once free), whether
// it is bought and the level of the epic research it completes.
void AppendPermitFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const PermitShopController* shop = game.permitShopController.Get();
  IsoController* world = game.isoController.Get();
  const ResearchController* research = world ? world->researchController.Get() : nullptr;
  auto permits = nlohmann::ordered_json::array();
  if (shop)
    for (const auto& [id, permit] : shop->Permits()) {
      if (!permit) continue;
      permits.push_back({{"id", id},
                         {"cost", permit->permitCost},
                         {"bought", permit->purchased},
                         {"epicLevel", research ? research->GetEpicResearchUpgradeCount(permit->permitEpicID) : 0}});
    }
  report["permits"] = std::move(permits);
}

}  // namespace app
