/*
 * Turns typed values into text and keeps them as scrambled string entries of the preferences
 * store. Scrambled writes end in SetScrambled and number reads begin in NumberText, so a change to
 * the text format on one side has to be matched on the other. Date-times go round both and keep
 * only their key scrambled. The Get functions let parse errors reach the caller, while the Read
 * functions run the same Get through Guarded, which turns those errors into the default.
 */
#include "game/core/DatabaseManager.h"

#include <cmath>
#include <exception>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/Utility.h"

std::u16string DatabaseManager::Encrypt(const std::u16string& text) {
  // The read functions pass stored text through this same call to get the plain text back, so the
  // scrambling has to be its own inverse. A different key constant would leave the existing
  // entries unfindable, since their names are scrambled with it too.
  return Utility::Encrypt(text, Constants::kDatabaseEncryptionKey);
}

std::u16string DatabaseManager::EncryptQTV(const std::u16string& text) {
  return Utility::EncryptQTV(text, Constants::kQTVEncryptionKey);
}

// Lookups work only while equal names give equal scrambled names, so nothing random may enter
// here.
std::u16string DatabaseManager::StoredKey(std::string_view key) { return Encrypt(engine::Utf8ToUtf16(key)); }

void DatabaseManager::SetScrambled(std::string_view key, std::string_view valueText) {
  engine::PreferencesStore::Current().SetString(StoredKey(key), Encrypt(engine::Utf8ToUtf16(valueText)));
}

std::string DatabaseManager::NumberText(std::string_view key) {
  const auto stored = engine::PreferencesStore::Current().GetString(StoredKey(key));
  if (!stored || stored->empty()) return {};
  return engine::Utf16ToUtf8(Encrypt(*stored));
}

namespace {

bool RefuseNonFinite(std::string_view key, double value) {
  if (std::isfinite(value)) return false;
  engine::Log::Errorf("\"{}\" is not stored: {} is not a finite number; the stored value stays", key, value);
  return true;
}

}  // namespace

void DatabaseManager::SetInt(std::string_view key, std::int32_t value) {
  SetScrambled(key, engine::Culture::Current()->ToString(value));
}

std::int32_t DatabaseManager::GetInt(std::string_view key, std::int32_t defaultValue) {
  const std::string text = NumberText(key);
  return text.empty() ? defaultValue : engine::Culture::Current()->ParseInt32(text);
}

void DatabaseManager::SetFloat(std::string_view key, float value) {
  if (RefuseNonFinite(key, value)) return;
  SetScrambled(key, engine::Culture::Current()->ToString(value));
}

float DatabaseManager::GetFloat(std::string_view key, float defaultValue) {
  const std::string text = NumberText(key);
  return text.empty() ? defaultValue : engine::Culture::Current()->ParseFiniteFloat(text);
}

void DatabaseManager::SetDouble(std::string_view key, double value) {
  if (RefuseNonFinite(key, value)) return;
  SetScrambled(key, engine::Culture::Current()->ToString(value));
}

double DatabaseManager::GetDouble(std::string_view key, double defaultValue) {
  const std::string text = NumberText(key);
  return text.empty() ? defaultValue : engine::Culture::Current()->ParseFiniteDouble(text);
}

void DatabaseManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool DatabaseManager::GetBool(std::string_view key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void DatabaseManager::SetString(std::string_view key, std::string_view value) { SetScrambled(key, value); }

std::string DatabaseManager::GetString(std::string_view key, std::string_view defaultValue) {
  const auto stored = engine::PreferencesStore::Current().GetString(StoredKey(key));
  // Tests only for a missing entry, unlike NumberText, because an empty text is a legitimate
  // string value.
  if (!stored) return std::string(defaultValue);
  return engine::Utf16ToUtf8(Encrypt(*stored));
}

void DatabaseManager::SetTime(std::string_view key, const engine::DateTime& value) {
  const std::string text = engine::Culture::Current()->ToString(value.ToBinary());
  engine::PreferencesStore::Current().SetString(StoredKey(key), engine::Utf8ToUtf16(text));
}

engine::DateTime DatabaseManager::GetTime(std::string_view key, const engine::DateTime& defaultValue) {
  const auto stored = engine::PreferencesStore::Current().GetString(StoredKey(key));
  if (!stored || stored->empty()) return defaultValue;
  // The value was written without scrambling, so it is parsed as stored; passing it through
  // Encrypt would spoil the digits.
  const auto binary = engine::Culture::Current()->TryParseInt64(engine::Utf16ToUtf8(*stored));
  if (!binary) return defaultValue;
  try {
    return engine::DateTime::FromBinary(*binary);
  } catch (const std::exception&) {
    return defaultValue;  // out of the representable range
  }
}

bool DatabaseManager::HasKey(std::string_view key) { return engine::PreferencesStore::Current().HasKey(StoredKey(key)); }

void DatabaseManager::RemoveKey(std::string_view key) { engine::PreferencesStore::Current().DeleteKey(StoredKey(key)); }

bool DatabaseManager::HasQTVKey(std::string_view key) {
  return engine::PreferencesStore::Current().HasKey(EncryptQTV(engine::Utf8ToUtf16(key)));
}

void DatabaseManager::Save() {}

namespace {

// Runs the plain read and sorts its failures by whether the stored text is worth keeping. With an
// int key holding 3000000000 and default 0, the read overflows, 0 is written back and the next
// read parses cleanly. With the text "abc" the default is returned but "abc" stays in the store,
// and each later read logs again until something is written. Other exception types pass through.
template <class T, class Read, class Write>
T Guarded(std::string_view key, T defaultValue, Read read, Write write) {
  try {
    return read(key, defaultValue);
  } catch (const engine::OverflowError& e) {
    engine::Log::Error("Stored value of \"" + std::string(key) + "\" is not usable (" + e.what() +
                       "); the default replaces it");
    write(key, defaultValue);
    return defaultValue;
  } catch (const engine::FormatError& e) {
    engine::Log::Error("Stored value of \"" + std::string(key) + "\" is not readable (" + e.what() +
                       "); using the default");
    return defaultValue;
  }
}

}  // namespace

std::int32_t DatabaseManager::ReadInt(std::string_view key, std::int32_t defaultValue) {
  return Guarded(key, defaultValue, &DatabaseManager::GetInt, &DatabaseManager::SetInt);
}
float DatabaseManager::ReadFloat(std::string_view key, float defaultValue) {
  return Guarded(key, defaultValue, &DatabaseManager::GetFloat, &DatabaseManager::SetFloat);
}
double DatabaseManager::ReadDouble(std::string_view key, double defaultValue) {
  return Guarded(key, defaultValue, &DatabaseManager::GetDouble, &DatabaseManager::SetDouble);
}
bool DatabaseManager::ReadBool(std::string_view key, bool defaultValue) {
  // GetBool reads through GetInt, so a damaged entry raises the same two errors here as in
  // ReadInt.
  return Guarded(key, defaultValue, &DatabaseManager::GetBool, &DatabaseManager::SetBool);
}
