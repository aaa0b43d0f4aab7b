#include "app/GameReport.h"

namespace app {

void AppendDogFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  (void)report;
}

}  // namespace app
