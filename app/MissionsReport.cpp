#include "app/GameReport.h"

namespace app {

// "missions": filled in as the feature's views land.
void AppendMissionFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
