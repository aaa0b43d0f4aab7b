#pragma once
// The version gate: compares the installed version with the minimum and the current store
// version that the back end published (kept in the save store), and shows the update dialog
// when the game is out of date. One per game load; the saved versions are read once, when
// it is created.
//
// Versions compare part by part as numbers, a missing part counting 0 ("1.1.0" is newer
// than "1.0.10", "2.0" than "1.9.9"). A version text that is not digits and dots leaves the
// game at Latest with an error in the log: a bad published text never holds the start up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameUpdateStatus.h"

class GameVersionController {
 public:
  GameVersionController();

  GameUpdateStatus GetUpdateStatus() const;
  int GetMyVersion() const;
  int GetLiveVersion() const { return VersionStringToInt(liveVersionString); }
  int GetMinVersion() const { return VersionStringToInt(minVersionString); }
  // Trimmed, every "." removed, read as an int cell (empty or "-" give 0); 0 for any other
  // text. The digits-joined form, for logs and analytics; the gate uses ParseVersion.
  static int VersionStringToInt(std::string_view str);
  // The parts of a trimmed "1.2.3"; nothing unless every part is digits.
  static std::optional<std::vector<std::uint64_t>> ParseVersion(std::string_view str);
  // <0, 0, >0 as a is older than, equal to, newer than b.
  static int CompareVersions(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b);

  // Marks the dialog shown and opens the update dialog with the verdict.
  void ShowUpdateDialog(GameUpdateStatus gameUpdateStatus);
  bool IsDialogShown() const { return isDialogShown; }
  // Opens the saved store page when it is an https address, else the store link the
  // back end sent in this run (when there is one); then quits.
  void OpenAppURL() const;

  // The store link the back-end client received in this run; the client installs it.
  static std::function<std::string()> backEndStoreLink;

  std::string minVersionString = "1.0.0";
  std::string liveVersionString = "1.0.0";
  std::string liveGameUrl;
  bool isDialogShown = false;
  // The installed version; the platform's by default, replaced by tests.
  std::string myVersionString;
};
