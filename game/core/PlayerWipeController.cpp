/*
 * Carries the player's stored preferences through a single wipe of the whole preferences store.
 * The values named by the catalogue are copied into playerState, written to a backup file, and put
 * back under their types once the store has been emptied. The file exists from before the wipe
 * until the restored values and the finished flag are saved, so a run that stops in between is
 * resumed from it at a later launch. The steps share the static playerState, so each restore must
 * follow a step that fills it.
 */
#include "game/core/PlayerWipeController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/DatabaseManager.h"

// Filled from the store or from the backup file, then read by the restore. Its insertion order is
// also the order of the file's lines and of the writes back.
OrderedMap<std::string, PrefValue> PlayerWipeController::playerState;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The stored value of `key` as `type`, falling back to `fallback`; throws when the stored
// text does not read as that type.
PrefValue Get(PrefType type, std::string_view key, const PrefValue& fallback) {
  // The fallback must hold the alternative that matches the type, because std::get throws
  // std::bad_variant_access on any other.
  switch (type) {
    case PrefType::Bool:
      return DatabaseManager::GetBool(key, std::get<bool>(fallback));
    case PrefType::Int:
      return DatabaseManager::GetInt(key, std::get<std::int32_t>(fallback));
    case PrefType::Double:
      return DatabaseManager::GetDouble(key, std::get<double>(fallback));
    case PrefType::Float:
      return DatabaseManager::GetFloat(key, std::get<float>(fallback));
    case PrefType::Text:
      return DatabaseManager::GetString(key, std::get<std::string>(fallback));
    case PrefType::Time: {
      // GetTime gives its default for any unreadable text; two defaults tell a stored
      // value from a failed read.
      const engine::DateTime low = engine::DateTime::MinValue(), high = engine::DateTime::MaxValue();
      const engine::DateTime read = DatabaseManager::GetTime(key, low);
      // Unreadable text gives MinValue on the first read and MaxValue on the second, so it throws;
      // a stored MinValue gives MinValue both times and is returned.
      if (read == low && DatabaseManager::GetTime(key, high) == high)
        throw std::invalid_argument("not a stored date value");
      return read;
    }
  }
  throw std::logic_error("unknown catalogue type");
}

// A placeholder of the type's alternative, for reads whose default is never used.
PrefValue AnyOf(PrefType type) {
  // Only the alternative matters here: Get unpacks the fallback with std::get even when the key is
  // present.
  switch (type) {
    case PrefType::Bool: return false;
    case PrefType::Int: return std::int32_t(0);
    case PrefType::Double: return 0.0;
    case PrefType::Float: return 0.0f;
    case PrefType::Time: return engine::DateTime::MinValue();
    case PrefType::Text: return std::string();
  }
  return std::string();
}

void Write(const std::string& key, const PrefValue& value) {
  // One overload per alternative, so a value goes back through the setter of the type it was read
  // as.
  struct Visitor {
    const std::string& key;
    void operator()(bool v) const { DatabaseManager::SetBool(key, v); }
    void operator()(std::int32_t v) const { DatabaseManager::SetInt(key, v); }
    void operator()(double v) const { DatabaseManager::SetDouble(key, v); }
    void operator()(float v) const { DatabaseManager::SetFloat(key, v); }
    void operator()(const engine::DateTime& v) const { DatabaseManager::SetTime(key, v); }
    void operator()(const std::string& v) const { DatabaseManager::SetString(key, v); }
  };
  std::visit(Visitor{key}, value);
}

}  // namespace

std::filesystem::path PlayerWipeController::savedDataPath() {
  return engine::Paths::PersistentDataFolder() / "playerStateData";
}

std::filesystem::path PlayerWipeController::dictionaryFullName() {
  return savedDataPath() / std::string(dictionaryName);
}

void PlayerWipeController::PlayerBackUpAndRestore() {
  try {
    const bool wipedOut = IsPlayerAlreadyWipedOut();
    const bool hasMarker = DatabaseManager::HasQTVKey(kMarkerKey);
    engine::Log::Info(std::string("Player Wipe :: Player Is Ready To Wiped Out :: ") + TrueFalse(hasMarker) +
                      " :: playerWipedOut :: " + TrueFalse(wipedOut));
    if (wipedOut) return;

    // The marker is tested before the file. While it is in the store, the backup is taken afresh
    // and replaces any file left by an earlier attempt.
    if (DatabaseManager::HasQTVKey(kMarkerKey)) {
      engine::Log::Info("Player Wipe Backup:: QTVperformanceUrl exists in the Code");
      playerState.Clear();
      TakePlayerBackUp();
      try {
        SaveBackUpToPersistantPath();
      } catch (const std::exception& e) {
        // Nothing is changed yet: the store stays as it is and the migration is tried
        // again at the next launch.
        engine::Log::Error(std::string("Player Wipe Backup :: the backup file was not written (") + e.what() +
                           "); the store is kept and the migration waits for the next launch");
        // A partly written file must not be left for a later launch to restore from. A failed
        // delete is ignored, since the next attempt under the marker replaces the file anyway.
        try {
          engine::Files::Current().Delete(dictionaryFullName());
        } catch (const std::exception&) {
        }
        return;
      }
      // Must come after the file is written: from here until the restore has saved, the file is
      // the only lasting copy of the values.
      engine::PreferencesStore::Current().DeleteAll();
      RestorePlayersState();
    } else if (engine::Files::Current().FileExists(dictionaryFullName())) {
      engine::Log::Info("Player Wipe Backup :: Restoring from File");
      RestoreFromPersistantPath();
    } else {
      // With neither marker nor file there is nothing to carry over, so the flag alone is set and
      // later calls return early.
      DatabaseManager::SetBool(kWipedOutKey, true);
    }
  } catch (const std::exception& e) {
    // The file stays until a restore has finished, so the next launch picks up from it.
    engine::Log::Error(std::string("Player Wipe :: the migration stopped: ") + e.what());
  }
}

bool PlayerWipeController::IsPlayerAlreadyWipedOut() { return DatabaseManager::ReadBool(kWipedOutKey, false); }

// An absent key is skipped unless its row is marked always, in which case the default is stored.
// An unreadable value is logged and treated the same way, so one bad entry does not stop the
// backup.
void PlayerWipeController::CopyRow(const CatalogueKey& row, std::string_view key, std::string_view defaultText) {
  std::optional<PrefValue> value;
  const bool present = DatabaseManager::HasKey(key);
  if (present || row.always) {
    const PrefValue fallback = row.always ? PreferenceCatalogue::DefaultOf(row, defaultText) : AnyOf(row.type);
    try {
      value = Get(row.type, key, fallback);
    } catch (const std::exception& e) {
      engine::Log::Error("Player Wipe Backup :: stored value of \"" + std::string(key) + "\" is not readable (" +
                         e.what() + "); taken as absent");
      if (row.always) value = fallback;
    }
  }
  if (value) playerState.Set(std::string(key), std::move(*value));
}

void PlayerWipeController::TakePlayerBackUp() {
  playerState.Clear();
  for (const CatalogueKey& row : PreferenceCatalogue::Rows()) {
    CopyRow(row, row.key, row.defaultText);
    if (row.key != PreferenceCatalogue::kNotificationCountKey) continue;
    // Read from playerState, not the store, so CopyRow has already checked it. A missing count
    // means 0 and a negative one runs no loop; a count of 3 copies the member keys ending in 0, 1
    // and 2.
    const auto* count = playerState.Find(std::string(row.key));
    // A broken count must not keep the loading scene busy: the bubble column saves far fewer.
    const int records = std::min(count ? std::get<std::int32_t>(*count) : 0, kMaxNotificationRecords);
    for (int i = 0; i < records; ++i)
      for (const CatalogueKey& member : PreferenceCatalogue::NotificationMembers())
        CopyRow(member, std::string(member.key) + std::to_string(i), member.defaultText);
  }
  for (const CatalogueFamily& family : PreferenceCatalogue::Families())
    for (int n = family.first; n <= family.last; ++n)
      for (int m = 0; m < family.memberCount; ++m) {
        const CatalogueKey& member = family.members[m];
        // Only the first member at the first index can have its own default. For a family running
        // from 1 to 3, that is the first member's key ending in 1; the keys ending in 2 and 3 use
        // the member's default.
        const bool firstDefault = m == 0 && n == family.first && !family.firstIndexDefault.empty();
        CopyRow(member, std::string(member.key) + std::to_string(n),
                firstDefault ? family.firstIndexDefault : member.defaultText);
      }
  for (const CatalogueKey& row : PreferenceCatalogue::LegacyCurrencyRows()) CopyRow(row, row.key, row.defaultText);
}

void PlayerWipeController::SaveBackUpToPersistantPath() {
  engine::Files& files = engine::Files::Current();
  files.CreateFolder(savedDataPath());
  // The older backup goes first, so a write that then fails cannot leave outdated values behind.
  if (files.FileExists(dictionaryFullName())) files.Delete(dictionaryFullName());
  std::string text;
  for (const auto& [key, value] : playerState) text += key + "," + PreferenceCatalogue::ToText(value) + "\n";
  files.WriteText(dictionaryFullName(), text);
}

void PlayerWipeController::DeleteAllPlayersPref() { engine::PreferencesStore::Current().DeleteAll(); }

// The order makes a stop harmless: values are saved before the flag is set, and the file goes
// last. Stopped before the flag is saved, the next launch restores from the file again; stopped
// after it, the next launch returns at once and the file is merely left over.
void PlayerWipeController::RestorePlayersState() {
  for (const auto& [key, value] : playerState) Write(key, value);
  engine::PreferencesStore& store = engine::PreferencesStore::Current();
  store.Save();
  DatabaseManager::SetBool(kWipedOutKey, true);
  store.Save();
  engine::Files& files = engine::Files::Current();
  if (files.FileExists(dictionaryFullName())) files.Delete(dictionaryFullName());
}

void PlayerWipeController::RestoreFromPersistantPath() {
  ReadBackUpFromPersistantPath();  // throws for an unreadable file, before the store is touched
  // Also clears whatever an earlier, unfinished restore had already written.
  engine::PreferencesStore::Current().DeleteAll();
  RestorePlayersState();
}

void PlayerWipeController::AddFromFile(const std::string& key, std::string_view text) {
  // The file holds no types, so the catalogue supplies them. A key it does not know stays text and
  // is written back with SetString.
  const auto type = PreferenceCatalogue::TypeOf(key);
  if (!type) {
    playerState.Set(key, std::string(text));  // not ours to type: kept as it was written
    return;
  }
  if (auto value = PreferenceCatalogue::FromText(*type, text)) {
    playerState.Set(key, std::move(*value));
    return;
  }
  engine::Log::Error("Player Wipe Backup :: backup value of \"" + key + "\" is not readable (\"" + std::string(text) +
                     "\"); taken as absent");
}

void PlayerWipeController::ReadBackUpFromPersistantPath() {
  const std::string text = engine::Files::Current().ReadText(dictionaryFullName());
  playerState.Clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // For a last line without a line feed, end is the text's size, so start passes it and the loop
    // ends.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Splits at the first comma: "k,a,b" gives key "k" and value "a,b". A line without a comma,
    // including an empty one, is skipped.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    const std::string key(line.substr(0, comma));
    const std::string_view value = line.substr(comma + 1);
    // Keys never hold a comma, so a text value may (a JSON record); other values may not.
    const bool textKey = PreferenceCatalogue::TypeOf(key) == PrefType::Text;
    // A key unknown to the catalogue has no type and so is not a text key here; its value is
    // dropped too if it holds a comma.
    if (!textKey && value.find(',') != std::string_view::npos) continue;
    AddFromFile(key, value);
  }
}
