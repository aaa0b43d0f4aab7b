#include "app/GameReport.h"

namespace app {

void AppendBirdAndPackageFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

}  // namespace app
