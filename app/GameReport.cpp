#include "app/GameReport.h"

#include "game/core/GameController.h"

namespace app {
bool GameLoaded() { return GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded; }
void NoteGameFrame() {}
void ResetGameReport() {}
void AppendGameFigures(nlohmann::ordered_json&) {}
}  // namespace app
