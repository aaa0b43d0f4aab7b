#pragma once
// The game's keyed tables: a map that keeps its keys in the order they were first added,
// as the data tables list their rows, and hands out entries in that order. Lookups that
// take "the last row" or list rows "in file order" rely on it.
//
//   OrderedMap<int, std::shared_ptr<HouseData>> houses;
//   houses.Add(1, house);     // keyed rows: a repeated key throws DuplicateKeyError
//   houses.Set(1, newer);     // last-wins rows: replaced in place, order kept
//   houses.At(1);             // KeyNotFoundError when absent; Find gives nullptr instead

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A lookup of a key the map does not hold.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A keyed add of a key the map already holds.
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

namespace ordered_map_detail {

// Text keys are looked up by string_view without building a string.
template <class K>
struct Hash : std::hash<K> {};
template <>
struct Hash<std::string> {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_enum_v<K>)
    return fmt::format("{}", std::underlying_type_t<K>(key));
  else
    return fmt::format("{}", key);
}

}  // namespace ordered_map_detail

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  // Files value under key; throws DuplicateKeyError when the key is already there.
  V& Add(K key, V value) {
    if (Locate(key) != npos)
      throw DuplicateKeyError("an item with the same key has already been added: " + ordered_map_detail::KeyText(key));
    return Append(std::move(key), std::move(value));
  }

  // Files value under key; an entry already there is replaced in its place.
  V& Set(K key, V value) {
    if (const std::size_t found = Locate(key); found != npos) {
      V& slot = entries_[found].second;
      slot = std::move(value);
      return slot;
    }
    return Append(std::move(key), std::move(value));
  }

  // Throws KeyNotFoundError when the key is not there.
  template <class Q>
  const V& At(const Q& key) const {
    if (const V* value = Find(key)) return *value;
    throw KeyNotFoundError("the key was not present: " + ordered_map_detail::KeyText(key));
  }
  template <class Q>
  V& At(const Q& key) {
    return const_cast<V&>(std::as_const(*this).At(key));
  }

  // nullptr when the key is not there.
  template <class Q>
  const V* Find(const Q& key) const {
    const std::size_t found = Locate(key);
    return found == npos ? nullptr : &entries_[found].second;
  }
  template <class Q>
  V* Find(const Q& key) {
    return const_cast<V*>(std::as_const(*this).Find(key));
  }

  template <class Q>
  bool Contains(const Q& key) const {
    return Locate(key) != npos;
  }
  // The key's place in the order, or npos.
  template <class Q>
  std::size_t IndexOf(const Q& key) const {
    return Locate(key);
  }

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // Entries by place, from 0; the first and the last added.
  const value_type& EntryAt(std::size_t position) const { return entries_.at(position); }
  const value_type& Front() const { return Checked().front(); }
  const value_type& Back() const { return Checked().back(); }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(entries_.size());
    for (const auto& entry : entries_) values.push_back(entry.second);
    return values;
  }

  // Iteration in insertion order. Values may be changed through the iterators; keys must not.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

  static constexpr std::size_t npos = std::size_t(-1);

 private:
  // The data tables hold up to a few dozen rows, which a plain search finds faster than a
  // hash (and without a node per row); a hash index is built once a map grows past this, so
  // large maps keep constant-time lookups.
  static constexpr std::size_t kLinearLimit = 64;

  template <class Q>
  std::size_t Locate(const Q& key) const {
    if (index_.empty()) {
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
      return npos;
    }
    const auto found = index_.find(key);
    return found == index_.end() ? npos : found->second;
  }

  V& Append(K key, V value) {
    if (!index_.empty()) {
      index_.emplace(key, entries_.size());
    } else if (entries_.size() == kLinearLimit) {
      index_.reserve(2 * kLinearLimit);
      for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
      index_.emplace(key, entries_.size());
    }
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }
  const std::vector<value_type>& Checked() const {
    if (entries_.empty()) throw KeyNotFoundError("the map is empty");
    return entries_;
  }

  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, ordered_map_detail::Hash<K>, std::equal_to<>> index_;
};
