#include "app/GameReport.h"

namespace app {

// "dailyGift": filled in as the feature lands.
void AppendDailyGiftFigures(nlohmann::ordered_json& report) {
  (void)report;
}

}  // namespace app
