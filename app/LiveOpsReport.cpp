#include "app/GameReport.h"

namespace app {

// "liveOps": the live-ops offer on offer, claimed or gone.
void AppendLiveOpsFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
