#include "app/GameReport.h"

namespace app {

// "research": filled in with its feature.
void AppendResearchFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

}  // namespace app
