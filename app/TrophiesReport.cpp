#include "app/GameReport.h"

namespace app {

// "trophies": filled in as the feature's views land.
void AppendTrophyFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
