#include <cmath>

#include "app/GameReport.h"
#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/farm/DragonStateController.h"
#include "game/progression/BaseExpansionController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/IsoExpansionTutorialViewController.h"
#include "game/ui/ViewController.h"

namespace app {

// "island": whether it is open and shown, the tour's state (the hand's place, its four
// permissions and whether the guide stands up on screen), the five levels by type, the
// upgrades the last orb report found affordable, the cheapest upgrade (null when none has
// a price) and the island dogs shown.
void AppendIslandFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const IsoMapExpansionController* island = game.isoMapExpansionController.Get();
  if (!island) return;
  ViewController& views = ViewController::Instance();
  const engine::GameObject* hud = views.isoExpansionHudViewController.Get();
  const engine::GameObject* tourObject = views.isoExpansionTutorialViewController.Get();
  const auto* tour = tourObject ? tourObject->GetComponent<IsoExpansionTutorialViewController>() : nullptr;

  nlohmann::ordered_json figures;
  figures["unlocked"] = island->isLevelUpgraded;
  figures["shown"] = hud && hud->activeInHierarchy();
  figures["tutorialCompleted"] = island->isTutorialCompleted;
  nlohmann::ordered_json guide;
  guide["hand"] = tour ? tour->handToShow : 0;
  guide["build"] = tour && tour->allowedToClickOnBuild;
  guide["statue"] = tour && tour->allowedToClickOnStatue;
  guide["buy"] = tour && tour->allowedToClickOnBuy;
  guide["back"] = tour && tour->allowedToClickOnBackToBase;
  bool up = false;
  if (tour)
    if (const engine::Transform* container = tour->tutorialContainer.Get())
      up = container->gameObject()->activeInHierarchy() &&
           std::abs(container->localPosition().y - float(tour->animOffset)) < 1.0f;
  guide["up"] = up;
  figures["guide"] = std::move(guide);
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const BaseExpansionController* building : island->Buildings())
    levels.push_back(building ? building->CurrentLevel() : 0);
  figures["levels"] = std::move(levels);
  figures["upgradeable"] = island->totalUpgradeableItems;
  if (std::isfinite(island->minUpgradeCost))
    figures["minCost"] = island->minUpgradeCost;
  else
    figures["minCost"] = nullptr;
  const DragonStateController* dogs = island->dragonStateController.Get();
  figures["dogs"] = dogs ? dogs->totalDragonsOnScreen : 0;
  report["island"] = std::move(figures);
}

}  // namespace app
