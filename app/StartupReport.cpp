#include "app/GameReport.h"

namespace app {

void AppendStartupFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

}  // namespace app
