#include "app/GameReport.h"

namespace app {

// "island": filled in as the feature's views land.
void AppendIslandFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
