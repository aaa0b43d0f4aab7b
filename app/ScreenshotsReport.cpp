#include "app/GameReport.h"

namespace app {

// "screenshots": the farm and island pictures taken this run.
void AppendScreenshotFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
