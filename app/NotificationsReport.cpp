#include "app/GameReport.h"

namespace app {

// "notifications": the reminders scheduled, delivered and cancelled.
void AppendNotificationFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
