/*
 * Merges the contributors' entries into one map and turns it into the text of a single backup
 * record. Fill only stores a source; Gather calls it, so each backup reads the values of that
 * moment.
 */
#include "game/core/UserStateGatherer.h"

#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"

void UserStateGatherer::Fill(Contributor slot, UserStateSource source) {
  // Filling a slot again replaces its source, and an empty function empties it.
  sources[static_cast<std::size_t>(slot)] = std::move(source);
}

bool UserStateGatherer::IsFilled(Contributor slot) const {
  return static_cast<bool>(sources[static_cast<std::size_t>(slot)]);
}

Utility::StringMap UserStateGatherer::Gather() const {
  Utility::StringMap state;
  for (const UserStateSource& source : sources) {
    if (!source) continue;
    for (const auto& [key, value] : source()) {
      // The two separators would cut the text into other pairs than were gathered.
      if (key.find_first_of("=;") != std::string::npos || value.find_first_of("=;") != std::string::npos) {
        engine::Log::Error("User state entry \"" + key + "\" holds \"=\" or \";\"; left out of the backup");
        continue;
      }
      if (state.find(key) == state.end()) state[key] = value;  // the earlier part wins
    }
  }
  // A flag that was never stored is gathered as "0", so the three entries are present in every
  // result.
  for (const char* flag : {"IsTestUser", "DebugEnable", "isAppRated"})
    state[flag] = DatabaseManager::ReadBool(flag, false) ? "1" : "0";
  return state;
}

std::map<std::string, std::string> UserStateGatherer::BackupRecord() const {
  return {{kUserStateEntry, Utility::DictionaryToCustomString(Gather())}};
}
