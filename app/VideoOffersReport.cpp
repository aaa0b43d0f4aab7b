#include "app/GameReport.h"

namespace app {

void AppendVideoOfferFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
