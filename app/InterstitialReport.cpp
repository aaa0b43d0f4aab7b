#include "app/GameReport.h"

namespace app {

void AppendInterstitialFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
