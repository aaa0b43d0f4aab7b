#pragma once
// The pet puzzle's counters: pieces found and pieces placed in the picture, out of six. The
// puzzle view places the pieces one at a time; the detective finds every piece at once.
// Pieces come from friends on the invite path too, which has no friend source here. Main
// thread only.

#include <map>
#include <string>

#include "engine/objects/Object.h"

class ViralityPuzzleViewController;

class ViralityPuzzleController {
 public:
  using UserState = std::map<std::string, std::string>;
  static constexpr int kMaxPuzzlePiecesToFind = 6;

  // Reads the stored counters: found defaults to 1 (a new save has its first piece), placed
  // to 0. Stored values outside 0..6, or more placed than found, are brought back in range
  // with an error log.
  ViralityPuzzleController();

  int PuzzlePiecesClaimed() const { return puzzlePiecesClaimed; }
  int TotalPuzzlePieces() const { return puzzlePiecesFound; }
  int NewPiecesFound() const { return puzzlePiecesFound - puzzlePiecesClaimed; }
  int RemainingPieces() const { return maxPuzzlePiecesToFind - puzzlePiecesClaimed; }
  int MaxPuzzlePiecesToFind() const { return maxPuzzlePiecesToFind; }
  float FbInviteRequestsLimit() const { return fbInviteRequestsLimit; }
  void SetFbInviteRequestsLimit(float limit) { fbInviteRequestsLimit = limit; }

  // Stores both counters.
  void SaveState() const;
  // Reads both counters again, each with default 0.
  void LoadState();
  // "ViralityPuzzlePiecesFound" and "ViralityPuzzlePiecesClaimed" as the decimal text of the
  // stored integers (0 before the first save), and "ViralitySeenTheStory" as "1" or "0".
  static UserState GetUserState();

  // One more piece placed while fewer are placed than found; not stored.
  void ClaimPuzzlePiece();
  // Every found piece placed, and stored.
  void ClaimAllPuzzlePieces();
  // The detective: all six pieces found.
  void AllPiecesFoundFromDetective() { puzzlePiecesFound = maxPuzzlePiecesToFind; }
  // Raises the piece-found event while some but not all found pieces are placed.
  void FireNewPieceFoundNotification() const;
  // The friends playing the game each give a piece, beside the first one.
  void CheckForNewPieceFound(int totalFriends);
  // The invite path's send: the selected friends' list is never filled, so nothing goes.
  void SendInvitation() {}

  // The puzzle view registers itself when it opens.
  engine::Handle<ViralityPuzzleViewController> viralityPuzzleViewController;

 private:
  void Clamp();

  int puzzlePiecesFound = 1;
  int puzzlePiecesClaimed = 0;
  int maxPuzzlePiecesToFind = kMaxPuzzlePiecesToFind;
  float fbInviteRequestsLimit = 10.0f;  // kept for the invite path
};
