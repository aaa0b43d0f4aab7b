#pragma once
// The game's one way to keep local state: typed values over the engine's preferences
// store. Keys and values are scrambled so that the entries do not read as plain text;
// date-times keep a plain value. Numbers are written and read in engine::Culture::Current().
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

class DatabaseManager {
 public:
  DatabaseManager() = default;  // static members only; nothing needs an instance

  // Number reads give the default when the key is missing or holds the empty text; a
  // stored text that is not a number of that type throws engine::FormatError, and one that
  // is a number the type cannot hold (out of its range, or NaN or an infinity, which no
  // feature can count with) throws engine::OverflowError.
  //
  // Floating writes of NaN or an infinity are refused with an error naming the key, and the
  // stored value stays: such a value would come back on every later read.
  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetDouble(std::string_view key, double value);
  static double GetDouble(std::string_view key, double defaultValue);

  // Stored as the int 1 or 0; only a stored 1 reads true.
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);

  // The stored text (empty if the empty text was stored); the default only when missing.
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);

  // The 64-bit date value as plain decimal text. Any failure to read gives the default.
  static void SetTime(std::string_view key, const engine::DateTime& value);
  static engine::DateTime GetTime(std::string_view key, const engine::DateTime& defaultValue);

  // Guarded reads for loading saved progress: a stored text that does not parse logs an
  // error naming the key and gives the default. The stored text is left as it is, so the
  // feature's next write replaces it and nothing else is lost. A stored number the type
  // cannot hold carries nothing to keep: the default replaces it in the store, so it is
  // reported once, however often the key is read.
  static std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue);
  static float ReadFloat(std::string_view key, float defaultValue);
  static double ReadDouble(std::string_view key, double defaultValue);
  static bool ReadBool(std::string_view key, bool defaultValue);

  static bool HasKey(std::string_view key);
  static void RemoveKey(std::string_view key);
  // Whether the store holds the key scrambled with the marker constant.
  static bool HasQTVKey(std::string_view key);

  // Does nothing: the engine's store commits on its own.
  static void Save();

 private:
  static std::u16string Encrypt(const std::u16string& text);
  static std::u16string EncryptQTV(const std::u16string& text);
  static std::u16string StoredKey(std::string_view key);
  static void SetScrambled(std::string_view key, std::string_view valueText);
  // The unscrambled value text; empty when the key is missing.
  static std::string NumberText(std::string_view key);
};
