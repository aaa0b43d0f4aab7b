#include "app/GameReport.h"

namespace app {

// "news": the newspaper's next issue and its bubble.
void AppendNewsFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
