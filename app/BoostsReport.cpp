#include "app/GameReport.h"

namespace app {

// "boosts", "boostEffects", "warps": filled in as the feature lands.
void AppendBoostFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
