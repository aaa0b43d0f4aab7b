/*
 * Reports how far the tutorial has come, whether the HUD is shown and which touch input is
 * enabled. The step name is also available on its own through TutorialStepName, which works
 * without a game.
 */
#include <string>

#include "app/GameReport.h"
#include "game/core/GameController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/ClickerTutorialViewController.h"

namespace app {

namespace {

// Checks for the shared instance first, so callers get null when no game exists.
TutorialController* Tutorial() {
  if (!GameController::HasSharedInstance()) return nullptr;
  return GameController::SharedInstance().tutorialController.Get();
}

}  // namespace

void AppendTutorialFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const GameController& game = GameController::SharedInstance();
  report["tutorialStep"] = TutorialStepName();
  const TutorialController* tutorial = Tutorial();
  const ClickerTutorialViewController* overlay = tutorial ? tutorial->Overlay() : nullptr;
  // Without a tutorial or its overlay the HUD counts as shown.
  report["hudShown"] = overlay ? overlay->IsHUDShown() : true;
  report["touch"] = {{"camera", game.IsCameraTouchEnabled()}, {"world", game.IsISOTouchEnabled()}};
}

std::string TutorialStepName() {
  const TutorialController* tutorial = Tutorial();
  // Tested before completion, so a completed tutorial whose started flag is false reads "None",
  // not "Done".
  if (!tutorial || !tutorial->tutorialStarted) return "None";
  if (tutorial->tutorialCompleted) return "Done";
  return std::string(TutorialStateName(tutorial->currentState));
}

}  // namespace app
