#include "app/GameReport.h"

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/online/ViralityController.h"

namespace app {

// "virality": the pet story, its puzzle and the pet: whether the story has been offered and
// seen, the pieces found and placed as the running game holds them, and whether dog 15 is
// owned.
void AppendViralityFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const ViralityController* virality = GameController::SharedInstance().viralityController.Get();
  const ViralityPuzzleController* puzzle = virality ? virality->viralityPuzzleController.get() : nullptr;
  nlohmann::ordered_json figures;
  figures["offered"] = DatabaseManager::GetBool(Constants::viralityNotificationFired, false);
  figures["story"] = DatabaseManager::GetBool(Constants::ViralitySeenTheStory, false);
  figures["found"] = puzzle ? puzzle->TotalPuzzlePieces() : 0;
  figures["claimed"] = puzzle ? puzzle->PuzzlePiecesClaimed() : 0;
  figures["pet"] = virality && virality->IsPetOwned();
  report["virality"] = std::move(figures);
}

}  // namespace app
