/*
 * Holds, as compile-time tables, the store keys a migration carries over, and converts their
 * values to and from text. The tables are handed out as spans for code that walks the keys, while
 * TypeOf goes the other way, from a key's name to its type, with a map for the single keys and a
 * prefix-plus-number match for the numbered ones. ToText and FromText are a pair: a change to how
 * one writes a type has to be matched in the other, or saved text stops reading back. DefaultOf
 * goes through FromText for all but text keys.
 */
#include "game/core/PreferenceCatalogue.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Culture.h"

namespace {

// In copy order.
constexpr CatalogueKey kRows[] = {
    {"WoolLevel", PrefType::Int, true, "1"},
    {"TrophyCabnetServerKey", PrefType::Text, true, "Level1=0;Level2=0;Level3=0;Level4=0;Level5=0;Level6=0;Level7=0;Level8=0;Level9=0;Level10=0;Level11=0;Level12=0;Level13=0;Level14=0;Level15=0"},
    {"IsTrophyCabnetInitialized", PrefType::Bool, true, "0"},
    {"PiggyBank", PrefType::Int, true, "0"},
    {"PiggyBankLevel", PrefType::Int, true, "1"},
    {"TotalCash", PrefType::Double, true, "0"},
    {"GoldenWoolNew", PrefType::Double, true, "10"},
    {"GoldenBiscuitNew", PrefType::Double, true, "0"},
    {"TotalSpiritWoolsNew", PrefType::Double, true, "0"},
    {"TotalCashOverLifeTime", PrefType::Double, true, "0"},
    {"TotalPrestigeEarning", PrefType::Double, true, "0"},
    {"PrestigeDone", PrefType::Int, true, "0"},
    {"prestigeNotificationShown", PrefType::Bool, true, "0"},
    {"PrestigeCountKey", PrefType::Int, true, "0"},
    {"CurrentMissionIdKey", PrefType::Int, true, "1"},
    {"SiloCountKey", PrefType::Int, true, "1"},
    {"SiloPermitPurchased", PrefType::Int, true, "0"},
    {"ResearchCenterLevelKey", PrefType::Int, true, "1"},
    {"DogUseKey", PrefType::Int, true, "1"},
    {"ViralitySeenTheStory", PrefType::Bool, true, "0"},
    {"isAppRated", PrefType::Bool, true, "0"},
    {"IsUserTakenToKennel", PrefType::Bool, true, "0"},
    {"ViralityPuzzlePiecesClaimed", PrefType::Int, true, "0"},
    {"DebugEnable", PrefType::Bool, true, "0"},
    {"MusicKey", PrefType::Int, true, "1"},
    {"SFXKey", PrefType::Int, true, "1"},
    {"AmountPaidKey", PrefType::Int, true, "0"},
    {"EasterDogNotificationCountKeyNew", PrefType::Int, true, "1"},
    {"EasterStorkNotificationCountKeyNew", PrefType::Int, true, "1"},
    {"DoubleCashForAdsBoostActiveKey", PrefType::Int, true, "0"},
    {"RunningBonusBoostActiveKey", PrefType::Int, true, "0"},
    {"UnlimitedBirdsBoostActiveKey", PrefType::Int, true, "0"},
    {"UnlimitedSheepForWoolBoostActiveKey", PrefType::Int, true, "0"},
    {"ShippingTutorialCountKey", PrefType::Int, true, "0"},
    {"SessionNumber", PrefType::Int, true, "0"},
    {"TapjoyCurrencyBalanceKey", PrefType::Int, true, "0"},
    {"SpinWheelCountKey", PrefType::Int, true, "0"},
    {"SPInitialTime", PrefType::Int, true, "0"},
    {"GpSignInNotificationShownLevelKey", PrefType::Int, true, "-1"},
    {"LifeTimeiAPCount", PrefType::Int, true, "0"},
    {"NewsNotificationHeader", PrefType::Int, true, "-1"},
    {"DroneHitKey", PrefType::Int, true, "0"},
    {"AdsWatchedLifeTime", PrefType::Int, true, "0"},
    {"ClickerTutorialCompletedKey", PrefType::Bool, true, "0"},
    {"ActivatedUser", PrefType::Bool, true, "0"},
    {"IsStarterPackRunning", PrefType::Bool, true, "0"},
    {"isRewardedAdsActivated", PrefType::Bool, true, "0"},
    {"isRewardedFirstTime", PrefType::Bool, true, "0"},
    {"HaveClaimedF2PBefore", PrefType::Bool, true, "0"},
    {"BoostNotificationShown", PrefType::Bool, true, "0"},
    {"EpicNotificationShown", PrefType::Bool, true, "0"},
    {"PiggyBankLevelNotificationKey", PrefType::Bool, true, "0"},
    {"HouseTutorialCompletedKey", PrefType::Bool, true, "0"},
    {"CloningPodEmptyTutorialCompletedKey", PrefType::Bool, true, "0"},
    {"ResearchTutorialCompletedKey", PrefType::Bool, true, "0"},
    {"CloningPodFilledTutorialCompletedKey", PrefType::Bool, true, "0"},
    {"isAppRatedDeclined", PrefType::Bool, true, "0"},
    {"RestorePurchasesKey", PrefType::Bool, true, "0"},
    {"OfferClaimed", PrefType::Bool, true, "0"},
    {"OfferAvailable", PrefType::Bool, true, "0"},
    {"RestoreUserState", PrefType::Bool, true, "0"},
    {"SPFirstOpened", PrefType::Bool, true, "0"},
    {"BackupUserState", PrefType::Bool, true, "0"},
    {"viralityNotificationFired", PrefType::Bool, true, "0"},
    {"IsAlreadyNotifyForCurrentLevel", PrefType::Bool, true, "0"},
    {"IsDogKennelAlreadyOpened", PrefType::Bool, true, "0"},
    {"IsPermitShopAlreadyOpened", PrefType::Bool, true, "0"},
    {"DailyBonusNotificationType", PrefType::Double, true, "0"},
    {"PackageNotificationRewardQuantity", PrefType::Double, true, "0"},
    {"SavedGameLanguageKeyNew", PrefType::Text, true, ""},
    {"InstallDate", PrefType::Text, true, ""},
    {"SpendingDate", PrefType::Text, true, ""},
    {"ApplicationPauseTime", PrefType::Text, true, ""},
    {"totalOrbs", PrefType::Double, true, "0"},
    {"orbBankLevel", PrefType::Int, true, "0"},
    {"BuilderOrbsKeyNew", PrefType::Double, true, "0"},
    {"CastleLevel", PrefType::Int, true, "0"},
    {"BaloonLevel", PrefType::Int, true, "0"},
    {"TempleLevel", PrefType::Int, true, "0"},
    {"StatueLevel", PrefType::Int, true, "0"},
    {"DragonNestLevel", PrefType::Int, true, "0"},
    {"IsTutorialCompleted", PrefType::Bool, true, "0"},
    {"IsNotificationClicked", PrefType::Bool, true, "0"},
    {"IsLevelUpgraded", PrefType::Bool, true, "0"},
    {"LifeTimeSpinsCountKey", PrefType::Int, true, "0"},
    {"HolidayBundleID", PrefType::Int, false, ""},
    {"EventStartTime", PrefType::Time, false, ""},
    {"LiveOpsEventJsonData", PrefType::Text, false, ""},
    {"HelpshiftButton", PrefType::Text, false, ""},
    {"NotificationCount", PrefType::Int, true, "0"},
    {"DoubleCashForAdsBoostTimePassedKey", PrefType::Time, false, ""},
    {"RunningBonusBoostTimePassedKey", PrefType::Time, false, ""},
    {"UnlimitedBirdsBoostTimePassedKey", PrefType::Time, false, ""},
    {"UnlimitedSheepForWoolBoostTimePassedKey", PrefType::Time, false, ""},
    {"SPStartTime", PrefType::Time, false, ""},
    {"SPNotification", PrefType::Time, false, ""},
    {"SPNotification1", PrefType::Time, false, ""},
    {"EventMultiplier", PrefType::Float, false, ""},
    {"xCashMultKey", PrefType::Float, false, ""},
    {"DailyBonusClaimTimeKey", PrefType::Text, false, ""},
    {"EasterSaleStartTimeKeyNew", PrefType::Time, false, ""},
    {"AppRatingURLKey", PrefType::Text, false, ""},
    {"Probability", PrefType::Text, false, ""},
    {"RillwatchURLKey", PrefType::Text, false, ""},
    {"HolidayBundle", PrefType::Text, false, ""},
    {"LiveOpsJsonData", PrefType::Text, false, ""},
    {"EventType", PrefType::Text, false, ""},
    {"HousePanningCountKey", PrefType::Int, false, ""},
    {"ResearchPanningCountKey", PrefType::Int, false, ""},
    {"ViralityPuzzlePiecesFound", PrefType::Int, false, ""},
    {"GPSignInNotification", PrefType::Int, false, ""},
    {"GpSignInPermissionStatus", PrefType::Int, false, ""},
    {"ExpiryTime", PrefType::Int, false, ""},
    {"SimpleReward", PrefType::Float, false, ""},
    {"siloDiscountLevel", PrefType::Int, false, ""},
    {"inAppsDiscountLevel", PrefType::Int, false, ""},
    {"piggyBankDiscountLevel", PrefType::Int, false, ""},
    {"rewardClaimType", PrefType::Int, false, ""},
};

// These are prefixes, not whole keys: the record number is appended, so record 0 is
// NotificationType0 and MissionIDNotification0. NotificationType has a default and
// MissionIDNotification has none, so a record without the latter stays without it after the copy.
constexpr CatalogueKey kNotificationMembers[] = {
    {"NotificationType", PrefType::Int, true, "0"},
    {"MissionIDNotification", PrefType::Int, false, ""},
};

// Each entry reads first index, last index, member keys, member count, default for the first
// index; both ends belong to the range. The HouseLevelKey entry spans 1 to 4 with default 0, but
// its last field makes HouseLevelKey1 start at 1. The member count has to match the filled
// members: a {} slot has an empty prefix, and counting it would let TypeOf match bare numbers such
// as "5" as keys.
constexpr CatalogueFamily kFamilies[] = {
    {1, 15, {{"TotalWoolByLevel", PrefType::Double, true, "0"}, {}}, 1, ""},
    {1,
     61,
     {{"MissionAccomplishedIdKey", PrefType::Bool, false, ""}, {"MissionQuantityCollectedKey", PrefType::Double, false, ""}},
     2,
     ""},
    {1, 4, {{"HouseLevelKey", PrefType::Int, true, "0"}, {"HouseUtilizationKey", PrefType::Double, true, "0"}}, 2, "1"},
    {1, 17, {{"VehicleLevelKey", PrefType::Int, false, ""}, {}}, 1, ""},
    {0, 4, {{"probabilityFactor", PrefType::Int, false, ""}, {}}, 1, ""},
    {0,
     18,
     {{"TrophyCabnetSheepCountLevel", PrefType::Float, false, ""}, {"trophyCabnetNotification", PrefType::Bool, false, ""}},
     2,
     ""},
    {1, 39, {{"CommonResearchLevelKey", PrefType::Int, true, "0"}, {}}, 1, ""},
    {1, 20, {{"EpicResearchLevelKey", PrefType::Int, true, "0"}, {}}, 1, ""},
    {1, 11, {{"ResearchesDonePerTierKey", PrefType::Int, true, "0"}, {}}, 1, ""},
    {0, 20, {{"DogPurchasedKey", PrefType::Bool, false, ""}, {}}, 1, ""},
    {1, 10, {{"PermitPurchasedKey", PrefType::Bool, false, ""}, {}}, 1, ""},
};

// Read and deleted by the load's move to the double-valued keys; kept through a migration
// so that the move still finds them.
constexpr CatalogueKey kLegacyCurrencyRows[] = {
    {"TotalSpiritWools", PrefType::Int, false, ""},
    {"GoldenWool", PrefType::Double, false, ""},
    {"GoldenBiscuit", PrefType::Double, false, ""},
};

// The decimal number after `prefix`, written without leading zeros; nothing otherwise.
std::optional<int> IndexAfter(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = key.substr(prefix.size());
  // Refuses padded numbers, so "HouseLevelKey03" is not index 3. The size test lets the single
  // digit "0" through, which the families starting at 0 need.
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops at the first character that is not part of the number and still reports
  // success, so the end check is what turns away "3x". The error check covers text with no number
  // and a number too large for int; a value below zero falls to the last test.
  if (error != std::errc() || end != digits.data() + digits.size() || n < 0) return std::nullopt;
  return n;
}

// Maps the whole-name keys to their types, so that TypeOf need not scan the rows. The legacy
// currency rows are included because a backup line with an uncatalogued key comes back as text,
// which would lose the number type of an old "GoldenWool".
const std::unordered_map<std::string_view, PrefType>& SingleKeys() {
  // Built on the first call and kept for the rest of the run. The string_view keys point at string
  // literals in the tables, so what they refer to does not go away.
  static const auto keys = [] {
    std::unordered_map<std::string_view, PrefType> out;
    for (const CatalogueKey& row : kRows) out.emplace(row.key, row.type);
    for (const CatalogueKey& row : kLegacyCurrencyRows) out.emplace(row.key, row.type);
    return out;
  }();
  return keys;
}

}  // namespace

// The spans look straight at the constant tables, so callers may keep them while the program runs;
// walking one gives the rows in the order written above.
std::span<const CatalogueKey> PreferenceCatalogue::Rows() { return kRows; }
std::span<const CatalogueKey> PreferenceCatalogue::NotificationMembers() { return kNotificationMembers; }
std::span<const CatalogueFamily> PreferenceCatalogue::Families() { return kFamilies; }
std::span<const CatalogueKey> PreferenceCatalogue::LegacyCurrencyRows() { return kLegacyCurrencyRows; }

std::optional<PrefType> PreferenceCatalogue::TypeOf(std::string_view key) {
  if (const auto found = SingleKeys().find(key); found != SingleKeys().end()) return found->second;
  // Records have no upper limit here, since their number lives in the store and not in the table:
  // "NotificationType250" is an Int whatever the stored count says.
  for (const CatalogueKey& member : kNotificationMembers)
    if (IndexAfter(key, member.key)) return member.type;
  // Here the number must lie in the family's range, so "HouseLevelKey4" is an Int and
  // "HouseLevelKey5" is not catalogued. Changing a range therefore also changes which lines of a
  // backup file are read by type and which as plain text.
  for (const CatalogueFamily& family : kFamilies)
    for (int m = 0; m < family.memberCount; ++m)
      if (const auto n = IndexAfter(key, family.members[m].key); n && *n >= family.first && *n <= family.last)
        return family.members[m].type;
  return std::nullopt;
}

std::string PreferenceCatalogue::ToText(const PrefValue& value) {
  const auto invariant = engine::Culture::Invariant();
  struct Visitor {
    const engine::Culture& culture;
    // A bool goes out as a number because FromText reads it back through the integer parser.
    std::string operator()(bool v) const { return v ? "1" : "0"; }
    std::string operator()(std::int32_t v) const { return culture.ToString(v); }
    std::string operator()(double v) const { return culture.ToString(v); }
    // Float has its own overload because it would otherwise widen to double and be formatted as
    // one.
    std::string operator()(float v) const { return culture.ToString(v); }
    std::string operator()(const engine::DateTime& v) const { return culture.ToString(v.ToBinary()); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{*invariant}, value);
}

std::optional<PrefValue> PreferenceCatalogue::FromText(PrefType type, std::string_view text) {
  const auto invariant = engine::Culture::Invariant();
  switch (type) {
    case PrefType::Bool:
      // Only the integer 1 is true: "0" and "2" both read as false, while text that is not an
      // integer gives nothing. The comparison also makes the value a bool, so the variant holds
      // its bool alternative and not an int.
      if (const auto v = invariant->TryParseInt32(text)) return PrefValue(*v == 1);
      return std::nullopt;
    case PrefType::Int:
      if (const auto v = invariant->TryParseInt32(text)) return PrefValue(*v);
      return std::nullopt;
    case PrefType::Double:
      if (const auto v = invariant->TryParseDouble(text)) return PrefValue(*v);
      return std::nullopt;
    case PrefType::Float:
      if (const auto v = invariant->TryParseFloat(text)) return PrefValue(*v);
      return std::nullopt;
    case PrefType::Time: {
      const auto binary = invariant->TryParseInt64(text);
      if (!binary) return std::nullopt;
      // FromBinary can throw, while callers of this method expect an empty result for a bad value;
      // the catch turns one into the other, so a single damaged date does not throw its way out of
      // the caller's loop.
      try {
        return PrefValue(engine::DateTime::FromBinary(*binary));
      } catch (const std::exception&) {
        return std::nullopt;  // outside the representable range
      }
    }
    case PrefType::Text:
      // Text cannot fail to read, and an empty text is a valid value. The copy into a string frees
      // the result from the caller's buffer, which the string_view only borrows.
      return PrefValue(std::string(text));
  }
  return std::nullopt;
}

// The default text is a separate argument so that a family's first-index default can be used with
// the same row: HouseLevelKey with "1" gives the int 1, and with the row's own "0" the int 0. The
// row's defaultText is not looked at here.
PrefValue PreferenceCatalogue::DefaultOf(const CatalogueKey& row, std::string_view defaultText) {
  if (row.type == PrefType::Text) return std::string(defaultText);
  // The table's own texts always read; a slip in it is a programming error worth stopping on.
  auto value = FromText(row.type, defaultText);
  if (!value) throw std::logic_error("catalogue default of \"" + std::string(row.key) + "\" does not read");
  return *value;
}
