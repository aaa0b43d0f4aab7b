#include "app/GameReport.h"

namespace app {

void AppendStoreFigures(nlohmann::ordered_json& report) { (void)report; }

void AppendShopFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
