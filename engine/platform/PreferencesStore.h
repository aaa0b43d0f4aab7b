#pragma once
// The key-value preferences store that keeps the player's local state across launches.
// Keys and values are exact UTF-16 text (any 16-bit units, lone surrogates included).
// Entries also come as raw ints and floats, which some settings write directly;
// a text read of an int entry (and the other way round) finds nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<std::u16string, std::int32_t, float>;

struct PrefEntry {
  std::u16string key;
  PrefValue value;
};

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::optional<std::u16string> GetString(std::u16string_view key) const = 0;
  virtual std::optional<std::int32_t> GetInt(std::u16string_view key) const = 0;
  virtual std::optional<float> GetFloat(std::u16string_view key) const = 0;
  virtual void SetString(std::u16string_view key, std::u16string_view value) = 0;
  virtual void SetInt(std::u16string_view key, std::int32_t value) = 0;
  virtual void SetFloat(std::u16string_view key, float value) = 0;
  virtual bool HasKey(std::u16string_view key) const = 0;
  virtual void DeleteKey(std::u16string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every entry, in key order.
  virtual std::vector<PrefEntry> Entries() const = 0;

  // Writes everything pending to durable storage now.
  virtual void Save() = 0;
  // The end of a frame: the frame's writes become durable together. unscaledDelta is the
  // frame's real time, for stores that take periodic backups.
  virtual void EndFrame(double unscaledDelta) { (void)unscaledDelta; }
  virtual void OnApplicationPause() { Save(); }
  virtual void OnApplicationQuit() { Save(); }

  // The store the game uses; an in-memory store until the front end installs another.
  static PreferencesStore& Current();
  static void SetCurrent(std::shared_ptr<PreferencesStore> store);
};

// Keeps entries in memory only: tests and throwaway sessions.
class MemoryPreferencesStore : public PreferencesStore {
 public:
  std::optional<std::u16string> GetString(std::u16string_view key) const override;
  std::optional<std::int32_t> GetInt(std::u16string_view key) const override;
  std::optional<float> GetFloat(std::u16string_view key) const override;
  void SetString(std::u16string_view key, std::u16string_view value) override;
  void SetInt(std::u16string_view key, std::int32_t value) override;
  void SetFloat(std::u16string_view key, float value) override;
  bool HasKey(std::u16string_view key) const override;
  void DeleteKey(std::u16string_view key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override;
  void Save() override {}

 private:
  std::vector<PrefEntry>::iterator Find(std::u16string_view key);
  std::vector<PrefEntry>::const_iterator Find(std::u16string_view key) const;
  std::vector<PrefEntry> entries_;  // sorted by key
};

}  // namespace engine
