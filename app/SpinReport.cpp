#include "app/GameReport.h"

namespace app {

// "spin": filled in as the feature lands.
void AppendSpinFigures(nlohmann::ordered_json& report) {
  (void)report;
}

// "payoutSwitch": filled in as the feature lands.
void AppendPayoutSwitchFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
