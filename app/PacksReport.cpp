#include "app/GameReport.h"

namespace app {

void AppendPackFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
