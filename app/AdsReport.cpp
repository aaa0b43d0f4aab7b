#include "app/GameReport.h"

namespace app {

void AppendAdsFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
