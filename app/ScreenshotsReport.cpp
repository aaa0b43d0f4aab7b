#include "app/GameReport.h"

#include "game/online/MapScreenShotHandler.h"

namespace app {

// "screenshots": the farm and island pictures finished this run.
void AppendScreenshotFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  report["screenshots"] = {{"farm", MapScreenShotHandler::FarmPicturesTaken()},
                           {"island", MapScreenShotHandler::IslandPicturesTaken()}};
}

}  // namespace app
