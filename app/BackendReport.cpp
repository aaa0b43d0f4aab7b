#include "app/GameReport.h"

namespace app {

// "backend": the back-end client's start, sign-in, backups and downloads.
void AppendBackendFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
