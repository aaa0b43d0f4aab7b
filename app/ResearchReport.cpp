#include "app/GameReport.h"

#include <vector>

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/ResearchController.h"

namespace app {

// "research": the levels of the common and the epic researches in table order, the last
// unlocked tier, the common levels since the last farm reset, the building level and the
// price reduction in percent.
void AppendResearchFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  IsoController* world = GameController::SharedInstance().isoController.Get();
  const ResearchController* research = world ? world->researchController.Get() : nullptr;
  if (!research) return;
  std::vector<int> common, epic;
  for (const auto& [id, model] : research->commonResearchesDict) common.push_back(model ? model->currentUpgradeLevel : 0);
  for (const auto& [id, model] : research->epicResearchesDict) epic.push_back(model ? model->currentUpgradeLevel : 0);
  nlohmann::ordered_json figures;
  figures["common"] = common;
  figures["epic"] = epic;
  figures["tier"] = research->lastUnlockedTier;
  figures["total"] = research->totalResearches;
  figures["building"] = research->GetBuildingLevel();
  figures["reduction"] = research->EffectiveReductionFactor();
  report["research"] = std::move(figures);
}

}  // namespace app
