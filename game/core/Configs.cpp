/*
 * Gives typed access to settings held in the preferences store, with one table row per setting for
 * its key, type, default and treatment of empty text. Reads and writes find the row, check its
 * type and then use its key; memory switches are read from a static bool instead. The group
 * setters parse a text of key and value pairs, walk a small table that says which setting each key
 * feeds and how to read it, and end in the same typed setters. ResetStatics puts the static
 * switches and build details back to their defaults.
 */
#include "game/core/Configs.h"

#include <stdexcept>

#include "engine/core/Culture.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CryptoString.h"
#include "game/core/Utility.h"

namespace {

using S = Configs::Setting;
using T = Configs::Type;
using M = Configs::SetterMode;

// Secret-like defaults (ad units, analytics, attribution and support keys) ship empty: a
// deployment that uses a service sends its keys as title data.
constexpr Configs::Descriptor kCatalogue[] = {
    {S::AdmobKey, "AdmobKey", u"PrefAdmobKey", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::FyberAppID, "FyberAppID", u"PrefFyberAppID", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::FyberSecurityToken, "FyberSecurityToken", u"PrefFyberSecurityToken", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::FyberCurrencyId, "FyberCurrencyId", u"FyberCurrencyId", T::Text, "golden_wool", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::TapResearchApiToken, "TapResearchApiToken", u"PrefTapResearchApiToken", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::IsInterstitialEnabled, "IsInterstitialEnabled", u"PrefInterstitialEnabled", T::IntBool, "", 1, M::Stores, nullptr, nullptr},
    {S::InterstitialDisplayTime, "InterstitialDisplayTime", u"PrefInterstitialTime", T::Float, "", 2, M::Stores, nullptr, nullptr},
    {S::InterstitialSpendingsLimit, "InterstitialSpendingsLimit", u"PrefInterstitialSpendingLimit", T::Int, "", 0, M::Stores, nullptr, nullptr},
    {S::InterstitialSessionCount, "InterstitialSessionCount", u"PrefInterstitialSessionCount", T::Int, "", 3, M::Stores, nullptr, nullptr},
    {S::BaseBuildingEnabled, "BaseBuildingEnabled", u"KBaseBuildingEnabled", T::StoredSwitch, "", 1, M::Stores, nullptr, &Configs::kBaseBuildingCheck},
    {S::EasterEnabled, "EasterEnabled", u"PrefEasterEnabled", T::MemorySwitch, "", 0, M::Stores, &Configs::kEasterEnabled, nullptr},
    {S::TestModeEnabled, "TestModeEnabled", u"PrefDevEnabled", T::MemorySwitch, "", 0, M::Stores, &Configs::kDevEnabled, nullptr},
    {S::GAGameKey, "GAGameKey", u"PrefGAGameKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::GASecretKey, "GASecretKey", u"PrefGASecretKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::AdjustAppKey, "AdjustAppKey", u"PrefAdjustAppKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::Adjust_Active_User_EventTokenKey, "Adjust_Active_User_EventTokenKey", u"PrefAdjust_Active_User_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::Adjust_InApp_Clicked_EventTokenKey, "Adjust_InApp_Clicked_EventTokenKey", u"PrefAdjust_InApp_Clicked_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::Adjust_InApp_Revenue_EventTokenKey, "Adjust_InApp_Revenue_EventTokenKey", u"PrefAdjust_InApp_Revenue_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::Adjust_Market_Open_EventTokenKey, "Adjust_Market_Open_EventTokenKey", u"PrefAdjust_Market_Open_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::Adjust_Ad_Impression_EventTokenKey, "Adjust_Ad_Impression_EventTokenKey", u"PrefAdjust_Ad_Impression_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::Adjust_Interstitial_Ad_Impression_EventTokenKey, "Adjust_Interstitial_Ad_Impression_EventTokenKey", u"PrefAdjust_Interstitial_Ad_Impression_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::AdjustOfferWallKey, "AdjustOfferWallKey", u"PrefAdjust_OFFER_WALL_EventTokenKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::HelpshiftEnabled, "HelpshiftEnabled", u"PrefHelpshiftEnabledKey", T::IntBool, "", 1, M::Stores, nullptr, nullptr},
    {S::HelpshiftApiKey, "HelpshiftApiKey", u"PrefHelpshiftApiKey", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::HelpshiftDomain, "HelpshiftDomain", u"PrefHelpshiftDomain", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::HelpshiftAppID, "HelpshiftAppID", u"PrefHelpshiftAppID", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::SpendingsLimit, "SpendingsLimit", u"PrefF2PSpendingLimit", T::Int, "", 0, M::Stores, nullptr, nullptr},
    {S::DaysLimit, "DaysLimit", u"PrefF2PDaysLimit", T::Int, "", 5, M::Stores, nullptr, nullptr},
    {S::StarterPackData, "StarterPackData", u"StarterPackDataAndroid", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::RandomPackData, "RandomPackData", u"RandomPackDataAndroid", T::Text, "", 0, M::Stores, nullptr, nullptr},
    {S::ViralityConfigs, "ViralityConfigs", u"PrefViralityConfigs", T::Text, "SS_ShareRewardPercent=5;SS_PrestigeShareReward=1000000", 0, M::Stores, nullptr, nullptr},
    {S::TapjoySdkKey, "TapjoySdkKey", u"PrefTapjoySdkKey", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::TapjoyCurrencyName, "TapjoyCurrencyName", u"PrefTapjoyCurrencyName", T::Text, "Red Diamonds", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::TapjoyPlacementName, "TapjoyPlacementName", u"PrefTapjoyPlacementName", T::Text, "offerwall-delvers", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::MopubAdUnitIDPhone, "MopubAdUnitIDPhone", u"PrefMoPubAdUnitIDiPhone", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::MoPubAdUnitIDTablet, "MoPubAdUnitIDTablet", u"PrefMoPubAdUnitIDTablet", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::MopubRewardedVideoAdUnitIDPhone, "MopubRewardedVideoAdUnitIDPhone", u"PrefMopubRewardedVideoAdUnitIDPhone", T::Text, "", 0, M::SkipsEmpty, nullptr, nullptr},
    {S::IsRIAEnabled, "IsRIAEnabled", u"PrefRIAEnabled", T::MemorySwitch, "", 1, M::Stores, &Configs::kRIAEnabled, nullptr},
    {S::RIAActivatedTime, "RIAActivatedTime", u"PrefRIAActivatedTime", T::Int, "", 1, M::Stores, nullptr, nullptr},
    {S::RIARewardDuration, "RIARewardDuration", u"PrefRIARewardDuration", T::Int, "", 30, M::Stores, nullptr, nullptr},
    {S::RIAFrequency, "RIAFrequency", u"PrefRIAFrequency", T::Int, "", 5, M::Stores, nullptr, nullptr},
    {S::RIARewardMultiplier, "RIARewardMultiplier", u"PrefRIARewardMultiplier", T::Int, "", 2, M::Stores, nullptr, nullptr},
    {S::RIASpendingLimit, "RIASpendingLimit", u"PrefRIASpendingLimit", T::Int, "", 0, M::Stores, nullptr, nullptr},
    {S::RIASessionCount, "RIASessionCount", u"PrefRIASessionCount", T::Int, "", 2, M::Stores, nullptr, nullptr},
    {S::IsFIAEnabled, "IsFIAEnabled", u"PrefFIAEnabled", T::MemorySwitch, "", 1, M::Stores, &Configs::kFIAEnabled, nullptr},
    {S::FIAFrequency, "FIAFrequency", u"PrefFIAFrequency", T::Int, "", 2, M::Stores, nullptr, nullptr},
    {S::FIASpendingLimit, "FIASpendingLimit", u"PrefFIASpendingLimit", T::Int, "", 0, M::Stores, nullptr, nullptr},
    {S::FIASessionCount, "FIASessionCount", u"PrefFIASessionCount", T::Int, "", 2, M::Stores, nullptr, nullptr},
    {S::IsVideoAdsEnabled, "IsVideoAdsEnabled", u"PrefVideoAdsEnabled", T::MemorySwitch, "", 1, M::Stores, &Configs::kVideoAdsEnabled, nullptr},
    {S::VideoAdIntervalMin, "VideoAdIntervalMin", u"PrefVideoAdIntervalMin", T::Text, "2.5", 0, M::Stores, nullptr, nullptr},
    {S::VideoAdIntervalMax, "VideoAdIntervalMax", u"PrefVideoAdIntervalMax", T::Text, "4.5", 0, M::Stores, nullptr, nullptr},
    {S::VideoAdCommonPerc, "VideoAdCommonPerc", u"PrefVideoAdCommonPer", T::Int, "", 70, M::Stores, nullptr, nullptr},
    {S::VideoAdEpicPerc, "VideoAdEpicPerc", u"PrefVideoAdEpicPer", T::Int, "", 30, M::Stores, nullptr, nullptr},
    {S::VideoAdMaxPerSession, "VideoAdMaxPerSession", u"PrefVideoAdMaxPerSession", T::Int, "", 4, M::Stores, nullptr, nullptr},
    {S::VideoAdMaxPerFarm, "VideoAdMaxPerFarm", u"PrefVideoAdMaxPerFarm", T::Int, "", 3, M::Stores, nullptr, nullptr},
    {S::EasterCardShortLink, "EasterCardShortLink", u"PrefEasterCardShortLink", T::Text, "https://ardenvale.link/happy-easter", 0, M::SkipsEmpty, nullptr, nullptr},
};

// Checks at compile time that row i describes the setting whose enum value is i. Two swapped rows,
// a repeated row or one put in the wrong place make it false. A setting added at the end of the
// enum without a row passes here and meets the range check in Describe.
constexpr bool InCatalogueOrder() {
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
    if (std::size_t(kCatalogue[i].setting) != i) return false;
  return true;
}
// Describe uses the enum value as an index, so a misplaced row would answer with another setting's
// key and default. The build stops instead.
static_assert(InCatalogueOrder(), "the catalogue is indexed by Setting");

using Read = Configs::Read;
using SubKey = Configs::SubKey;

// The group tables pair a key in the incoming text with the setting it feeds and the way to read
// its value. Apply needs every key listed and writes in the listed order; keys in the text that
// are not listed are ignored.
constexpr SubKey kFyberConfigs[] = {
    {"AppID", S::FyberAppID, Read::Text},
    {"SecurityToken", S::FyberSecurityToken, Read::Text},
    {"CurrencyId", S::FyberCurrencyId, Read::Text},
};
// The way of reading must suit the type in the catalogue row: Time_Mins is read as a float because
// its row is a Float. A mismatch makes Typed throw when the group is applied.
constexpr SubKey kInterstitialData[] = {
    {"Enabled", S::IsInterstitialEnabled, Read::IsOne},
    {"Time_Mins", S::InterstitialDisplayTime, Read::Float},
    {"SpendingsLimit", S::InterstitialSpendingsLimit, Read::Int},
    {"SessionCount", S::InterstitialSessionCount, Read::Int},
};
// This setting is a stored switch, so applying it updates both the static fallback and the store.
constexpr SubKey kBaseBuildingConfigs[] = {
    {"Enabled", S::BaseBuildingEnabled, Read::IsOne},
};
// These rows store empty text, so an empty GameKey replaces a saved one. The Fyber rows above skip
// empty text and keep what they had.
constexpr SubKey kGAConfigs[] = {
    {"GameKey", S::GAGameKey, Read::Text},
    {"SecretKey", S::GASecretKey, Read::Text},
};
// The offer-wall token is not part of this group; it is a setting of its own and keeps its value
// when this group is applied.
constexpr SubKey kAdjustConfigs[] = {
    {"AppKey", S::AdjustAppKey, Read::Text},
    {"ActiveUserToken", S::Adjust_Active_User_EventTokenKey, Read::Text},
    {"InAppClickedToken", S::Adjust_InApp_Clicked_EventTokenKey, Read::Text},
    {"InAppRevenueToken", S::Adjust_InApp_Revenue_EventTokenKey, Read::Text},
    {"MarketOpenToken", S::Adjust_Market_Open_EventTokenKey, Read::Text},
    {"AdImpressionToken", S::Adjust_Ad_Impression_EventTokenKey, Read::Text},
    {"InterstitialAdImpressionToken", S::Adjust_Interstitial_Ad_Impression_EventTokenKey, Read::Text},
};
constexpr SubKey kHelpshiftConfig[] = {
    {"Enabled", S::HelpshiftEnabled, Read::IsOne},
    {"APIKey", S::HelpshiftApiKey, Read::Text},
    {"Domain", S::HelpshiftDomain, Read::Text},
    {"AppID", S::HelpshiftAppID, Read::Text},
};
constexpr SubKey kF2PData[] = {
    {"SpendingsLimit", S::SpendingsLimit, Read::Int},
    {"DaysLimit", S::DaysLimit, Read::Int},
};
// All three rows skip empty text: an empty CurrencyName leaves the saved name, or the default when
// none is saved.
constexpr SubKey kTapjoyConfigs[] = {
    {"SdkKey", S::TapjoySdkKey, Read::Text},
    {"CurrencyName", S::TapjoyCurrencyName, Read::Text},
    {"PlacementName", S::TapjoyPlacementName, Read::Text},
};
// This table and the next feed the same setting and differ only in the key they look for, so
// whichever group is applied last decides the value.
constexpr SubKey kMopubConfigs[] = {
    {"AdUnitIDPhone", S::MopubAdUnitIDPhone, Read::Text},
};
constexpr SubKey kMopubConfigsIOS[] = {
    {"AdUnitIDiPhone", S::MopubAdUnitIDPhone, Read::Text},
};
constexpr SubKey kMopubRewardedVideoConfigs[] = {
    {"AdUnitIDPhone", S::MopubRewardedVideoAdUnitIDPhone, Read::Text},
};
// By the key names, the active time is in minutes while the reward duration and frequency are in
// seconds. The numbers are stored unconverted, so code that reads these settings has to apply the
// right unit.
constexpr SubKey kMopubRewardedInterstitialData[] = {
    {"RIA_Enabled", S::IsRIAEnabled, Read::IsOne},
    {"RIA_Ad_Active_Time_Mins", S::RIAActivatedTime, Read::Int},
    {"RIA_Reward_Duration_Secs", S::RIARewardDuration, Read::Int},
    {"RIA_Ad_Frequency_Secs", S::RIAFrequency, Read::Int},
    {"RIA_Reward_Multiplier", S::RIARewardMultiplier, Read::Int},
    {"RIA_SpendingsLimit", S::RIASpendingLimit, Read::Int},
    {"RIA_SessionCount", S::RIASessionCount, Read::Int},
};
// The frequency key here is in minutes, unlike the one in seconds above. The defaults of 2 here
// and 5 there are therefore not on the same scale.
constexpr SubKey kMopubForcedInterstitialData[] = {
    {"FIA_Enabled", S::IsFIAEnabled, Read::IsOne},
    {"FIA_Ad_Frequency_Mins", S::FIAFrequency, Read::Int},
    {"FIA_SpendingsLimit", S::FIASpendingLimit, Read::Int},
    {"FIA_SessionCount", S::FIASessionCount, Read::Int},
};
// The two intervals stay text, like their defaults "2.5" and "4.5", so turning them into numbers
// is left to the reader of the setting. The percentages are written one by one; their defaults, 70
// and 30, add up to 100.
constexpr SubKey kVideoAdsData[] = {
    {"Enabled", S::IsVideoAdsEnabled, Read::IsOne},
    {"Interval_Min_Mins", S::VideoAdIntervalMin, Read::Text},
    {"Interval_Max_Mins", S::VideoAdIntervalMax, Read::Text},
    {"Reward_Common_Percentage", S::VideoAdCommonPerc, Read::Int},
    {"Reward_Epic_Percentage", S::VideoAdEpicPerc, Read::Int},
    {"Max_Ads_Per_Session", S::VideoAdMaxPerSession, Read::Int},
    {"Max_Ads_Per_Farm", S::VideoAdMaxPerFarm, Read::Int},
};

// Asked for on each use rather than kept, so a change of the current store takes effect at the
// next read or write.
engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

// Returns the setting's row if its type is one the caller can handle. Anything else is a
// programming error and throws with the property's name: Int(VideoAdIntervalMin) throws because
// that row is Text, even though its default looks like a number.
const Configs::Descriptor& Typed(S setting, std::initializer_list<T> types) {
  const Configs::Descriptor& d = Configs::Describe(setting);
  for (T type : types)
    if (d.type == type) return d;
  throw std::logic_error("Configs: " + std::string(d.property) + " is not read that way");
}

}  // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it.
std::span<const Configs::Descriptor> Configs::Catalogue() { return kCatalogue; }

const Configs::Descriptor& Configs::Describe(Setting setting) {
  const auto index = std::size_t(setting);
  // Catches values cast from a number outside the enum. A negative one becomes a huge index and
  // fails the same test.
  if (index >= std::size(kCatalogue)) throw std::out_of_range("Configs: no such setting");
  return kCatalogue[index];
}

// --- reads: an absent entry (or one of another type) gives the default ---

std::string Configs::Text(Setting setting) {
  const Descriptor& d = Typed(setting, {Type::Text});
  // The store holds UTF-16 and callers use UTF-8, so text is converted on the way out and back
  // again in SetText. A stored empty string counts as present and wins over the default.
  if (auto stored = Store().GetString(d.key)) return engine::Utf16ToUtf8(*stored);
  return std::string(d.textDefault);
}

int Configs::Int(Setting setting) {
  const Descriptor& d = Typed(setting, {Type::Int});
  return Store().GetInt(d.key).value_or(int(d.numberDefault));
}

float Configs::Float(Setting setting) {
  const Descriptor& d = Typed(setting, {Type::Float});
  return Store().GetFloat(d.key).value_or(float(d.numberDefault));
}

// Reads three kinds of switch that differ in where the value lives: a static bool, the store with
// a static int as fallback, or the store with the row's default as fallback.
bool Configs::Bool(Setting setting) {
  const Descriptor& d = Typed(setting, {Type::IntBool, Type::MemorySwitch, Type::StoredSwitch});
  switch (d.type) {
    case Type::MemorySwitch:
      // The store is not consulted here, even though SetBool writes there too; the static bool
      // alone decides.
      return *d.memorySwitch;
    case Type::StoredSwitch:
      // A stored entry wins over the static value, so a stored 0 reads as off while the static is
      // 1. Only exactly 1 means on; a stored 2 reads as off.
      return Store().GetInt(d.key).value_or(*d.storedSwitch) == 1;
    default:
      return Store().GetInt(d.key).value_or(int(d.numberDefault)) == 1;
  }
}

// --- writes ---

void Configs::SetText(Setting setting, std::string_view value) {
  const Descriptor& d = Typed(setting, {Type::Text});
  // Keeps the earlier value, or the default if there is none, when a service sends a blank. Rows
  // that use Stores go on and save the blank.
  if (value.empty() && d.setter == SetterMode::SkipsEmpty) return;
  Store().SetString(d.key, engine::Utf8ToUtf16(value));
}

// The type check runs while the arguments are worked out, so a setting of the wrong type throws
// before anything is written.
void Configs::SetInt(Setting setting, int value) { Store().SetInt(Typed(setting, {Type::Int}).key, value); }

void Configs::SetFloat(Setting setting, float value) { Store().SetFloat(Typed(setting, {Type::Float}).key, value); }

void Configs::SetBool(Setting setting, bool value) {
  const Descriptor& d = Typed(setting, {Type::IntBool, Type::MemorySwitch, Type::StoredSwitch});
  // The static is changed along with the store because Bool reads memory switches from it; writing
  // the store alone would leave the switch as it was.
  if (d.type == Type::MemorySwitch) *d.memorySwitch = value;
  if (d.type == Type::StoredSwitch) *d.storedSwitch = value ? 1 : 0;
  // All three kinds are saved as 1 or 0, the form that Bool compares with 1.
  Store().SetInt(d.key, value ? 1 : 0);
}

// --- group setters ---

void Configs::Apply(std::string_view group, std::string_view text, std::span<const SubKey> subKeys) {
  // Empty text means no data for the group and leaves its settings as they are.
  if (text.empty()) return;
  // A repeated key throws here, before anything is written.
  const Utility::StringMap pairs = Utility::CustomStringtoDictionary(text);
  // Numbers are read by fixed rules whatever the device's language, so "2.5" keeps its decimal
  // point where the local format uses a comma.
  const auto& culture = *engine::Culture::Invariant();
  for (const SubKey& sub : subKeys) {
    // Messages name the key, never the value: several values are service keys.
    auto failure = [&](std::string_view what) {
      return "Configs." + std::string(group) + ": \"" + std::string(sub.key) + "\" " + std::string(what);
    };
    const auto it = pairs.find(std::string(sub.key));
    // Keys are checked as the loop reaches them, so settings earlier in the table are already
    // written when one is missing. If InterstitialData lacks SpendingsLimit, Enabled and Time_Mins
    // are saved, then this throws and SessionCount keeps its old value.
    if (it == pairs.end()) throw std::out_of_range(failure("is missing"));
    const std::string& value = it->second;
    switch (sub.read) {
      case Read::Text:
        SetText(sub.setting, value);
        break;
      case Read::IsOne:
        // Only the exact text "1" switches on. Any other value, such as "true", switches off
        // without an error.
        SetBool(sub.setting, value == "1");
        break;
      case Read::Int: {
        // A value that does not parse throws before its own setting is touched, so the old number
        // stays. "2.5" is refused here but accepted by the float case.
        const auto number = culture.TryParseInt32(value);
        if (!number) throw engine::FormatError(failure("is not a whole number"));
        SetInt(sub.setting, *number);
        break;
      }
      case Read::Float: {
        const auto number = culture.TryParseFloat(value);
        if (!number) throw engine::FormatError(failure("is not a number"));
        SetFloat(sub.setting, *number);
        break;
      }
    }
  }
}

// Each group setter picks its table and passes its own name, which Apply uses only in error
// messages. A new group needs a table and a line here.
void Configs::FyberConfigs(std::string_view text) { Apply("FyberConfigs", text, kFyberConfigs); }
void Configs::InterstitialData(std::string_view text) { Apply("InterstitialData", text, kInterstitialData); }
void Configs::BaseBuildingConfigs(std::string_view text) { Apply("BaseBuildingConfigs", text, kBaseBuildingConfigs); }
void Configs::GAConfigs(std::string_view text) { Apply("GAConfigs", text, kGAConfigs); }
void Configs::AdjustConfigs(std::string_view text) { Apply("AdjustConfigs", text, kAdjustConfigs); }
void Configs::HelpshiftConfig(std::string_view text) { Apply("HelpshiftConfig", text, kHelpshiftConfig); }
void Configs::F2PData(std::string_view text) { Apply("F2PData", text, kF2PData); }
void Configs::TapjoyConfigs(std::string_view text) { Apply("TapjoyConfigs", text, kTapjoyConfigs); }
void Configs::MopubConfigs(std::string_view text) { Apply("MopubConfigs", text, kMopubConfigs); }
void Configs::MopubConfigsIOS(std::string_view text) { Apply("MopubConfigsIOS", text, kMopubConfigsIOS); }
void Configs::MopubRewardedVideoConfigs(std::string_view text) { Apply("MopubRewardedVideoConfigs", text, kMopubRewardedVideoConfigs); }
void Configs::MopubRewardedInterstitialData(std::string_view text) { Apply("MopubRewardedInterstitialData", text, kMopubRewardedInterstitialData); }
void Configs::MopubForcedInterstitialData(std::string_view text) { Apply("MopubForcedInterstitialData", text, kMopubForcedInterstitialData); }
void Configs::VideoAdsData(std::string_view text) { Apply("VideoAdsData", text, kVideoAdsData); }

// Returns the static state to its starting values. The loop changes only the variables that rows
// point to and leaves the store's entries alone.
void Configs::ResetStatics() {
  for (const Descriptor& d : kCatalogue) {
    // Rows of other types hold null here and are skipped. A default of 1 becomes true, so the RIA,
    // FIA and video ad switches come back on, while the Easter and test mode switches go off.
    if (d.memorySwitch) *d.memorySwitch = d.numberDefault != 0;
    // This resets only the fallback: a value already in the store still decides what Bool returns.
    if (d.storedSwitch) *d.storedSwitch = int(d.numberDefault);
  }
  // The build details are variables that can be changed at run time, so each is copied back from
  // its built-in constant.
  bundleIdentifier = kBuiltBundleIdentifier;
  bundleVersion = kBuiltBundleVersion;
  bundleVersionCode = kBuiltBundleVersionCode;
  buildEnvironment = kBuiltEnvironment;
  buildPlatform = kBuiltPlatform;
  buildType = kBuiltType;
  // These helpers hold static state of their own, which is reset along with the settings.
  Utility::ResetStatics();
  CryptoString::Reset();
}
