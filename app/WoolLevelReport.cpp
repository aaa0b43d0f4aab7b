#include "app/GameReport.h"

#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/LevelData.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/LevelProgressionRefs.h"
#include "game/progression/LevelProgressionViewController.h"
#include "game/progression/LevelUpgradeAnimation.h"
#include "game/ui/ViewController.h"

namespace app {

// "progression": the wool-sack value, the farm value as last computed, the next level's
// unlock value (null at the last level), the level the wool-level view shows (null while it
// is closed) and whether the level-up celebration is on screen.
void AppendWoolLevelFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();
  const LevelProgressionController* levels = gc.levelProgressionController.Get();
  if (!levels) return;
  nlohmann::ordered_json progression;
  progression["woolSackValue"] = levels->woolSackValue;
  progression["farmValue"] = levels->farmValue;
  const auto next = levels->woolLevel < LevelProgressionController::kMaxWoolLevel ? levels->LevelRow(levels->woolLevel + 1)
                                                                                  : nullptr;
  progression["nextUnlock"] = next ? nlohmann::ordered_json(next->UnlockValue) : nlohmann::ordered_json(nullptr);
  const LevelProgressionViewController* view = levels->View();
  const LevelProgressionRefs* refs = view ? view->levelProfressionRefs.Get() : nullptr;
  const bool shown = levels->isOpen && refs && refs->gameObject()->activeInHierarchy();
  progression["shownLevel"] = shown ? nlohmann::ordered_json(view->currentWoolIndex) : nlohmann::ordered_json(nullptr);
  const ViewController* views = gc.viewController.Get();
  const LevelUpgradeAnimation* celebration = views ? views->levelUpgradeAnimation.Get() : nullptr;
  progression["celebration"] = celebration && celebration->IsShowing();
  report["progression"] = progression;
}

}  // namespace app
