#pragma once
// The version gate: compares the installed version with the minimum and the current store
// version that the back end published (kept in the save store), and shows the update dialog
// when the game is out of date. One per game load; the saved versions are read once, when
// it is created.

#include <string>
#include <string_view>

#include "game/core/GameUpdateStatus.h"

class GameVersionController {
 public:
  GameVersionController();

  GameUpdateStatus GetUpdateStatus() const;
  int GetMyVersion() const;
  int GetLiveVersion() const { return VersionStringToInt(liveVersionString); }
  int GetMinVersion() const { return VersionStringToInt(minVersionString); }
  // Trimmed, every "." removed, read as an int cell (empty or "-" give 0).
  static int VersionStringToInt(std::string_view str);
  // Marks the dialog shown and opens it. The dialog itself comes with the UI shell; until
  // then the request is recorded.
  void ShowUpdateDialog(GameUpdateStatus gameUpdateStatus);
  bool IsDialogShown() const { return isDialogShown; }

  std::string minVersionString = "1.0.0";
  std::string liveVersionString = "1.0.0";
  std::string liveGameUrl;
  bool isDialogShown = false;
  // The installed version; the platform's by default, replaced by tests.
  std::string myVersionString;
};
