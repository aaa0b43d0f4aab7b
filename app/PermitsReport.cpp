#include "app/GameReport.h"

namespace app {

void AppendPermitFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
