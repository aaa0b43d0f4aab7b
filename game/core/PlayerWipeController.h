#pragma once
// The one-time preference migration. When the store carries the marker entry, the
// catalogued keys are copied into memory, written to a backup file, the whole store is
// cleared and the keys are written back with their types; the file goes once the flag
// "PlayerStateWipedOut" is set. A backup file found without the marker is what an
// interrupted run left after clearing the store: the keys come back from it.
//
// The loading scene calls PlayerBackUpAndRestore once at the start of its start-up; it
// never throws, so a broken store or file cannot stop the game from starting. Main thread.

#include <filesystem>
#include <string>
#include <string_view>

#include "game/core/OrderedMap.h"
#include "game/core/PreferenceCatalogue.h"

class PlayerWipeController {
 public:
  static constexpr std::string_view kWipedOutKey = "PlayerStateWipedOut";
  static constexpr std::string_view kMarkerKey = "QTVperformanceUrl";
  static constexpr std::string_view dictionaryName = "PersistentPlayerState.txt";
  static constexpr int kMaxNotificationRecords = 1000;

  // The in-memory copy of the catalogued keys, in copy order.
  static OrderedMap<std::string, PrefValue> playerState;

  // The persistent data folder + "/playerStateData", worked out at each use (the data
  // folder is set by the command line, and by tests).
  static std::filesystem::path savedDataPath();
  static std::filesystem::path dictionaryFullName();

  static void PlayerBackUpAndRestore();
  static bool IsPlayerAlreadyWipedOut();
  // Fills playerState by the catalogue. A stored value that does not read as its type
  // counts as absent (an "always" key takes its default) and logs an error.
  static void TakePlayerBackUp();
  // Throws engine::FileError when the file cannot be written.
  static void SaveBackUpToPersistantPath();
  static void DeleteAllPlayersPref();
  // Writes playerState back by type, sets the flag, deletes the file.
  static void RestorePlayersState();
  // Reads the file (an unreadable one throws before anything changes), clears the store
  // and restores.
  static void RestoreFromPersistantPath();
  // Lines of "key,value": a catalogued key is read as its type (the value is everything
  // after the first comma for a text key); a value that does not read counts as absent.
  // An uncatalogued key of exactly two parts is kept as text; other lines are skipped.
  static void ReadBackUpFromPersistantPath();

 private:
  static void CopyRow(const CatalogueKey& row, std::string_view key, std::string_view defaultText);
  static void AddFromFile(const std::string& key, std::string_view text);
};
