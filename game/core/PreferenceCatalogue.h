#pragma once
// The save store's keys that survive the one-time preference migration, each with its
// type: 118 single keys, the notification records that follow "NotificationCount", 11
// indexed families and the three old currency keys that the load moves to their
// double-valued successors. It is also the fullest list of what the store holds.
//
// "Always" keys are copied with their default when absent (so they exist afterwards);
// the others only when present. Defaults are written in invariant text and read by type.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DateTime.h"

enum class PrefType { Bool, Int, Float, Double, Text, Time };

// A typed store value, as the migration holds it in memory.
using PrefValue = std::variant<bool, std::int32_t, double, float, engine::DateTime, std::string>;

struct CatalogueKey {
  std::string_view key;  // for a family, the prefix before the number
  PrefType type;
  bool always;                   // copied with the default when absent
  std::string_view defaultText;  // invariant text; only for "always" keys
};

// "prefix" + n for n = first..last; with two members, both keys of one n come together.
struct CatalogueFamily {
  int first;
  int last;
  CatalogueKey members[2];
  int memberCount;
  // The first member's default for n == first, when it differs (house 1 starts built).
  std::string_view firstIndexDefault;
};

class PreferenceCatalogue {
 public:
  // "NotificationCount" is followed, for i = 0..count - 1, by these two keys + i.
  static constexpr std::string_view kNotificationCountKey = "NotificationCount";

  static std::span<const CatalogueKey> Rows();
  static std::span<const CatalogueKey> NotificationMembers();
  static std::span<const CatalogueFamily> Families();
  // Copied when present, after the families.
  static std::span<const CatalogueKey> LegacyCurrencyRows();

  // The type of any catalogued key (family members by prefix and a number in range,
  // notification records by prefix and any number); nothing for an uncatalogued key.
  static std::optional<PrefType> TypeOf(std::string_view key);

  // A value's text: bools "1"/"0", date-times the decimal 64-bit date value, numbers in
  // the invariant general form (so a decimal comma never splits a backup line), text as is.
  static std::string ToText(const PrefValue& value);
  // The reverse for a type; nothing when the text does not read as that type.
  static std::optional<PrefValue> FromText(PrefType type, std::string_view text);
  // Rows of the table: the default as a value (its defaultText read by type).
  static PrefValue DefaultOf(const CatalogueKey& row, std::string_view defaultText);
};
