#include "app/GameReport.h"

namespace app {

// "progression": filled in with its feature.
void AppendWoolLevelFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

}  // namespace app
