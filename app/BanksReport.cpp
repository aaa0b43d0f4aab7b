#include "app/GameReport.h"

namespace app {

// "banks": filled in as the feature lands.
void AppendBankFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
