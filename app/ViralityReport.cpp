#include "app/GameReport.h"

namespace app {

// "virality": the pet story, its puzzle and the pet.
void AppendViralityFigures(nlohmann::ordered_json& report) { (void)report; }

}  // namespace app
