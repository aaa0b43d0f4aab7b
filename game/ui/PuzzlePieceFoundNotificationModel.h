#pragma once
// The open argument of the puzzle-piece view; nothing adds it as a bubble.

#include "game/ui/NotificationModel.h"

class PuzzlePieceFoundNotificationModel : public NotificationModel {
 public:
  PuzzlePieceFoundNotificationModel() = default;
  void SaveState(int) override {}
  void LoadState(int) override {}
};
