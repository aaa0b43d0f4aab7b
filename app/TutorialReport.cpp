#include "app/GameReport.h"

namespace app {

void AppendTutorialFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

std::string TutorialStepName() { return "None"; }

}  // namespace app
