#include "app/GameReport.h"

namespace app {

// "prestige": filled in with its feature.
void AppendPrestigeFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

}  // namespace app
