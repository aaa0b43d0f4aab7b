#include "app/GameReport.h"

namespace app {

// "shares": what was handed to the share sheet this run.
void AppendShareFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
