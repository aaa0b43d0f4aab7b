/*
 * Keeps two counters in step, pieces found and pieces placed, so that 0 <= placed <= found <= 6.
 * Values enter from the database through Clamp, and later changes keep the same order between
 * them. Placing a single piece or finding new ones changes memory only; SaveState has to follow
 * for the change to last.
 */
#include "game/online/ViralityPuzzleController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"

ViralityPuzzleController::ViralityPuzzleController() {
  puzzlePiecesFound = DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesFound, 1);
  puzzlePiecesClaimed = DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesClaimed, 0);
  Clamp();
}

void ViralityPuzzleController::Clamp() {
  // Found is limited first because it is the upper bound for placed: a stored 9 found and 7 placed
  // become 6 and 6, and 2 found with 5 placed become 2 and 2.
  const int found = std::clamp(puzzlePiecesFound, 0, maxPuzzlePiecesToFind);
  const int claimed = std::clamp(puzzlePiecesClaimed, 0, found);
  if (found != puzzlePiecesFound || claimed != puzzlePiecesClaimed)
    engine::Log::Errorf("the stored puzzle pieces ({} found, {} placed) are out of range; using {} and {}",
                        puzzlePiecesFound, puzzlePiecesClaimed, found, claimed);
  puzzlePiecesFound = found;
  puzzlePiecesClaimed = claimed;
}

void ViralityPuzzleController::SaveState() const {
  DatabaseManager::SetInt(Constants::ViralityPuzzlePiecesFound, puzzlePiecesFound);
  DatabaseManager::SetInt(Constants::ViralityPuzzlePiecesClaimed, puzzlePiecesClaimed);
}

void ViralityPuzzleController::LoadState() {
  puzzlePiecesFound = DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesFound, 0);
  puzzlePiecesClaimed = DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesClaimed, 0);
  Clamp();
}

// Reads the database, not the counters in memory, so a piece placed since the last SaveState is
// not in the result.
ViralityPuzzleController::UserState ViralityPuzzleController::GetUserState() {
  return {
      {std::string(Constants::ViralityPuzzlePiecesFound),
       std::to_string(DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesFound, 0))},
      {std::string(Constants::ViralityPuzzlePiecesClaimed),
       std::to_string(DatabaseManager::GetInt(Constants::ViralityPuzzlePiecesClaimed, 0))},
      {std::string(Constants::ViralitySeenTheStory),
       DatabaseManager::GetBool(Constants::ViralitySeenTheStory, false) ? "1" : "0"},
  };
}

void ViralityPuzzleController::ClaimPuzzlePiece() {
  if (puzzlePiecesClaimed < puzzlePiecesFound) ++puzzlePiecesClaimed;
}

void ViralityPuzzleController::ClaimAllPuzzlePieces() {
  puzzlePiecesClaimed = puzzlePiecesFound;
  SaveState();
}

void ViralityPuzzleController::FireNewPieceFoundNotification() const {
  // With 3 found, the event is raised for 1 or 2 placed, but not for 0 or 3.
  if (puzzlePiecesClaimed > 0 && puzzlePiecesClaimed < puzzlePiecesFound) EventManager::DoFirePuzzlePieceFound();
}

void ViralityPuzzleController::CheckForNewPieceFound(int totalFriends) {
  // Placed pieces stay placed: fewer friends never take found below them.
  puzzlePiecesFound = std::max(std::clamp(totalFriends + 1, 0, maxPuzzlePiecesToFind), puzzlePiecesClaimed);
  FireNewPieceFoundNotification();
}
