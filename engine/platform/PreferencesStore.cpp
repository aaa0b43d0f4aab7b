/*
 * Holds preferences in a vector sorted by key and hands out the store in use. Reads and deletes go
 * through Find, while writes go through Put, which searches with the same ordering and inserts at
 * the place found. That keeps the keys sorted and unique, which the binary searches depend on.
 */
#include "engine/platform/PreferencesStore.h"

#include <algorithm>

namespace engine {

namespace {
std::shared_ptr<PreferencesStore>& CurrentSlot() {
  static std::shared_ptr<PreferencesStore> store = std::make_shared<MemoryPreferencesStore>();
  return store;
}
}  // namespace

PreferencesStore& PreferencesStore::Current() { return *CurrentSlot(); }

void PreferencesStore::SetCurrent(std::shared_ptr<PreferencesStore> store) {
  // Null installs a new, empty memory store; entries of an earlier one do not come back.
  CurrentSlot() = store ? std::move(store) : std::make_shared<MemoryPreferencesStore>();
}

std::vector<PrefEntry>::iterator MemoryPreferencesStore::Find(std::u16string_view key) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const PrefEntry& e, std::u16string_view k) { return e.key < k; });
  // lower_bound gives the first key not below the one sought: among "a" and "c", a search for "b"
  // lands on "c", so equality must be tested too.
  return (it != entries_.end() && it->key == key) ? it : entries_.end();
}
std::vector<PrefEntry>::const_iterator MemoryPreferencesStore::Find(std::u16string_view key) const {
  // The cast holds only as long as the other Find changes nothing.
  return const_cast<MemoryPreferencesStore*>(this)->Find(key);
}

template <class T>
static std::optional<T> Read(const std::vector<PrefEntry>& entries, std::vector<PrefEntry>::const_iterator it) {
  if (it == entries.end()) return std::nullopt;
  // Matches the exact stored type without converting: an int entry of 5 read as a float gives
  // nothing.
  if (const T* v = std::get_if<T>(&it->value)) return *v;
  return std::nullopt;
}

std::optional<std::u16string> MemoryPreferencesStore::GetString(std::u16string_view key) const {
  return Read<std::u16string>(entries_, Find(key));
}
std::optional<std::int32_t> MemoryPreferencesStore::GetInt(std::u16string_view key) const {
  return Read<std::int32_t>(entries_, Find(key));
}
std::optional<float> MemoryPreferencesStore::GetFloat(std::u16string_view key) const {
  return Read<float>(entries_, Find(key));
}

// Writing to an existing key replaces its value and its type, so SetFloat over a text entry makes
// GetString find nothing from then on.
static void Put(std::vector<PrefEntry>& entries, std::u16string_view key, PrefValue value) {
  auto it = std::lower_bound(entries.begin(), entries.end(), key,
                             [](const PrefEntry& e, std::u16string_view k) { return e.key < k; });
  if (it != entries.end() && it->key == key)
    it->value = std::move(value);
  else
    entries.insert(it, PrefEntry{std::u16string(key), std::move(value)});
}

void MemoryPreferencesStore::SetString(std::u16string_view key, std::u16string_view value) {
  Put(entries_, key, std::u16string(value));
}
void MemoryPreferencesStore::SetInt(std::u16string_view key, std::int32_t value) { Put(entries_, key, value); }
void MemoryPreferencesStore::SetFloat(std::u16string_view key, float value) { Put(entries_, key, value); }
bool MemoryPreferencesStore::HasKey(std::u16string_view key) const { return Find(key) != entries_.end(); }
void MemoryPreferencesStore::DeleteKey(std::u16string_view key) {
  auto it = Find(key);
  // Erasing end() is undefined, so deleting an absent key has to be skipped.
  if (it != entries_.end()) entries_.erase(it);
}
void MemoryPreferencesStore::DeleteAll() { entries_.clear(); }
std::vector<PrefEntry> MemoryPreferencesStore::Entries() const { return entries_; }

}  // namespace engine
